#pragma once

#include "platform/engine/Forward.h"

#include <array>
#include <string_view>

namespace Brenmar::Menu {

class RaidRewardIconController;

// The reward picture of the shops' rows and dialogs, bound on a template
// node that holds the picture's parts by these names.
class ShopRewardIcon {
public:
    struct Bind {
        static constexpr std::string_view IconRoot = "IconRoot";
        static constexpr std::string_view Base = "IconRoot/Base";
        static constexpr std::string_view Normal = "IconRoot/Normal";
        static constexpr std::string_view Image = "IconRoot/Normal/Image";
        static constexpr std::string_view Rarity = "IconRoot/Normal/Rarity";
        static constexpr std::string_view Frame = "IconRoot/Normal/Frame";
        static constexpr std::string_view Favorite = "IconRoot/Favorite";
        static constexpr std::string_view FavoriteImage = "IconRoot/Favorite/FavoriteImage";
        static constexpr std::array All { IconRoot, Base, Normal, Image, Rarity, Frame, Favorite, FavoriteImage };
    };

    // The picture's controller on `node`; none (with a log line) without the node.
    static RaidRewardIconController* Attach(platform::engine::SceneObject* node, std::string_view owner);
};

}

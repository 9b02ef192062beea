#pragma once

#include "platform/engine/Forward.h"

#include <array>
#include <string_view>

namespace Brenmar::Menu {

// The card icons' object templates: each is named like its icon class, laid
// out by the package's template "Menu/Icons/<class>", and carries the icon,
// bound to the template's parts by name, and on the part on top a button (a
// long press after 0.4 s) whose tap and long press reach the icon through
// CardIconButton. Also registers the icons' info dialog scene.
class CardIconTemplates {
public:
    // An icon's template is this folder and its class name.
    static constexpr char const* TemplateFolder = "Menu/Icons/";
    // The parts bound by name path in a copy of an icon's template: every
    // icon has the frame's, the unit, skill and equipment icons the rank's,
    // the item icon the count's.
    struct Bind {
        static constexpr std::string_view IconButton = "IconButton";
        static constexpr std::string_view Base = "Base";
        static constexpr std::string_view Icon = "Icon";
        static constexpr std::string_view Frame = "Frame";
        static constexpr std::string_view Rarity = "Rarity";
        static constexpr std::string_view Rank = "Rank";
        static constexpr std::string_view TextRank = "Rank/TextRank";
        static constexpr std::string_view CountRoot = "CountRoot";
        static constexpr std::string_view TextCount = "CountRoot/TextCount";
        static constexpr std::array FrameParts { IconButton, Base, Icon, Frame };
        static constexpr std::array RankParts { IconButton, Base, Icon, Frame, Rarity, Rank, TextRank };
        static constexpr std::array ItemParts { IconButton, Base, Icon, Frame, CountRoot, TextCount };
    };

    static void Register(platform::engine::Engine& engine);
};

}

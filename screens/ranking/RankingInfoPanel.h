#pragma once

#include "data/Forward.h"
#include "platform/engine/Component.h"
#include "platform/engine/Forward.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Forward.h"
#include "screens/parts/Forward.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace Brenmar::Menu {

// One row of the ranking screen: place (its picture for the top places, else
// "{0}位", "----" for none), the player's favourite icon, name and rank, and
// the score. The screen's own row and every listed player's use it.
class RankingInfoPanel : public platform::engine::Component {
public:
    static constexpr char const* TemplatePath = "Menu/RankingInfoPanel";
    // The parts bound by name path in a copy of the template.
    struct Bind {
        static constexpr std::string_view IconRoot = "IconRoot";
        static constexpr std::string_view ImageRankingNumber = "ImageRankingNumber";
        static constexpr std::string_view TextRankingNumber = "TextRankingNumber";
        static constexpr std::string_view ImageRankIcon = "ImageRankIcon";
        static constexpr std::string_view TextUserName = "TextUserName";
        static constexpr std::string_view TextUserRank = "TextUserRank";
        static constexpr std::string_view TextScore = "TextScore";
        static constexpr std::array All { IconRoot, ImageRankingNumber, TextRankingNumber, ImageRankIcon, TextUserName, TextUserRank,
            TextScore };
    };
    static constexpr char const* PlaceFormat = "{0}位";
    static constexpr char const* NoPlaceText = "----";

    platform::engine::Ref<platform::engine::SceneObject> goIconRoot;
    platform::engine::Ref<platform::ui::Image> imageRankingNumber;
    platform::engine::Ref<platform::ui::Image> imageRankIcon;
    platform::engine::Ref<platform::ui::Text> textRankingNumber;
    platform::engine::Ref<platform::ui::Text> textUserName;
    platform::engine::Ref<platform::ui::Text> textUserRank;
    platform::engine::Ref<platform::ui::Text> textScore;
    platform::engine::Ref<CardFavoriteIcon> icon;

    // A row from its template under `parent`, bound; null (logged) when the
    // package lacks the template.
    static RankingInfoPanel* Create(platform::engine::Engine& engine, platform::engine::SceneObject* parent);
    // The place as the row writes it when no picture stands for it.
    static std::string PlaceText(std::int32_t place);

    // Draws `info`; the icon is made again only when its id changed.
    RankingInfoPanel* Setup(Data::RankingInfo const& info);
    // The favourite icon id the icon shows; none before the first Setup.
    std::optional<std::int32_t> ShownIconId() const { return m_iconId; }

private:
    void SetupIcon(Data::RankingInfo const& info);
    void SetupRank(Data::RankingInfo const& info);
    void SetupPlace(std::int32_t place);

    std::optional<std::int32_t> m_iconId;
};

}

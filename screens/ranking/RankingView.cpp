/*
 * Turns the open ranking screen into lines of text, read from the live panels, so they tell what
 * is drawn and not what the server sent. Describe finds the menu, writes a heading with the shown
 * ranking, and passes the own panel and then the listed ones to Row. It changes nothing, and gives
 * no lines when the menu is not found.
 */
#include "screens/ranking/RankingView.h"

#include "platform/engine/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/parts/CardFavoriteIcon.h"
#include "screens/parts/ScreenViews.h"
#include "screens/ranking/RankingInfoPanel.h"
#include "screens/ranking/RankingMenu.h"

namespace Brenmar::Menu {

namespace {

char const* TypeName(Net::RankingType type)
{
    switch (type) {
    case Net::RankingType::Today:
        return "Today";
    case Net::RankingType::Yesterday:
        return "Yesterday";
    case Net::RankingType::Weekly:
        return "Weekly";
    case Net::RankingType::LastWeekly:
        return "LastWeekly";
    }
    // Reached only by a value that no case names.
    return "none";
}

std::string Row(RankingInfoPanel const& panel)
{
    // The picture counts only if its parents are active too; otherwise the place is read as text,
    // such as "4位".
    auto const* picture = panel.imageRankingNumber.Get();
    std::string line = picture && picture->Object().ActiveInHierarchy() ? ScreenViews::SpriteOf(panel.imageRankingNumber)
                                                                        : ScreenViews::TextOf(panel.textRankingNumber);
    line += ", " + ScreenViews::TextOf(panel.textUserName);
    line += ", rank \"" + ScreenViews::TextOf(panel.textUserRank) + "\" " + ScreenViews::SpriteOf(panel.imageRankIcon);
    line += ", score " + ScreenViews::TextOf(panel.textScore);
    auto const* icon = panel.icon.Get();
    line += ", icon " + (icon ? ScreenViews::SpriteOf(icon->imageIcon) : std::string("none"));
    return line;
}

}

std::vector<std::string> RankingView::Describe(platform::engine::Engine& engine)
{
    auto* menu = ScreenViews::FirstSeen<RankingMenu>(engine);
    if (!menu)
        return {};
    std::vector<std::string> lines { std::string("ranking: ") + TypeName(menu->ShownType()) + (menu->rankingListResponse ? "" : ", no answer") };
    if (auto const* own = menu->myInfoPanel.Get())
        lines.push_back("ranking own row: " + Row(*own));
    std::size_t index = 0;
    for (auto const& panel : menu->rankingInfoPanels) {
        if (auto const* row = panel.Get())
            lines.push_back("ranking row " + std::to_string(index) + ": " + Row(*row));
        // Counted for a panel that is gone as well, so the number stays the index in
        // rankingInfoPanels.
        ++index;
    }
    return lines;
}

}

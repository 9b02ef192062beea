/*
 * Describes the missions screen as text: one summary line, then a line for each visible row.
 * Describe finds the menu, reads the tab, badges and receive-all button, then takes the shown
 * tab's list and formats its active panels through Row. The texts come from the views and not from
 * the mission records, so the lines tell what is displayed. Nothing on the screen is changed.
 */
#include "screens/missions/MissionsView.h"

#include "foundation/scroll/InfiniteScroll.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/missions/MissionMenu.h"
#include "screens/missions/MissionPanel.h"
#include "screens/parts/ScreenViews.h"

#include <algorithm>

namespace Brenmar::Menu {

namespace {

char const* TypeName(MissionType type)
{
    switch (type) {
    case MissionType::Weekly:
        return "weekly";
    case MissionType::Event:
        return "event";
    default:
        return "normal";
    }
}

// A badge that is missing or hidden, by itself or by a parent, gives "-" so that the three badges
// keep their places: 2, hidden and 1 read "2 - 1".
std::string BadgeOf(MissionMenu::Badge const& badge)
{
    auto const* root = badge.goRoot.Get();
    return root && root->ActiveInHierarchy() ? ScreenViews::TextOf(badge.textBageCount) : std::string("-");
}

bool Shown(platform::engine::SceneObject const* part) { return part && part->ActiveInHierarchy(); }

std::string Row(MissionPanel const& panel)
{
    std::string line = "mission " + std::to_string(panel.MissionId()) + ": " + ScreenViews::TextOf(panel.textMission);
    line += ", " + ScreenViews::TextOf(panel.textRewardDescription);
    line += ", " + ScreenViews::TextOf(panel.textProgress);
    auto const* button = panel.receiveButton.Get();
    // The received panel decides first, since a received row's button is not interactable and
    // would read as masked. A full line is "mission 2: ミッション2, アイテム「スタミナ回復薬S」を獲得, 10/10, receive".
    line += Shown(panel.goReceivedPanel.Get()) ? ", received" : button && button->Interactable() ? ", receive" : ", masked";
    if (Shown(panel.goTimeLimitPanel.Get()))
        line += ", " + ScreenViews::TextOf(panel.textTimeLimit);
    return line;
}

}

std::vector<std::string> MissionsView::Describe(platform::engine::Engine& engine)
{
    auto* menu = ScreenViews::FirstSeen<MissionMenu>(engine);
    // Without a visible menu there are no lines at all, not even the summary.
    if (!menu)
        return {};
    auto const* all = menu->buttonPresentGetAll.Get();
    std::vector<std::string> lines { std::string("missions: ") + TypeName(menu->currentShowMissionType) + (menu->HasMissions() ? "" : ", no answer")
        + ", badges " + BadgeOf(menu->badgeNormalMission) + " " + BadgeOf(menu->badgeWeeklyMission) + " " + BadgeOf(menu->badgeEventMission)
        + (all && all->Object().ActiveInHierarchy() ? ", receive all" : "") };
    // Falls back to the normal list, as TypeName does, so the summary and the rows speak of the
    // same tab.
    auto const* scroll = menu->currentShowMissionType == MissionType::Weekly ? menu->infiniteScrollWeekly.Get()
        : menu->currentShowMissionType == MissionType::Event                 ? menu->infiniteScrollEvent.Get()
                                                                             : menu->infiniteScrollNormal.Get();
    if (!scroll)
        return lines;
    // On-screen order: by the views' places, whatever their sibling order.
    std::vector<MissionPanel const*> rows;
    for (auto const& item : scroll->ItemList()) {
        auto const* view = item.Get();
        // Views that are empty or hidden in the hierarchy are left out.
        if (view && view->Object().ActiveInHierarchy()) {
            if (auto const* panel = view->Object().GetComponent<MissionPanel>())
                rows.push_back(panel);
        }
    }
    for (auto const* row : rows)
        lines.push_back("missions row: " + Row(*row));
    return lines;
}

}

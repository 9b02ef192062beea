/*
 * Turns what the quest selection panel shows into plain text lines by reading its parts, without
 * changing them. The public Describe goes through the panels found by ScreenViews::Seen, passes
 * over those whose canvas group is missing or fully transparent, and lets the local Describe add
 * lines for the current menu. The first line names the menu; pages or rows follow, indented by two
 * characters. The helpers turn missing objects into words such as "closed" or "no pages", so a
 * half-built panel still gives readable lines.
 */
#include "screens/quest/QuestPanelView.h"

#include "data/master/QuestChapterGroupData.h"
#include "data/master/QuestType.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "screens/parts/ScreenViews.h"
#include "screens/quest/EventQuestCellView.h"
#include "screens/quest/EventQuestScrollController.h"
#include "screens/quest/MainQuestPanel.h"
#include "screens/quest/QuestInfoPanel.h"
#include "screens/quest/QuestSelectInfoPanel.h"
#include "ui/SelectableScrollRect.h"

namespace Brenmar::Menu {

namespace {

// False for a missing object, and also for an active one under an inactive parent, since the whole
// chain of parents counts.
bool Shown(platform::engine::SceneObject const* object)
{
    return object && object->ActiveInHierarchy();
}

// " new", " clear" or nothing, as the marks show.
std::string Marks(platform::engine::Ref<platform::engine::SceneObject> const& isNew, platform::engine::Ref<platform::engine::SceneObject> const& isClear)
{
    // Each mark brings its own leading comma, so the result can be appended directly: with both
    // shown it is ", new, clear".
    std::string marks;
    if (Shown(isNew.Get()))
        marks += ", new";
    if (Shown(isClear.Get()))
        marks += ", clear";
    return marks;
}

std::string Entry(platform::engine::Ref<platform::ui::Button> const& button)
{
    // A missing button reads as closed, the same as one that takes no taps.
    return button && button->Interactable() ? "open" : "closed";
}

std::string Page(SelectableScrollRect const* scroll, std::size_t count)
{
    // Tested before the page number is built, so an empty list does not read "page 1/0".
    if (!scroll || count == 0)
        return "no pages";
    // PageIndex counts from 0 and the text from 1: index 2 of 5 pages gives "page 3/5".
    return "page " + std::to_string(scroll->PageIndex() + 1) + "/" + std::to_string(count);
}

std::string TypeName(std::optional<Data::QuestType> type)
{
    if (!type)
        return "none";
    switch (*type) {
    case Data::QuestType::Main:
        return "main";
    case Data::QuestType::Event:
        return "event";
    case Data::QuestType::Hard:
        return "hard";
    case Data::QuestType::RankUp:
        return "rank-up";
    case Data::QuestType::Raid:
        return "raid";
    }
    // Reached only by a value outside the listed types; it reads the same as no type at all.
    return "none";
}

void Describe(QuestSelectInfoPanel const& panel, std::vector<std::string>& lines)
{
    using Menus = QuestSelectInfoPanel::QuestMenuTypes;
    switch (panel.currentMenuType) {
    case Menus::Top: {
        std::string line = "quest panel: top menu, event entry " + Entry(panel.topMenuEventButton);
        // The countdown is hidden when no running event has an end, and its old text must not be
        // reported then.
        if (Shown(panel.topMenuEventRemainTimePanel.Get()))
            line += " (" + ScreenViews::TextOf(panel.topMenuEventRemainTimeText) + ")";
        line += ", rank-up entry " + Entry(panel.topMenuRankUpButton);
        lines.push_back(std::move(line));
        break;
    }
    case Menus::Main: {
        auto const* scroll = panel.mainQuestMenuScroll.Get();
        lines.push_back("quest panel: main groups, " + Page(scroll, panel.mainQuestPanels.size()));
        for (std::size_t i = 0; i < panel.mainQuestPanels.size(); ++i) {
            auto const* page = panel.mainQuestPanels[i].Get();
            if (!page)
                continue;
            // Compares positions in mainQuestPanels with the view's page index; the panel fills
            // both in the same order. Without a view no page is marked.
            bool const front = scroll && static_cast<std::size_t>(scroll->PageIndex()) == i;
            lines.push_back(std::string(front ? "> " : "  ") + "group " + ScreenViews::TextOf(page->loadingText) + Marks(page->imageQuestNew, page->imageQuestClear));
        }
        break;
    }
    case Menus::Event: {
        auto const* list = panel.eventQuestMenuScroll.Get();
        if (!list || list->Data().empty()) {
            lines.push_back("quest panel: event groups, none");
            break;
        }
        lines.push_back("quest panel: event groups, " + std::to_string(list->Data().size()) + " rows");
        // Goes by the row components found under the menu, so the lines may be fewer than the row
        // count in the heading: the count is of the data, the lines of rows that exist as objects.
        for (auto const* row : panel.eventQuestMenu->GetComponentsInChildren<EventQuestCellView>()) {
            std::string line = "  row " + row->Object().Name() + " " + ScreenViews::TextOf(row->loadingText) + Marks(row->imageQuestNew, row->imageQuestClear);
            if (Shown(row->remainTimePanel.Get()))
                line += ", " + ScreenViews::TextOf(row->remainTimeText);
            lines.push_back(std::move(line));
        }
        break;
    }
    case Menus::Quest: {
        // Under a banner the group's name stands in the loading text, where SetQuestMenuHeader
        // writes it once the image request has answered; until then the title is the loading
        // message.
        std::string title = Shown(panel.questHeaderBannerPanel.Get()) ? ScreenViews::TextOf(panel.questHeaderBannerLoadingText) : ScreenViews::TextOf(panel.questHeaderTitleText);
        std::string line = "quest panel: " + title + " (" + TypeName(panel.currentQuestType) + "), "
            + Page(panel.questInfoPanelScroll.Get(), panel.questInfoPanels.size());
        if (Shown(panel.questHeaderRemainTimePanel.Get()))
            line += ", " + ScreenViews::TextOf(panel.questHeaderRemainTimeText);
        lines.push_back(std::move(line));
        auto const* scroll = panel.questInfoPanelScroll.Get();
        for (std::size_t i = 0; i < panel.questInfoPanels.size(); ++i) {
            auto const* page = panel.questInfoPanels[i].Get();
            if (!page)
                continue;
            bool const front = scroll && static_cast<std::size_t>(scroll->PageIndex()) == i;
            lines.push_back(std::string(front ? "> " : "  ") + "chapter " + ScreenViews::TextOf(page->textName) + ", " + ScreenViews::TextOf(page->textCost)
                + Marks(page->imageQuestNew, page->imageQuestClear));
        }
        break;
    }
    }
}

}

// Gives an empty list when no panel is visible.
std::vector<std::string> QuestPanelView::Describe(platform::engine::Engine& engine)
{
    std::vector<std::string> lines;
    for (auto* panel : ScreenViews::Seen<QuestSelectInfoPanel>(engine)) {
        auto const* group = panel->canvasGroup.Get();
        // The alpha is 0 from Setup until Show or Resume. The namespace is spelled out because
        // inside this member the bare name would find the class's own Describe.
        if (group && group->Alpha() > 0.0f)
            Menu::Describe(*panel, lines);
    }
    return lines;
}

}

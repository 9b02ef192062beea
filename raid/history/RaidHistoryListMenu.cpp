/*
 * Opens the battle history, asks for its records and shows them in two tabbed lists. RegisterScene
 * builds the screen and its lists, StartMenu supplies the raid id, and OnPrepare requests the
 * records and holds the opening until an answer arrives. SetTab derives the visible panel and
 * buttons from TabIndex, and SetUI fills both lists from the stored response at the stored
 * positions. OnLeaveStart saves those positions, so the next preparation can refill the lists
 * where they stood.
 */
#include "raid/history/RaidHistoryListMenu.h"

#include "data/player/raid/RaidAPI.h"
#include "data/player/raid/RaidHistoryListResponse.h"
#include "foundation/NullExtensions.h"
#include "platform/assets/TemplateBinding.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "raid/RaidDestinations.h"
#include "raid/history/RaidHistoryScrollController.h"
#include "screens/parts/RecyclingListView.h"
#include "ui/MenuAudio.h"
#include "ui/MenuLayout.h"
#include "ui/PartTemplate.h"

namespace Brenmar::Menu {

using platform::assets::TemplateBinding;
using platform::engine::Ref;

namespace {

// A template because the response holds group and individual records in separately typed lists;
// each pointer converts to the base type the row stores. Order is kept and an empty list gives no
// rows.
template<typename TInfo>
std::vector<RaidHistoryCellData> RowsOf(std::vector<std::shared_ptr<TInfo>> const& records)
{
    std::vector<RaidHistoryCellData> rows;
    for (auto const& record : records)
        rows.push_back({ RaidHistoryCellTypes::Normal, RaidHistoryCellData::DefaultCellSize, record });
    return rows;
}

// Adds the recycling list and its controller to the scroll view's own object and joins them. Null
// when the template has no such scroll view; the callers of the controller check for that.
RaidHistoryScrollController* ListOn(platform::engine::SceneObject* root, std::string_view scrollPath, std::string_view emptyPath)
{
    auto* scroll = TemplateBinding::Find<platform::ui::ScrollRect>(root, scrollPath);
    if (!scroll)
        return nullptr;
    auto& list = scroll->Object().AddComponent<RecyclingListView>();
    list.scrollRect = scroll;
    auto& controller = scroll->Object().AddComponent<RaidHistoryScrollController>();
    controller.scroller = &list;
    controller.view = &scroll->Object();
    // Looked up from the root, because the empty view lies beside the scroll view and not inside
    // it.
    controller.emptyView = TemplateBinding::Find(root, emptyPath);
    return &controller;
}

}

void RaidHistoryListMenu::StartMenu(std::int32_t raidId, LoadedCallback onLoaded)
{
    MenuBase::StartMenu(MenuInfo(), MenuTransition::Fade, [raidId, onLoaded = std::move(onLoaded)](MenuBase* menu) {
        // The id has to be stored before OnPrepare sends its request, which reads RaidId. The
        // caller's own callback runs after it and so sees the id in place.
        if (auto* history = dynamic_cast<RaidHistoryListMenu*>(menu))
            history->RaidId = raidId;
        if (onLoaded)
            onLoaded(menu);
    });
}

platform::engine::Routine RaidHistoryListMenu::OnPrepare()
{
    // Shared with both callbacks, so the flag stays valid for whichever one answers, even if this
    // routine is gone by then.
    auto done = std::make_shared<bool>(false);
    Ref<RaidHistoryListMenu> self(this);
    Data::RaidAPI::RequestRaidHistoryList(
        RaidId,
        [self, done](Net::PLResponse<Data::RaidHistoryListResponse> const& response) {
            *done = true;
            if (auto* menu = self.Get()) {
                // The response is stored before SetUI reads it. SetTab also runs here, so a return
                // to the screen shows the tab that TabIndex still holds.
                menu->raidHistoryList = response.Data();
                menu->SetTab();
                menu->SetUI();
            }
        },
        [self, done](Net::PLResponse<Data::RaidHistoryListResponse> const&) {
            *done = true;
            // Unfilled rather than the last visit's rows as if they were current.
            if (auto* menu = self.Get()) {
                menu->raidHistoryList.reset();
                // With no response stored, SetUI hides the whole contents and returns before it
                // touches the lists.
                menu->SetUI();
            }
            return false;
        });
    // Both outcomes set the flag, so a failed request ends the wait just as a successful one does.
    auto answered = platform::engine::WaitUntilCondition([done] { return *done; });
    co_await answered;
}

// Reads the positions while the lists still stand as the player left them. A list that is missing
// is saved as 0.
void RaidHistoryListMenu::OnLeaveStart()
{
    auto const* group = groupRaidHistoryScrollController.Get();
    auto const* individual = individualRaidHistoryScrollController.Get();
    GroupRaidScrollPosition = group ? group->NormalizedScrollPosition() : 0.0f;
    IndividualRaidScrollPosition = individual ? individual->NormalizedScrollPosition() : 0.0f;
}

void RaidHistoryListMenu::OnTabButtonTapped(std::int32_t tabIndex)
{
    MenuAudio::Tap();
    // Any index is brought to one of the two tabs: 0 or 1 gives the group tab, 2 or more the
    // individual one. SetTab can therefore rely on exactly one of them being active.
    TabIndex = tabIndex < IndividualTab ? GroupTab : IndividualTab;
    SetTab();
}

// Each tab has two button objects, a selected and an unselected one, and shows one of them. With
// TabIndex 2 the individual panel and its selected button are on, and so is the group's unselected
// button.
void RaidHistoryListMenu::SetTab()
{
    bool const group = TabIndex == GroupTab;
    bool const individual = TabIndex == IndividualTab;
    NullExtensions::UpdateActive(groupRaidTabPanel.Get(), group);
    NullExtensions::UpdateActive(groupRaidTabBtnObj.Get(), group);
    NullExtensions::UpdateActive(groupRaidTabBtnObjUnselect.Get(), !group);
    NullExtensions::UpdateActive(individualRaidTabPanel.Get(), individual);
    NullExtensions::UpdateActive(individualRaidTabBtnObj.Get(), individual);
    NullExtensions::UpdateActive(individualRaidTabBtnObjUnselect.Get(), !individual);
}

// Fills both lists and not just the visible one, so changing tabs needs neither a request nor a
// refill.
void RaidHistoryListMenu::SetUI()
{
    NullExtensions::UpdateActive(goHistoryContents.Get(), raidHistoryList != nullptr);
    if (!raidHistoryList)
        return;
    Ref<RaidHistoryListMenu> self(this);
    // The same handler serves both lists, since a row reports nothing but its boss id. It goes
    // through a Ref because the rows keep it beyond this call.
    auto const tapped = [self](std::int64_t raidBossUniqueId) {
        if (auto* menu = self.Get())
            menu->OnRaidBossDetailButtonTapped(raidBossUniqueId);
    };
    // A list on a hidden tab still lays out its rows, so its position holds.
    if (auto* list = groupRaidHistoryScrollController.Get())
        list->SetDataList(RowsOf(raidHistoryList->GroupRaidHistoryList()), GroupRaidScrollPosition, tapped);
    if (auto* list = individualRaidHistoryScrollController.Get())
        list->SetDataList(RowsOf(raidHistoryList->IndividualRaidHistoryList()), IndividualRaidScrollPosition, tapped);
}

// An id of 0 or below names no boss, so the tap ends here without a sound or a new screen.
void RaidHistoryListMenu::OnRaidBossDetailButtonTapped(std::int64_t raidBossUniqueId)
{
    if (raidBossUniqueId <= 0)
        return;
    MenuAudio::Tap();
    RaidDestinations::Current().OpenRaidBossDetailMenu(raidBossUniqueId, std::nullopt);
}

void RaidHistoryListMenu::RegisterScene(platform::engine::Engine& engine)
{
    engine.RegisterScene(ClassName, [](platform::engine::Engine& e, platform::engine::Scene&) {
        MenuLayout::Parts parts;
        auto& menu = MenuLayout::Build<RaidHistoryListMenu>(e, parts);
        auto* root = PartTemplate::Instantiate(e, TemplatePath, parts.contents);
        // Without the template the menu stays built but its parts remain unset.
        if (!root)
            return;
        menu.goHistoryContents = TemplateBinding::Find(root, Bind::Contents);
        menu.groupRaidTabPanel = TemplateBinding::Find(root, Bind::GroupTabPanel);
        menu.individualRaidTabPanel = TemplateBinding::Find(root, Bind::IndividualTabPanel);
        Ref<RaidHistoryListMenu> self(&menu);
        // Wires one button to a tab index and returns its object for SetTab to switch on and off,
        // or null when the path is not found. The index is captured by value, as the handler
        // outlives this call.
        auto const tab = [&](std::string_view path, std::int32_t index) -> platform::engine::SceneObject* {
            auto* button = TemplateBinding::OnClick(root, path, [self, index] {
                if (auto* shown = self.Get())
                    shown->OnTabButtonTapped(index);
            });
            return button ? &button->Object() : nullptr;
        };
        // The selected and unselected buttons of a tab pass the same index, so tapping the tab
        // already shown just applies it again.
        menu.groupRaidTabBtnObj = tab(Bind::GroupTabButton, GroupTab);
        menu.groupRaidTabBtnObjUnselect = tab(Bind::GroupTabButtonUnselect, GroupTab);
        menu.individualRaidTabBtnObj = tab(Bind::IndividualTabButton, IndividualTab);
        menu.individualRaidTabBtnObjUnselect = tab(Bind::IndividualTabButtonUnselect, IndividualTab);
        menu.groupRaidHistoryScrollController = ListOn(root, Bind::GroupScrollView, Bind::GroupEmptyView);
        menu.individualRaidHistoryScrollController = ListOn(root, Bind::IndividualScrollView, Bind::IndividualEmptyView);
    });
}

}

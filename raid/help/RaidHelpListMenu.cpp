/*
 * Runs the help list screen: it loads the list, draws it, and reloads it on demand. RegisterScene
 * builds the parts and fills the Refs, StartMenu opens the screen, OnLoaded connects the two
 * buttons and OnPrepare fetches the list. Opening and refreshing both store their answer in
 * raidHelpList and draw it through SetUI. The refresh button depends on m_refreshing and
 * m_updateUnlock together, so SetInteractableUpdateButton has to run after either one changes.
 */
#include "raid/help/RaidHelpListMenu.h"

#include "data/player/raid/RaidAPI.h"
#include "data/player/raid/RaidHelpListResponse.h"
#include "foundation/NullExtensions.h"
#include "foundation/SceneBehaviourExtensions.h"
#include "platform/assets/TemplateBinding.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameService.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "raid/RaidDestinations.h"
#include "raid/help/RaidHelpScrollController.h"
#include "screens/parts/RecyclingListView.h"
#include "ui/MenuAudio.h"
#include "ui/MenuLayout.h"
#include "ui/PartTemplate.h"

#include <chrono>

namespace Brenmar::Menu {

using platform::assets::TemplateBinding;
using platform::engine::Ref;

void RaidHelpListMenu::StartMenu(std::int32_t raidId, LoadedCallback onLoaded)
{
    // RaidId is written before onLoaded is called, so the caller's callback already finds it on
    // the menu.
    MenuBase::StartMenu(MenuInfo(), MenuTransition::Fade, [raidId, onLoaded = std::move(onLoaded)](MenuBase* menu) {
        if (auto* help = dynamic_cast<RaidHelpListMenu*>(menu))
            help->RaidId = raidId;
        if (onLoaded)
            onLoaded(menu);
    });
}

void RaidHelpListMenu::OnLoaded()
{
    Ref<RaidHelpListMenu> self(this);
    if (auto* button = raidHistoryListButton.Get()) {
        // RaidId is read from the menu at the tap rather than captured here, so it does not matter
        // that it may be set after this runs.
        button->onClick.AddListener([self] {
            auto* menu = self.Get();
            if (!menu)
                return;
            MenuAudio::Tap();
            RaidDestinations::Current().OpenRaidHistoryListMenu(menu->RaidId);
        });
    }
    if (auto* button = updateButton.Get()) {
        button->onClick.AddListener([self] {
            auto* menu = self.Get();
            if (!menu)
                return;
            MenuAudio::Tap();
            menu->OnRequestRaidHelpList();
        });
    }
}

platform::engine::Routine RaidHelpListMenu::OnPrepare()
{
    // Coming back to the screen runs this again, and the button is set from the deadline as it
    // stands now: still locked, or already free.
    SetInteractableUpdateButton();
    // Shared with both callbacks because an answer may arrive after the menu and this routine are
    // gone, when a local flag would no longer exist.
    auto done = std::make_shared<bool>(false);
    Ref<RaidHelpListMenu> self(this);
    // Both callbacks set the flag before they look at the menu, so a failed request ends the wait
    // too. Neither starts the button's rest, which belongs to refreshes alone.
    Data::RaidAPI::RequestRaidHelpList(
        RaidId,
        [self, done](Net::PLResponse<Data::RaidHelpListResponse> const& response) {
            *done = true;
            if (auto* menu = self.Get()) {
                menu->raidHelpList = response.Data();
                menu->SetUI();
            }
        },
        [self, done](Net::PLResponse<Data::RaidHelpListResponse> const&) {
            *done = true;
            // Unfilled rather than the last visit's rows as if they were current.
            if (auto* menu = self.Get()) {
                menu->raidHelpList.reset();
                menu->SetUI();
            }
            return false;
        });
    auto answered = platform::engine::WaitUntilCondition([done] { return *done; });
    co_await answered;
}

void RaidHelpListMenu::SetUI()
{
    // No answer hides the contents altogether. An answer without rows keeps them shown and passes
    // an empty list on to the controller.
    NullExtensions::UpdateActive(goHelpContents.Get(), raidHelpList != nullptr);
    if (!raidHelpList)
        return;
    std::vector<RaidHelpCellData> rows;
    for (auto const& info : raidHelpList->HelpRaidBossList())
        rows.push_back({ RaidHelpCellTypes::Normal, RaidHelpCellData::DefaultCellSize, info });
    Ref<RaidHelpListMenu> self(this);
    if (auto* list = raidHelpScrollController.Get()) {
        list->SetDataList(std::move(rows), 0.0f, [self](std::int64_t raidBossUniqueId) {
            if (auto* menu = self.Get())
                menu->OnRaidBossButtonTapped(raidBossUniqueId);
        });
    }
}

void RaidHelpListMenu::OnRaidBossButtonTapped(std::int64_t raidBossUniqueId)
{
    // A row whose info was never filled has no positive id, and a tap on it stays silent.
    if (raidBossUniqueId <= 0)
        return;
    MenuAudio::Tap();
    RaidDestinations::Current().OpenRaidBossMenu(raidBossUniqueId, false, std::nullopt);
}

void RaidHelpListMenu::OnRequestRaidHelpList()
{
    // A tap while the last answer's rest runs, or while one is on its way, sends nothing.
    if (m_refreshing || !m_updateUnlock.IsOver())
        return;
    // Set before the call below, which reads it to lock the button while the request is out.
    m_refreshing = true;
    SetInteractableUpdateButton();
    // This drops the data without drawing, so the old rows stay on screen while the request is
    // out.
    raidHelpList.reset();
    Ref<RaidHelpListMenu> self(this);
    Data::RaidAPI::RequestRaidHelpList(
        RaidId,
        [self](Net::PLResponse<Data::RaidHelpListResponse> const& response) {
            auto* menu = self.Get();
            if (!menu)
                return;
            menu->m_refreshing = false;
            menu->raidHelpList = response.Data();
            menu->SetUI();
            // The rest has to start before the button is set: with the deadline ten seconds ahead
            // the button stays locked and its unlock is arranged. A fraction in updateWaitSecond
            // is cut off.
            menu->m_updateUnlock.StartFromNow(static_cast<std::int32_t>(menu->updateWaitSecond));
            menu->SetInteractableUpdateButton();
        },
        [self](Net::PLResponse<Data::RaidHelpListResponse> const&) {
            // Nothing came back to rest after: the button is usable again at once.
            if (auto* menu = self.Get()) {
                menu->m_refreshing = false;
                // A default Countdown counts as over, so the next line finds the button ready.
                menu->m_updateUnlock = {};
                menu->SetInteractableUpdateButton();
            }
            return false;
        });
}

void RaidHelpListMenu::SetInteractableUpdateButton()
{
    // Dropping the earlier delayed call first keeps at most one unlock pending, however often this
    // runs.
    StopRoutine(m_unlockLater);
    m_unlockLater = {};
    auto* button = updateButton.Get();
    if (!button)
        return;
    bool const ready = !m_refreshing && m_updateUnlock.IsOver();
    button->SetInteractable(ready);
    // While a request is out there is no deadline to wait for; its answer calls this again.
    if (ready || m_refreshing)
        return;
    // Returning four seconds into a ten second rest leaves about six to wait.
    auto const left = std::chrono::duration<float>(m_updateUnlock.Deadline() - platform::engine::DeviceNow()).count();
    Ref<RaidHelpListMenu> self(this);
    m_unlockLater = SceneBehaviourExtensions::DelayAction(this, left, [self] {
        auto* menu = self.Get();
        if (!menu || menu->m_refreshing)
            return;
        if (auto* shown = menu->updateButton.Get())
            shown->SetInteractable(true);
    });
}

void RaidHelpListMenu::RegisterScene(platform::engine::Engine& engine)
{
    engine.RegisterScene(ClassName, [](platform::engine::Engine& e, platform::engine::Scene&) {
        MenuLayout::Parts parts;
        auto& menu = MenuLayout::Build<RaidHelpListMenu>(e, parts);
        auto* root = PartTemplate::Instantiate(e, TemplatePath, parts.contents);
        // Without its template the menu still exists with unset Refs, which is why OnLoaded and
        // SetUI test the buttons and the list before use.
        if (!root)
            return;
        menu.goHelpContents = TemplateBinding::Find(root, Bind::Contents);
        menu.updateButton = TemplateBinding::Find<platform::ui::Button>(root, Bind::UpdateButton);
        menu.raidHistoryListButton = TemplateBinding::Find<platform::ui::Button>(root, Bind::RaidHistoryListButton);
        // A template without the scroll view leaves raidHelpScrollController unset, and SetUI then
        // draws no rows.
        if (auto* scroll = TemplateBinding::Find<platform::ui::ScrollRect>(root, Bind::ScrollView)) {
            auto& list = scroll->Object().AddComponent<RecyclingListView>();
            list.scrollRect = scroll;
            auto& controller = scroll->Object().AddComponent<RaidHelpScrollController>();
            controller.scroller = &list;
            controller.view = &scroll->Object();
            controller.emptyView = TemplateBinding::Find(root, Bind::EmptyView);
            menu.raidHelpScrollController = &controller;
        }
    });
}

}

/*
 * Runs the screen that lists the user's treasure boxes, switches their delete mode and counts down
 * to the escape of the user's own raid boss. OnPrepare asks for the boxes and then the raid info;
 * the answers are read back from the shared user record, not from the callbacks. OnEnterStart
 * builds the panels and starts the countdown, and OnLeaveStart takes both down again. The delete
 * flag lives in the menu and is pushed to the panels, so a rebuilt list keeps the mode.
 */
#include "raid/box/TreasureBoxMenu.h"

#include "data/DB.h"
#include "data/DBTexts.h"
#include "data/LoginInfo.h"
#include "data/player/ReceptionistVoicePlayer.h"
#include "data/player/TreasureBoxInfo.h"
#include "data/player/User.h"
#include "data/player/raid/RaidInfoResponse.h"
#include "foundation/NullExtensions.h"
#include "foundation/inhouse/Utils.h"
#include "platform/assets/TemplateBinding.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Text.h"
#include "raid/RaidDestinations.h"
#include "raid/box/TreasureBoxInfoPanel.h"
#include "screens/parts/FooterMenuType.h"
#include "screens/parts/MenuFooter.h"
#include "ui/MenuAudio.h"
#include "ui/MenuLayout.h"
#include "ui/PartTemplate.h"
#include "ui/WebViewDialog.h"

namespace Brenmar::Menu {

using platform::assets::TemplateBinding;

namespace {

// A missing record counts as not live, so callers may use the raid pointer without another null
// check once this returns true.
bool OwnBossIsLive(Data::RaidInfoResponse const* raid) { return raid && raid->IsLivePhase() && raid->IsSpawnIndividualRaid(); }

}

void TreasureBoxMenu::StartMenu(LoadedCallback onLoaded)
{
    Audio::ReceptionistVoicePlayer::ClearLastQuestEndType();
    MenuBase::StartMenu(MenuInfo(), MenuTransition::Fade, std::move(onLoaded));
}

std::string TreasureBoxMenu::InfoUrl() const { return Data::DBTexts::UrlHelpTreasureBox(); }

// Sends the two requests one after the other: raid info is asked for only when the boxes have
// arrived. The flags are cleared first, so leaving early at any point reports an incomplete
// preparation instead of the result of an earlier run. If the boxes succeed and the raid request
// fails, isPrepareTreasureCompleted is true while the other two stay false.
platform::engine::Routine TreasureBoxMenu::OnPrepare()
{
    isPrepareCompleted = false;
    isPrepareTreasureCompleted = false;
    isPrepareRaidInfoCompleted = false;
    // Held by value, unlike the references taken elsewhere in this file, as it is used again after
    // the first wait.
    auto const user = Data::DB::User();
    if (!user)
        co_return;
    // Shared with the callbacks, which may answer after the screen is gone.
    auto boxes = std::make_shared<std::optional<bool>>();
    // The optional has three states: empty while no answer has come, true on success, false on
    // failure. The wait below ends on either answer, so a failed request does not leave the
    // routine hanging.
    user->RequestTreasureBoxList([boxes] { *boxes = true; },
        [boxes](Net::PLResponse<Net::APIResponse> const&) {
            *boxes = false;
            return false;
        });
    // Named: a condition holding a shared_ptr must not be a co_await temporary (see Routine.h).
    auto boxesAnswered = platform::engine::WaitUntilCondition([boxes] { return boxes->has_value(); });
    co_await boxesAnswered;
    // The first star reaches the optional, the second its bool. Reading it is valid only because
    // the wait has seen a value.
    if (!**boxes)
        co_return;
    isPrepareTreasureCompleted = true;
    auto raid = std::make_shared<std::optional<bool>>();
    user->RequestRaidInfo([raid] { *raid = true; },
        [raid](Net::PLResponse<Data::RaidInfoResponse> const&) {
            *raid = false;
            return false;
        });
    auto raidAnswered = platform::engine::WaitUntilCondition([raid] { return raid->has_value(); });
    co_await raidAnswered;
    isPrepareRaidInfoCompleted = **raid;
    isPrepareCompleted = isPrepareTreasureCompleted && isPrepareRaidInfoCompleted;
}

void TreasureBoxMenu::OnLoaded()
{
    MenuFooter::UpdateFooterMenuButton(FooterMenuType::TreasureBox);
    isDeleteMode = false;
    // Sets the buttons and the delete panel to match the flag. Panels that do not exist yet get
    // the mode from CreateTreasureBoxList.
    SetEnableDeleteMode(false);
}

void TreasureBoxMenu::OnEnterStart()
{
    CreateTreasureBoxList();
    RaidAnnounce();
}

// Opens the help page only when both requests succeeded and the login info still asks for this
// tutorial.
void TreasureBoxMenu::OnEnterEnd()
{
    auto const login = Data::DB::GetLoginInfo();
    if (!isPrepareCompleted || !login || !login->IsShowTutorial(Data::TutorialTriggerId::TreasureBox))
        return;
    // The callback captures nothing and fetches the login info again, so it depends neither on
    // this menu nor on the record read before the dialog opened.
    WebViewDialog::Open(std::make_shared<WebViewDialogData>(Data::DBTexts::UrlHelpTreasureBox(), false), false, {}, {}, [](WebViewDialog*) {
        // A failed update shows the page again next time.
        if (auto const current = Data::DB::GetLoginInfo())
            current->UpdateTutorialTrigger(Data::TutorialTriggerId::TreasureBox, {}, {});
    });
}

void TreasureBoxMenu::OnLeaveStart()
{
    DestroyPanels();
    // Without this the countdown would go on waking each second for a screen that is being left.
    if (m_countDown)
        StopRoutine(m_countDown);
    m_countDown = {};
}

// Destroys each panel's scene object, not just the component, so its pictures and buttons leave
// the slot too. Panels already gone give null and are skipped.
void TreasureBoxMenu::DestroyPanels()
{
    for (auto const& panel : treasureBoxInfoPanels) {
        if (auto* shown = panel.Get())
            GetEngine().Destroy(shown->Object());
    }
    treasureBoxInfoPanels.clear();
}

// Rebuilds the list from nothing, on entering and after a deletion. Box i goes into slot i: with 8
// boxes the count is min(8, 6) = 6, so boxes 0 to 5 are shown. A slot whose root or panel is
// missing is passed over, so an index in treasureBoxInfoPanels need not be a slot number. With no
// user the slots stay empty.
void TreasureBoxMenu::CreateTreasureBoxList()
{
    DestroyPanels();
    auto const& user = Data::DB::User();
    if (!user)
        return;
    auto const& boxes = user->TreasureBoxInfoList;
    // Never more panels than slots: a seventh box waits until one is gone.
    if (boxes.size() > SlotCount) {
        platform::Log::Warning("TreasureBoxMenu: " + std::to_string(boxes.size()) + " boxes for " + std::to_string(SlotCount)
            + " slots; the boxes past the last slot are not shown");
    }
    platform::engine::Ref<TreasureBoxMenu> self(this);
    auto const count = std::min(boxes.size(), SlotCount);
    for (std::size_t i = 0; i < count; ++i) {
        auto* root = goTreasureBoxRoots[i].Get();
        auto* panel = root ? TreasureBoxInfoPanel::Create(GetEngine(), root) : nullptr;
        if (!panel)
            continue;
        // Rebuilding closes the gap. Once one of 7 boxes has left the list, 6 remain, and the one
        // that had no slot moves into the last. The Ref yields null if the menu is gone by then.
        panel->Setup(boxes[i], isDeleteMode, [self] {
            if (auto* menu = self.Get())
                menu->CreateTreasureBoxList();
        });
        treasureBoxInfoPanels.emplace_back(panel);
    }
}

// Exactly one of the two switch buttons is asked to show at a time, and the delete panel follows
// the mode.
void TreasureBoxMenu::SetEnableDeleteMode(bool mode)
{
    isDeleteMode = mode;
    NullExtensions::UpdateActive(goEnableDeleteBoxButton.Get(), !mode);
    NullExtensions::UpdateActive(goDisableDeleteBoxButton.Get(), mode);
    NullExtensions::UpdateActive(goDeleteModePanel.Get(), mode);
    for (auto const& panel : treasureBoxInfoPanels) {
        if (auto* shown = panel.Get())
            shown->SetDeleteMode(mode);
    }
}

void TreasureBoxMenu::OnEnableDeleteModeButtonTapped()
{
    MenuAudio::Tap();
    // The mode is not entered without a box to delete; the tap sound plays either way.
    auto const& user = Data::DB::User();
    if (user && !user->TreasureBoxInfoList.empty())
        SetEnableDeleteMode(true);
}

void TreasureBoxMenu::OnDisableDeleteModeButtonTapped()
{
    MenuAudio::Tap();
    SetEnableDeleteMode(false);
}

// Stops a running countdown before deciding anything, so two never write the same text. A new one
// starts only if the boss is live and has time left.
void TreasureBoxMenu::RaidAnnounce()
{
    auto const& user = Data::DB::User();
    raidInfo = user ? user->RaidInfo : nullptr;
    if (m_countDown)
        StopRoutine(m_countDown);
    m_countDown = {};
    if (!OwnBossIsLive(raidInfo.get())) {
        NullExtensions::UpdateActive(goRaidAnnounceArea.Get(), false);
        return;
    }
    NullExtensions::UpdateText(textAnnounceRaidBoss.Get(), "レイドボス");
    NullExtensions::UpdateText(textAnnouncePop.Get(), "出現中!!");
    NullExtensions::UpdateText(textEscapeText.Get(), "逃亡まで");
    if (SetEscapeText(raidInfo->RaidBossEscapeRemainSeconds()))
        m_countDown = StartRoutine(WorkingCountDown());
}

// Zero or less hides the area and leaves the old text as it is; 1 is the smallest value still
// shown. The result tells the callers whether to keep counting.
bool TreasureBoxMenu::SetEscapeText(std::int32_t seconds)
{
    NullExtensions::UpdateActive(goRaidAnnounceArea.Get(), seconds > 0);
    if (seconds <= 0)
        return false;
    NullExtensions::UpdateText(textEscapeTime.Get(), Pellorin::Utils::GetSecondText(seconds));
    return true;
}

platform::engine::Routine TreasureBoxMenu::WorkingCountDown()
{
    while (true) {
        // Waits first, because RaidAnnounce has already shown the current value.
        co_await platform::engine::WaitSeconds(1.0f);
        auto const& user = Data::DB::User();
        // Fetched anew each second, so a record replaced by a later answer is picked up and a lost
        // user ends the countdown.
        raidInfo = user ? user->RaidInfo : nullptr;
        if (!OwnBossIsLive(raidInfo.get())) {
            NullExtensions::UpdateActive(goRaidAnnounceArea.Get(), false);
            break;
        }
        if (!SetEscapeText(raidInfo->RaidBossEscapeRemainSeconds()))
            break;
    }
    // Reached only when the routine ends by itself. Clearing the handle keeps RaidAnnounce and
    // OnLeaveStart from stopping a finished routine; when they stop a running one, they clear it
    // themselves.
    m_countDown = {};
}

// Works on the record last stored by RaidAnnounce or the countdown, and ignores the tap if there
// is none or it has no boss of the user's own.
void TreasureBoxMenu::OnMoveRaidBossInfo()
{
    MenuAudio::Tap();
    if (!raidInfo || !raidInfo->IsSpawnIndividualRaid())
        return;
    RaidDestinations::Current().OpenRaidBossMenu(raidInfo->IndividualRaidBossUniqueId(), false, std::string(RaidBossBackMenuName));
}

// Registers a builder that runs when the scene is made. If the template is missing, the menu
// exists but its references stay empty and no button is bound; CreateTreasureBoxList then skips
// all slots.
void TreasureBoxMenu::RegisterScene(platform::engine::Engine& engine)
{
    engine.RegisterScene(ClassName, [](platform::engine::Engine& e, platform::engine::Scene&) {
        MenuLayout::Parts parts;
        auto& menu = MenuLayout::Build<TreasureBoxMenu>(e, parts);
        auto* root = PartTemplate::Instantiate(e, TemplatePath, parts.contents);
        if (!root)
            return;
        for (std::size_t i = 0; i < SlotCount; ++i)
            menu.goTreasureBoxRoots[i] = TemplateBinding::Find(root, Bind::Slots[i]);
        menu.goEnableDeleteBoxButton = TemplateBinding::Find(root, Bind::EnableDeleteBoxButton);
        menu.goDisableDeleteBoxButton = TemplateBinding::Find(root, Bind::DisableDeleteBoxButton);
        menu.goDeleteModePanel = TemplateBinding::Find(root, Bind::DeleteModePanel);
        menu.goRaidAnnounceArea = TemplateBinding::Find(root, Bind::RaidAnnounceArea);
        menu.textAnnounceRaidBoss = TemplateBinding::Find<platform::ui::Text>(root, Bind::TextAnnounceRaidBoss);
        menu.textAnnouncePop = TemplateBinding::Find<platform::ui::Text>(root, Bind::TextAnnouncePop);
        menu.textEscapeText = TemplateBinding::Find<platform::ui::Text>(root, Bind::TextEscapeText);
        menu.textEscapeTime = TemplateBinding::Find<platform::ui::Text>(root, Bind::TextEscapeTime);
        // The click handlers keep this plain pointer, so the template's buttons must not outlive
        // the menu.
        auto* self = &menu;
        TemplateBinding::OnClick(root, Bind::EnableDeleteBoxButton, [self] { self->OnEnableDeleteModeButtonTapped(); });
        TemplateBinding::OnClick(root, Bind::DisableDeleteBoxButton, [self] { self->OnDisableDeleteModeButtonTapped(); });
        TemplateBinding::OnClick(root, Bind::RaidAnnounceArea, [self] { self->OnMoveRaidBossInfo(); });
    });
}

}

/*
 * Runs the raid reception screen: it fetches the raid state from the server, shows the part of the
 * layout that fits the phase, and sends taps on to other raid screens or dialogs. RegisterScene
 * builds and binds the layout hidden; OnPrepare requests the state and waits for the answer, which
 * goes into raidInfo and is drawn by SetUI. The handlers, the drawing steps and the countdown loop
 * share raidInfo, and it stays null until an answer has arrived. In the result phase OnEnterEnd
 * opens a dialog whose closing can confirm the result to the server.
 */
#include "raid/reception/RaidMainMenu.h"

#include "data/DB.h"
#include "data/DBTexts.h"
#include "data/master/RaidData.h"
#include "data/player/User.h"
#include "data/player/raid/RaidAPI.h"
#include "data/player/raid/RaidInfoResponse.h"
#include "foundation/AssetType.h"
#include "foundation/ComponentExtensions.h"
#include "foundation/StringExtensions.h"
#include "foundation/TextFormat.h"
#include "foundation/inhouse/Utils.h"
#include "platform/assets/TemplateBinding.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "raid/RaidDestinations.h"
#include "raid/reception/ReceptionParts.h"
#include "raid/parts/RaidStaminaPanel.h"
#include "raid/reception/RaidRankingRewardDialog.h"
#include "screens/parts/ImageExtensions.h"
#include "ui/MenuAudio.h"
#include "ui/MenuLayout.h"
#include "ui/MessageDialog.h"
#include "ui/PartTemplate.h"
#include "ui/WebViewDialog.h"

namespace Brenmar::Menu {

namespace {

using ReceptionParts::SetActive;
using ReceptionParts::SetText;

void SetActive(platform::engine::Component* component, bool active) { ComponentExtensions::UpdateActive(component, active); }

void SetUsable(platform::ui::Button* button, bool usable)
{
    if (button)
        button->SetInteractable(usable);
}

// A rank is its number, or "-" while there is none (or the ranks are being counted).
std::string RankText(std::int32_t rank, bool shown) { return (shown && rank > 0 ? std::to_string(rank) : std::string("-")) + "位"; }

}

void RaidMainMenu::StartMenu(LoadedCallback onLoaded) { MenuBase::StartMenu(MenuInfo(), MenuTransition::Fade, std::move(onLoaded)); }

void RaidMainMenu::OnLoaded()
{
    // The bindings are made with the template (RegisterScene): each only for a part that is there.
}

// Holds the screen back until the raid request has been answered, either way. Without a user it
// ends at once, raidInfo stays as it was and the contents are not drawn.
platform::engine::Routine RaidMainMenu::OnPrepare()
{
    // The flag is shared between this coroutine and both callbacks, so an answer that comes after
    // the coroutine is gone still writes to live memory.
    auto loaded = std::make_shared<bool>(false);
    auto const& user = Data::DB::User();
    if (!user)
        co_return;
    platform::engine::Ref<RaidMainMenu> self(this);
    user->RequestRaidInfo(
        [self, loaded] {
            *loaded = true;
            // The flag is set before these checks, so the wait ends even when they return early.
            // Menu and user are both looked up again because either may have gone while the
            // request was under way.
            auto* menu = self.Get();
            auto const& current = Data::DB::User();
            if (!menu || !current)
                return;
            menu->raidInfo = current->RaidInfo;
            menu->SetUI(true);
        },
        // The standard error dialog reports it; the screen opens with nothing drawn.
        [loaded](Net::PLResponse<Data::RaidInfoResponse> const&) {
            *loaded = true;
            return false;
        });
    // Named: a condition holding a shared_ptr must not be a co_await temporary (see Routine.h).
    auto answered = platform::engine::WaitUntilCondition([loaded] { return *loaded; });
    co_await answered;
}

// Fetches the state again and redraws without the first-time parts. onCompleted runs after the
// redraw, and is not called when there is no user, the menu has gone by the time of the answer, or
// the success callback is never reached.
void RaidMainMenu::OnUpdateRaidInfo(std::function<void()> onCompleted)
{
    auto const& user = Data::DB::User();
    if (!user)
        return;
    platform::engine::Ref<RaidMainMenu> self(this);
    user->RequestRaidInfo([self, onCompleted = std::move(onCompleted)] {
        auto* menu = self.Get();
        auto const& current = Data::DB::User();
        if (!menu || !current)
            return;
        menu->raidInfo = current->RaidInfo;
        menu->SetUI(false);
        if (onCompleted)
            onCompleted();
    });
}

void RaidMainMenu::ShowNoEntryView()
{
    SetActive(noEntryView.Get(), true);
    SetActive(raidView.Get(), false);
}

void RaidMainMenu::ShowRaidView()
{
    SetActive(noEntryView.Get(), false);
    SetActive(raidView.Get(), true);
}

// Picks one of three faces: nothing without raidInfo, the no-entry view for a player who has not
// joined while the event is live, and the raid view otherwise. A player who never joined therefore
// still gets the raid view in the stored and result phases, with dashes for ranks.
void RaidMainMenu::SetUI(bool isInitialize)
{
    if (!raidInfo) {
        SetActive(contents.Get(), false);
        return;
    }
    SetActive(contents.Get(), true);
    if (!raidInfo->IsEntry() && raidInfo->IsLivePhase()) {
        ShowNoEntryView();
        return;
    }
    ShowRaidView();
    // The art and the info button come from the raid's master data and are set up on the first
    // draw alone; a later refresh passes false and does not load the sprites again.
    if (isInitialize) {
        SetRaidImage();
        auto const raid = raidInfo->RaidData();
        SetActive(infoButton.Get(), raid && !raid->HelpURL().empty());
    }
    SetRankingScore();
    SetRaidPoint();
    if (raidInfo->IsLivePhase())
        SetLivePhase();
    else
        SetOthersPhase();
}

// Without master data both images are hidden, since there is no asset id to load.
void RaidMainMenu::SetRaidImage()
{
    auto const raid = raidInfo ? raidInfo->RaidData() : nullptr;
    if (!raid) {
        SetActive(titleImage.Get(), false);
        SetActive(standingPoseImage.Get(), false);
        return;
    }
    ImageExtensions::UpdateActiveAndSpriteAsync(titleImage.Get(), AssetType::RaidTitle, raid->TitleAssetId());
    ImageExtensions::UpdateActiveAndSpriteAsync(standingPoseImage.Get(), AssetType::UnitStanding, raid->UnitAssetId());
    // The colour is set in both cases, so art greyed in the result phase turns white again when
    // redrawn in another phase.
    if (auto* art = standingPoseImage.Get())
        art->SetColor(raidInfo->IsResultPhase() ? grayoutColor : platform::engine::Color::White());
}

void RaidMainMenu::SetRankingScore()
{
    if (!raidInfo) {
        SetText(groupNameText.Get(), "<size=80%>グループ順位</size>");
        SetText(groupRankText.Get(), RankText(0, false));
        SetText(myRankText.Get(), RankText(0, false));
        SetText(myScoreText.Get(), "");
        return;
    }
    if (raidInfo->IsEntry()) {
        // While results are being counted the ranks are held back: a group rank of 12 is drawn as
        // "-位" instead of "12位". The score is shown regardless.
        bool const ranked = !raidInfo->IsStoredPhase();
        // The group name is chosen by players: its markup is shown as written.
        SetText(groupNameText.Get(), StringExtensions::EscapeRichText(raidInfo->GroupName()) + "<size=80%> グループ順位</size>");
        SetText(groupRankText.Get(), RankText(raidInfo->GroupRanking(), ranked));
        SetText(myRankText.Get(), RankText(raidInfo->PersonalRanking(), ranked));
        SetText(myScoreText.Get(), TextFormat::Grouped(raidInfo->TotalScore()));
        return;
    }
    // Reached by a player who has not joined, once the event is no longer live, because SetUI
    // sends the live case to the no-entry view.
    SetText(groupNameText.Get(), "- グループ順位");
    SetText(groupRankText.Get(), RankText(0, false));
    SetText(myRankText.Get(), RankText(0, false));
    SetText(myScoreText.Get(), "0");
}

void RaidMainMenu::SetRaidPoint() { SetText(myPointText.Get(), raidInfo ? TextFormat::Grouped(raidInfo->RaidPointItemCount()) : std::string()); }

// The live phase shows when the hunt ends, the others when the results end. With no master data,
// end stays empty and the text is both hidden and cleared.
void RaidMainMenu::SetEndDate(bool live)
{
    auto* text = raidEndDateText.Get();
    if (!text)
        return;
    auto const raid = raidInfo ? raidInfo->RaidData() : nullptr;
    std::optional<DateTime> end;
    if (raid)
        end = live ? raid->SubjugationEndDateTime() : raid->ResultEndDateTime();
    text->Object().SetActive(end.has_value());
    // "yyyy/MM/dd HH:mm まで": the screens' date form without its seconds.
    text->SetText(end ? end->ToString().substr(0, 16) + " まで" : std::string());
}

// Draws the live face in full and then starts the countdown loop. It runs again on a refresh, so
// it sets both states of every part it controls and does not rely on what was drawn before.
void RaidMainMenu::SetLivePhase()
{
    SetEndDate(true);
    if (auto* panel = raidStaminaPanelController.Get()) {
        panel->Show();
        panel->Setup({});
    }
    // Three cases follow from these two flags. Spawned: the button is usable and the panel hidden.
    // Preparing: the button is disabled and the ready view shown. Neither: the button is disabled
    // and the panel shows the time left until the spawn.
    bool const spawned = raidInfo->IsSpawnGroupRaid();
    bool const preparing = raidInfo->IsPreparationGroupRaid();
    SetActive(groupRaidButton.Get(), true);
    SetUsable(groupRaidButton.Get(), spawned);
    SetActive(groupRaidSpawnPanel.Get(), !spawned);
    SetActive(groupRaidSpawnReadyView.Get(), preparing);
    SetActive(groupRaidSpawnView.Get(), !preparing);
    if (!preparing)
        SetText(groupRaidSpawnText.Get(), Pellorin::Utils::GetSecondText(raidInfo->GroupRaidBossSpawnRemainSeconds()));

    // The usable button and its inactive twin work as a pair. The first is disabled, not hidden,
    // when the player has no boss of their own, and the twin is shown to take the tap and explain
    // how to get one.
    bool const own = raidInfo->IsSpawnIndividualRaid();
    SetActive(individualRaidButton.Get(), true);
    SetUsable(individualRaidButton.Get(), own);
    SetActive(individualRaidDeactiveButton.Get(), !own);
    SetActive(individualRaidEscapePanel.Get(), own);
    if (own)
        SetText(individualRaidEscapeText.Get(), Pellorin::Utils::GetSecondText(raidInfo->RaidBossEscapeRemainSeconds()));

    SetActive(raidHelpListButton.Get(), true);
    SetUsable(raidHelpListButton.Get(), true);
    // The value is put in as a whole percentage: 15 reads "+15%", and at 0 the panel is hidden.
    auto const bonus = raidInfo->GroupRankingScoreBonus();
    SetActive(groupRankScoreBonusPanel.Get(), bonus > 0);
    if (bonus > 0)
        SetText(groupRankScoreBonusText.Get(), Format("+{0}%", bonus));
    PlaceHistoryButton(histroyButtonLivePosition);
    SetActive(resutlMessagePanel.Get(), false);

    // The loop from an earlier draw has to end first, or two loops would run and m_countDown could
    // stop just the newer one.
    StopCountDown();
    // The menu is passed as a parameter so that it lives in the coroutine frame; a capture would
    // be lost with the temporary lambda. The loop waits before its first tick because the texts
    // have just been drawn above.
    m_countDown = StartRoutine([](RaidMainMenu* self) -> platform::engine::Routine {
        do {
            co_await platform::engine::WaitSeconds(CountDownSeconds);
        } while (self->WorkingCountDown());
    }(this));
}

// Undoes the live face for the stored and result phases. The raid buttons are disabled as well as
// hidden, and SetLivePhase turns both settings back.
void RaidMainMenu::SetOthersPhase()
{
    SetEndDate(false);
    if (auto* panel = raidStaminaPanelController.Get())
        panel->Hide();
    SetActive(groupRaidButton.Get(), false);
    SetUsable(groupRaidButton.Get(), false);
    SetActive(groupRaidSpawnPanel.Get(), false);
    SetActive(individualRaidButton.Get(), false);
    SetUsable(individualRaidButton.Get(), false);
    SetActive(individualRaidDeactiveButton.Get(), false);
    SetActive(individualRaidEscapePanel.Get(), false);
    SetActive(raidHelpListButton.Get(), false);
    SetUsable(raidHelpListButton.Get(), false);
    SetActive(groupRankScoreBonusPanel.Get(), false);
    PlaceHistoryButton(histroyButtonOthersPosition);
    SetActive(resutlMessagePanel.Get(), raidInfo->IsResultPhase());
    // A loop left running would bring live parts back on its next tick: WorkingCountDown can show
    // the inactive twin button and enable the group button.
    StopCountDown();
}

void RaidMainMenu::PlaceHistoryButton(platform::engine::Vector2 position)
{
    auto* button = raidHistoryListButton.Get();
    if (auto* rect = button ? button->Object().GetComponent<platform::ui::RectTransform>() : nullptr)
        rect->SetAnchoredPosition(position);
}

void RaidMainMenu::StopCountDown()
{
    StopRoutine(m_countDown);
    m_countDown = {};
}

// One tick of the live countdown, returning whether another is needed. The spawn half comes first
// because the escape half may return early. With 40 s to the spawn and no escape time left, the
// individual button is closed and the loop goes on because 40 > 0; with both at 0 it ends.
bool RaidMainMenu::WorkingCountDown()
{
    if (!raidInfo)
        return false;
    std::int32_t spawn = 0;
    // During preparation there is no spawn time to count, so spawn stays 0 and the escape time
    // alone keeps the loop alive.
    if (!raidInfo->IsPreparationGroupRaid()) {
        spawn = raidInfo->GroupRaidBossSpawnRemainSeconds();
        if (spawn <= 0) {
            // The moment has come: the tap asks the server whether the boss is there.
            SetActive(groupRaidSpawnPanel.Get(), false);
            SetUsable(groupRaidButton.Get(), true);
        } else {
            SetText(groupRaidSpawnText.Get(), Pellorin::Utils::GetSecondText(spawn));
        }
    }
    if (auto const escape = raidInfo->RaidBossEscapeRemainSeconds(); escape > 0) {
        SetText(individualRaidEscapeText.Get(), Pellorin::Utils::GetSecondText(escape));
        return true;
    }
    // The player's boss has escaped or was never there: the button gives way to its inactive twin,
    // as in SetLivePhase. Repeating this on later ticks changes nothing.
    SetActive(individualRaidEscapePanel.Get(), false);
    SetUsable(individualRaidButton.Get(), false);
    SetActive(individualRaidDeactiveButton.Get(), true);
    return spawn > 0;
}

void RaidMainMenu::OpenRaidBoss(std::int64_t raidBossUniqueId, bool isGroupRaid) { RaidDestinations::Current().OpenRaidBossMenu(raidBossUniqueId, isGroupRaid, std::nullopt); }

// Opens the boss directly when the state at hand already says it has spawned. Otherwise the
// countdown has enabled the button on the device clock alone, so the server is asked first.
void RaidMainMenu::OnGroupRaidButtonTapped()
{
    MenuAudio::Tap();
    if (raidInfo && raidInfo->IsSpawnGroupRaid()) {
        OpenRaidBoss(raidInfo->GroupRaidBossUniqueId(), true);
        return;
    }
    auto const& user = Data::DB::User();
    if (!user)
        return;
    platform::engine::Ref<RaidMainMenu> self(this);
    user->RequestRaidInfo(
        [self] {
            auto* menu = self.Get();
            auto const& current = Data::DB::User();
            if (!menu || !current)
                return;
            menu->raidInfo = current->RaidInfo;
            // The fresh state decides. If the boss is still not out, the redraw disables the
            // button again while the event is live and restarts the countdown from the new times.
            // A failed request leaves the screen as it was.
            if (menu->raidInfo && menu->raidInfo->IsSpawnGroupRaid())
                menu->OpenRaidBoss(menu->raidInfo->GroupRaidBossUniqueId(), true);
            else
                menu->SetUI(false);
        },
        [](Net::PLResponse<Data::RaidInfoResponse> const&) { return false; });
}

void RaidMainMenu::OnIndividualRaidButtonTapped()
{
    // The state is checked again here, ahead of the sound, so a tap without a boss is silent and
    // no boss id is read for one that is not there.
    if (!raidInfo || !raidInfo->IsSpawnIndividualRaid())
        return;
    MenuAudio::Tap();
    OpenRaidBoss(raidInfo->IndividualRaidBossUniqueId(), false);
}

void RaidMainMenu::OnIndividualRaidDeactiveButtonTapped()
{
    MenuAudio::Tap();
    auto data = std::make_shared<MessageDialogData>(std::string(Data::DBTexts::STR_RAID_POP_TIPS), std::nullopt, true, std::string(PopTipsMoveButton),
        std::string(CloseButtonText), true);
    // Accepting the tip leads to the treasure box menu; a cancelled dialog leaves the player here.
    // The callback uses nothing from this menu, so it needs no Ref to it.
    MessageDialog::Open(std::move(data), false, {}, {}, [](MessageDialog* dialog) {
        if (dialog && !dialog->IsCanceled())
            MenuDestinations::Current().OpenTreasureBoxMenu();
    });
}

void RaidMainMenu::OnRaidHelpListButtonTapped()
{
    // The next screen is opened by raid id, which needs raidInfo. The history, ranking and shop
    // handlers keep the same rule, and a tap they ignore makes no sound.
    if (!raidInfo)
        return;
    MenuAudio::Tap();
    RaidDestinations::Current().OpenRaidHelpListMenu(raidInfo->RaidId());
}

void RaidMainMenu::OnRaidHistoryListButtonTapped()
{
    if (!raidInfo)
        return;
    MenuAudio::Tap();
    RaidDestinations::Current().OpenRaidHistoryListMenu(raidInfo->RaidId());
}

void RaidMainMenu::OnRankingButtonTapped()
{
    if (!raidInfo)
        return;
    MenuAudio::Tap();
    RaidDestinations::Current().OpenRaidRankingMenu(raidInfo->RaidId());
}

void RaidMainMenu::OnRaidShopButtonTapped()
{
    if (!raidInfo)
        return;
    MenuAudio::Tap();
    RaidDestinations::Current().OpenRaidShopMenu(raidInfo->RaidId());
}

void RaidMainMenu::OnInfoButtonTapped()
{
    MenuAudio::Tap();
    auto const raid = raidInfo ? raidInfo->RaidData() : nullptr;
    // The same condition by which SetUI shows the info button, checked again because an empty
    // address must not reach the web view.
    if (!raid || raid->HelpURL().empty())
        return;
    WebViewDialog::Open(std::make_shared<WebViewDialogData>(raid->HelpURL(), false));
}

void RaidMainMenu::OnGroupRaidScoreBonusButtonTapped()
{
    MenuAudio::Tap();
    MessageDialog::Open(std::make_shared<MessageDialogData>(std::string(Data::DBTexts::STR_RAID_GROUPRANKBONUS_TIPS)));
}

// Opens the result dialog when the results are out and the server does not yet count them as
// confirmed. The null check comes first because a failed request in OnPrepare leaves no state to
// read.
void RaidMainMenu::OnEnterEnd()
{
    if (!raidInfo || !raidInfo->IsResultPhase() || raidInfo->IsResultConfirm())
        return;
    OpenResultRoad();
}

// Needs raidInfo to be set, which OnEnterEnd has checked. A player who took part gets the ranking
// reward dialog, and cancelling it confirms nothing; one who did not gets a plain message, and its
// closing confirms without looking at how it was closed. The Ref lets either dialog outlive the
// menu.
void RaidMainMenu::OpenResultRoad()
{
    platform::engine::Ref<RaidMainMenu> self(this);
    if (raidInfo->IsEntry()) {
        RaidRankingRewardDialog::Open(std::make_shared<RaidRankingRewardDialogData>(raidInfo, 1), false, {}, {}, [self](RaidRankingRewardDialog* dialog) {
            // A forced close (logout, a fatal error) confirms nothing.
            if (!dialog || dialog->IsCanceled())
                return;
            if (auto* menu = self.Get())
                menu->OnRequestRaidResultConfirm();
        });
        return;
    }
    auto data = std::make_shared<MessageDialogData>(std::string(Data::DBTexts::STR_RAID_NOENTRY_RESULT), std::nullopt, false, std::string(CloseButtonText),
        std::nullopt, false);
    MessageDialog::Open(std::move(data), false, {}, {}, [self](MessageDialog*) {
        if (auto* menu = self.Get())
            menu->OnRequestRaidResultConfirm();
    });
}

void RaidMainMenu::OnRequestRaidResultConfirm()
{
    // Checked again because this runs from a dialog callback, some time after OnEnterEnd looked at
    // the state. An id of 0 or less names no raid to confirm.
    if (!raidInfo || raidInfo->RaidId() <= 0)
        return;
    // The answer is not read: a failure goes to the standard road, and the
    // server still reports the result unconfirmed on the next visit.
    Data::RaidAPI::RequestRaidResultConfirm(raidInfo->RaidId());
}

// Registers a builder under the class name. It makes the menu first, then puts the template inside
// its contents, and binds the parts last, because the lookups go by path from the template's root.
// If the template cannot be made, the menu is left without bound parts.
void RaidMainMenu::RegisterScene(platform::engine::Engine& engine)
{
    engine.RegisterScene(ClassName, [](platform::engine::Engine& e, platform::engine::Scene&) {
        using platform::assets::TemplateBinding;
        MenuLayout::Parts parts;
        auto& menu = MenuLayout::Build<RaidMainMenu>(e, parts);
        auto* root = PartTemplate::Instantiate(e, TemplatePath, parts.contents);
        if (!root)
            return;
        // The click handlers hold this plain pointer, unlike the request and dialog callbacks,
        // which go through a Ref. The menu must therefore live at least as long as its buttons.
        auto* self = &menu;
        menu.contents = root;
        menu.noEntryView = TemplateBinding::Find(root, Bind::NoEntryView);
        menu.raidView = TemplateBinding::Find(root, Bind::RaidView);
        // OnClick attaches the handler and gives back the button, which is kept so that drawing
        // code can show, hide or disable it later.
        menu.noEntryCloseButton = TemplateBinding::OnClick(root, Bind::NoEntryCloseButton, [] {
            MenuAudio::Tap();
            MenuDestinations::Current().OpenHomeMenu(MenuTransition::Fade, {});
        });
        menu.titleImage = TemplateBinding::Find<platform::ui::Image>(root, Bind::TitleImage);
        menu.standingPoseImage = TemplateBinding::Find<platform::ui::Image>(root, Bind::StandingPoseImage);
        menu.raidEndDateText = TemplateBinding::Find<platform::ui::Text>(root, Bind::RaidEndDateText);
        menu.infoButton = TemplateBinding::OnClick(root, Bind::InfoButton, [self] { self->OnInfoButtonTapped(); });
        menu.raidHelpListButton = TemplateBinding::OnClick(root, Bind::RaidHelpListButton, [self] { self->OnRaidHelpListButtonTapped(); });
        menu.raidHistoryListButton = TemplateBinding::OnClick(root, Bind::RaidHistoryListButton, [self] { self->OnRaidHistoryListButtonTapped(); });
        // The panel is created only when its root is in the template; the phase methods check the
        // reference before they use it.
        if (auto* staminaRoot = TemplateBinding::Find(root, Bind::StaminaRoot))
            menu.raidStaminaPanelController = RaidStaminaPanel::Create(e, *staminaRoot);
        menu.groupRaidButton = TemplateBinding::OnClick(root, Bind::GroupRaidButton, [self] { self->OnGroupRaidButtonTapped(); });
        menu.groupRaidSpawnPanel = TemplateBinding::Find(root, Bind::GroupRaidSpawnPanel);
        menu.groupRaidSpawnView = TemplateBinding::Find(root, Bind::GroupRaidSpawnView);
        menu.groupRaidSpawnReadyView = TemplateBinding::Find(root, Bind::GroupRaidSpawnReadyView);
        menu.groupRaidSpawnText = TemplateBinding::Find<platform::ui::Text>(root, Bind::GroupRaidSpawnText);
        menu.individualRaidButton = TemplateBinding::OnClick(root, Bind::IndividualRaidButton, [self] { self->OnIndividualRaidButtonTapped(); });
        menu.individualRaidDeactiveButton
            = TemplateBinding::OnClick(root, Bind::IndividualRaidDeactiveButton, [self] { self->OnIndividualRaidDeactiveButtonTapped(); });
        menu.individualRaidEscapePanel = TemplateBinding::Find(root, Bind::IndividualRaidEscapePanel);
        menu.individualRaidEscapeText = TemplateBinding::Find<platform::ui::Text>(root, Bind::IndividualRaidEscapeText);
        menu.groupRaidScoreBonusButton
            = TemplateBinding::OnClick(root, Bind::GroupRaidScoreBonusButton, [self] { self->OnGroupRaidScoreBonusButtonTapped(); });
        menu.groupRankScoreBonusPanel = TemplateBinding::Find(root, Bind::GroupRankScoreBonusPanel);
        menu.groupRankScoreBonusText = TemplateBinding::Find<platform::ui::Text>(root, Bind::GroupRankScoreBonusText);
        menu.groupNameText = TemplateBinding::Find<platform::ui::Text>(root, Bind::GroupNameText);
        menu.groupRankText = TemplateBinding::Find<platform::ui::Text>(root, Bind::GroupRankText);
        menu.myRankText = TemplateBinding::Find<platform::ui::Text>(root, Bind::MyRankText);
        menu.myScoreText = TemplateBinding::Find<platform::ui::Text>(root, Bind::MyScoreText);
        menu.myPointText = TemplateBinding::Find<platform::ui::Text>(root, Bind::MyPointText);
        menu.rankingButton = TemplateBinding::OnClick(root, Bind::RankingButton, [self] { self->OnRankingButtonTapped(); });
        menu.raidShopButton = TemplateBinding::OnClick(root, Bind::RaidShopButton, [self] { self->OnRaidShopButtonTapped(); });
        menu.resutlMessagePanel = TemplateBinding::Find(root, Bind::ResutlMessagePanel);
        // Nothing shows before the first answer.
        root->SetActive(false);
    });
}

}

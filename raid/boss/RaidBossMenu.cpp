/*
 * Runs the screen from which a player attacks one raid boss. StartMenu stores the boss id, which
 * OnPrepare uses to request the boss's state into raidBossInfo; once an answer is in, SetUI draws
 * the boss, its model, the attack buttons and, for an individual raid, a countdown. An attack goes
 * through the quest info dialog, a time and stamina check and a quest start request before the
 * battle scene takes over. Request and dialog callbacks that need the screen hold a Ref and look
 * it up again, because they may run after it is gone.
 */
#include "raid/boss/RaidBossMenu.h"

#include "data/DB.h"
#include "data/DBTexts.h"
#include "data/master/EnemyData.h"
#include "data/master/QuestChapterData.h"
#include "data/player/PlayerAPI.h"
#include "data/player/User.h"
#include "data/player/UserInfo.h"
#include "data/player/raid/RaidAPI.h"
#include "data/player/raid/RaidBossInfoResponse.h"
#include "data/player/raid/RaidHelpRequestResponse.h"
#include "foundation/AssetType.h"
#include "foundation/GaugeFraction.h"
#include "foundation/ResourceLoader.h"
#include "foundation/TextFormat.h"
#include "foundation/inhouse/Utils.h"
#include "net/APIResultCode.h"
#include "net/PLResponse.h"
#include "net/QuestStartResponse.h"
#include "platform/assets/ObjectTemplate.h"
#include "platform/assets/TemplateBinding.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "raid/RaidDestinations.h"
#include "raid/boss/RaidQuestInfoDialog.h"
#include "raid/parts/RaidRecoveryStaminaDialog.h"
#include "raid/parts/RaidStaminaPanel.h"
#include "screens/home/HomeMenu.h"
#include "screens/parts/BattleSceneHandOff.h"
#include "screens/parts/MenuDestinations.h"
#include "screens/picturebook/PictureBookModel.h"
#include "ui/MenuAudio.h"
#include "ui/MenuController.h"
#include "ui/MenuLayout.h"
#include "ui/MessageDialog.h"
#include "ui/PartTemplate.h"

namespace Brenmar::Menu {

using platform::assets::TemplateBinding;
using platform::engine::Ref;
using platform::engine::SceneObject;

namespace {

// Null when no user is loaded or the user has no profile. The user keeps ownership, so fetch the
// pointer anew for each use rather than storing it.
Data::UserInfo* Profile()
{
    auto const& user = Data::DB::User();
    return user ? user->UserInfo.get() : nullptr;
}

// A missing profile counts as 0, which keeps the hard attack disabled.
std::int32_t CurrentRaidStamina()
{
    auto const* profile = Profile();
    return profile ? profile->RaidStamina() : 0;
}

// Like SetShown and SetUsable below, skips a ref with nothing behind it, so a template may lack
// the part.
void SetText(Ref<platform::ui::Text> const& text, std::string value)
{
    if (auto* label = text.Get())
        label->SetText(std::move(value));
}

// A SceneObject is switched directly, while a component is switched through the object it sits on.
// The choice is made at compile time because the two types have different interfaces.
template<typename T>
void SetShown(Ref<T> const& part, bool shown)
{
    if (auto* found = part.Get()) {
        if constexpr (std::is_same_v<T, SceneObject>)
            found->SetActive(shown);
        else
            found->Object().SetActive(shown);
    }
}

void SetUsable(Ref<platform::ui::Button> const& button, bool usable)
{
    if (auto* found = button.Get())
        found->SetInteractable(usable);
}

// A message with the default button that a background tap also closes.
void ShowMessage(std::string_view message)
{
    MessageDialog::Open(std::make_shared<MessageDialogData>(std::string(message)));
}

}

// Opens the screen and configures it from the loaded callback. The fields are set before onLoaded
// runs, so the caller's callback already sees the right boss id and category.
void RaidBossMenu::StartMenu(std::int64_t raidBossUniqueId, bool isGroup, std::optional<std::string> backMenu, LoadedCallback onLoaded)
{
    MenuBase::StartMenu(MenuInfo(), MenuTransition::Fade,
        [raidBossUniqueId, isGroup, backMenu = std::move(backMenu), onLoaded = std::move(onLoaded)](MenuBase* menu) {
            if (auto* self = dynamic_cast<RaidBossMenu*>(menu)) {
                self->RaidBossUniqueId = raidBossUniqueId;
                self->IsGroupRaid = isGroup;
                self->backMenuName = backMenu;
                // Provisional, from the caller's flag; OnPrepare sets it again from the category
                // in the server's answer.
                self->screenName = isGroup ? GroupScreenName : IndividualScreenName;
            }
            if (onLoaded)
                onLoaded(menu);
        });
}

// The multiplier equals the BP spent: 3 gives "攻撃力3倍". At 1 or below no hard attack is possible,
// so a dash stands in for the number.
std::string RaidBossMenu::HardAttackRateText(std::int32_t bp) { return "攻撃力" + (bp > 1 ? std::to_string(bp) : std::string("-")) + "倍"; }

// Uses the same threshold as the rate text: 3 gives "消費BP:3", while 1 or 0 gives a dash.
std::string RaidBossMenu::HardAttackBPText(std::int32_t bp) { return "消費BP:" + (bp > 1 ? std::to_string(bp) : std::string("-")); }

void RaidBossMenu::OnLoaded()
{
    screenName = IsGroupRaid ? GroupScreenName : IndividualScreenName;
    // Fully transparent until a model has been placed, when OnModelArrived fades the picture in.
    if (auto* picture = rawImageEnemyModelRenderer.Get()) {
        auto color = picture->GetColor();
        color.a = 0.0f;
        picture->SetColor(color);
    }
}

platform::engine::Routine RaidBossMenu::OnPrepare()
{
    // Shared with the callbacks, which may answer after the screen is gone.
    auto answered = std::make_shared<bool>(false);
    Ref<RaidBossMenu> self(this);
    Data::RaidAPI::RequestRaidBossInfo(
        RaidBossUniqueId,
        [self, answered](Net::PLResponse<Data::RaidBossInfoResponse> const& response) {
            *answered = true;
            auto* menu = self.Get();
            if (!menu)
                return;
            // The answer may carry no data; SetUI then hides the contents.
            menu->raidBossInfo = response.Data();
            // The answer decides the name here, whatever flag StartMenu was given. IsGroupRaid
            // itself is not changed.
            if (menu->raidBossInfo)
                menu->screenName = menu->raidBossInfo->Category() == Data::RaidCategory::Group ? GroupScreenName : IndividualScreenName;
        },
        // The standard error dialog reports it; the screen stays unfilled.
        [answered](Net::PLResponse<Data::RaidBossInfoResponse> const&) {
            *answered = true;
            return false;
        });
    // Both callbacks set the flag, so a failed request also ends the wait and SetUI still runs.
    auto wait = platform::engine::WaitUntilCondition([answered] { return *answered; });
    co_await wait;
    SetUI();
}

// Requests the boss again instead of redrawing the held info, since HP and status can have changed
// during the battle.
platform::engine::Routine RaidBossMenu::OnAfterBattlePrepare(UnloadBattleParam const&)
{
    return OnPrepare();
}

void RaidBossMenu::SetUI()
{
    // Without info nothing below can be drawn, and a countdown left from an earlier draw must not
    // go on updating hidden parts.
    if (!raidBossInfo) {
        SetShown(goBossContents, false);
        StopCountDown();
        return;
    }
    SetShown(goBossContents, true);
    Ref<RaidBossMenu> self(this);
    // The attack buttons depend on the raid stamina, so the panel gets a callback that works them
    // out again.
    if (auto* panel = raidStaminaPanelController.Get()) {
        panel->Setup([self] {
            if (auto* menu = self.Get())
                menu->SetAttackButton();
        });
    }
    SetText(bossNameText, raidBossInfo->BossName());
    SetBossHp();
    bool const inCombat = raidBossInfo->BossStatus() == Data::RaidBossStatus::InCombat;
    SetShown(goEnemyModelRoot, inCombat);
    auto const position = raidBossInfo->RaidBossRawImagePosition();
    SetEnemyModel(raidBossInfo->RaidBossEnemyData(), position[0], position[1]);
    SetAttackButton();
    if (raidBossInfo->Category() == Data::RaidCategory::Group)
        SetGroupRaid();
    else
        SetIndividualRaid();
}

// Needs raidBossInfo to be set; SetUI checks it before calling. With 1200 of 5000 HP the text
// reads "1200/5000", and the slider gets the matching fraction without notifying its listeners.
void RaidBossMenu::SetBossHp()
{
    SetText(bossHpText, std::to_string(raidBossInfo->RaidBossHp()) + "/" + std::to_string(raidBossInfo->RaidBossMaxHp()));
    // No maximum reads as an empty gauge: a full one would promise HP the boss does not have.
    if (auto* slider = bossHpSlider.Get())
        slider->SetValueWithoutNotify(GaugeFraction::Rounded(static_cast<float>(raidBossInfo->RaidBossHp()), static_cast<float>(raidBossInfo->RaidBossMaxHp())));
}

// Hides the placed copy before destroying it. Clearing the ref makes another call do nothing until
// a new model is placed.
void RaidBossMenu::DestroyModel()
{
    if (auto* model = m_model.Get()) {
        model->SetActive(false);
        GetEngine().Destroy(*model);
    }
    m_model = {};
}

// Moves and blanks the picture, removes the old model and requests the new one. The model arrives
// later in OnModelArrived, which compares the load number taken here with the newest one.
void RaidBossMenu::SetEnemyModel(std::shared_ptr<Data::EnemyData> enemy, float x, float y)
{
    auto* picture = rawImageEnemyModelRenderer.Get();
    if (picture) {
        if (auto* rect = picture->Object().GetComponent<platform::ui::RectTransform>())
            rect->SetAnchoredPosition({ x, y });
        auto color = picture->GetColor();
        color.a = 0.0f;
        picture->SetColor(color);
    }
    // Every call outdates the loads still on their way.
    auto const load = ++m_modelLoad;
    // The load number has already gone up, so a model still loading for the previous enemy is
    // refused when it arrives.
    if (!enemy) {
        DestroyModel();
        return;
    }
    auto const assetId = enemy->ModelAssetId();
    // The same model again: the picture fades back while its copy is replaced.
    if (picture && loadModelAssetId == assetId)
        platform::tween::UiTweens::DOFade(*picture, 1.0f, ModelFadeSeconds);
    DestroyModel();
    // The load number and asset id travel with the request, because the members may describe a
    // newer call by the time it is answered.
    Ref<RaidBossMenu> self(this);
    // Owned by the screen: a model that comes after it closed is dropped.
    ResourceLoader::GetAssetAsync<platform::assets::ObjectTemplate>(AssetType::Model, assetId, OwnerRef(this),
        [self, load, assetId](std::shared_ptr<platform::assets::ObjectTemplate const> model) {
            if (auto* menu = self.Get())
                menu->OnModelArrived(load, assetId, std::move(model));
        });
}

// Places a loaded model unless a newer request has replaced it. If SetEnemyModel ran twice, giving
// loads 1 and 2, an answer to load 1 is dropped whether it comes before or after load 2, so an old
// boss cannot cover the current one.
void RaidBossMenu::OnModelArrived(std::uint64_t load, std::string assetId, std::shared_ptr<platform::assets::ObjectTemplate const> model)
{
    if (load != m_modelLoad)
        return;
    auto* root = goEnemyModelRoot.Get();
    if (!model || !root) {
        platform::Log::Warning("RaidBossMenu: no model '" + assetId + "'; the picture stays empty");
        return;
    }
    // Remembered so that SetEnemyModel can start the fade at once when the same model is asked for
    // again.
    loadModelAssetId = assetId;
    auto* made = PictureBookModel::Place(GetEngine(), *model, *root, "RaidBossMenu", assetId);
    if (!made)
        return;
    // Held so that DestroyModel can remove this copy before the next one is placed.
    m_model = made;
    if (auto* picture = rawImageEnemyModelRenderer.Get())
        platform::tween::UiTweens::DOFade(*picture, 1.0f, ModelFadeSeconds);
}

// Sets the attack buttons from stamina and boss state. With 3 BP in combat both attacks are
// usable; with 1 BP only the normal one is, and the deactive button appears. The normal attack
// stays usable even at 0 BP, because the shortage is dealt with after the quest info dialog is
// confirmed.
void RaidBossMenu::SetAttackButton()
{
    auto const bp = CurrentRaidStamina();
    SetText(hardAttackRateText, HardAttackRateText(bp));
    SetText(hardAttackBPText, HardAttackBPText(bp));
    if (raidBossInfo && raidBossInfo->BossStatus() == Data::RaidBossStatus::InCombat) {
        // Only an individual boss can be blocked by its escape time; a group boss ignores it.
        bool const blocked = raidBossInfo->Category() == Data::RaidCategory::Individual && raidBossInfo->RaidBossEscapeRemainSeconds() <= 0;
        SetUsable(normalAttackButton, !blocked);
        SetUsable(hardAttackButton, bp > 1 && !blocked);
        // Shown only when stamina is all that prevents the hard attack, since tapping it opens the
        // recovery dialog.
        SetShown(hardAttackDeactiveButton, !blocked && bp < 2);
        return;
    }
    // No info, or a boss no longer in combat, allows neither attack and offers no recovery.
    SetUsable(normalAttackButton, false);
    SetUsable(hardAttackButton, false);
    SetShown(hardAttackDeactiveButton, false);
}

// Shows the defeat bonus and clears what belongs to individual raids. A bonus of 20 reads "+20%";
// at 0 or below the panel is hidden.
void RaidBossMenu::SetGroupRaid()
{
    auto const bonus = raidBossInfo->GetGroupBossDefeatScoreBonus();
    SetShown(getGroupBossDefeatScoreBonusPanel, bonus > 0);
    SetText(getGroupBossDefeatScoreBonusText, Format("+{0}%", bonus));
    SetShown(individualRaidEscapePanel, false);
    HideHelpButtons();
    // SetUI can run more than once, so a countdown may still be active from an earlier draw.
    StopCountDown();
}

void RaidBossMenu::SetIndividualRaid()
{
    SetShown(getGroupBossDefeatScoreBonusPanel, false);
    auto const remain = raidBossInfo->RaidBossEscapeRemainSeconds();
    // Drawn once right away, because the routine below waits a full interval before its first
    // update.
    SetIndividualRaidCountDown(remain);
    // Stopped before a new one starts, so that two countdowns never run side by side after a
    // redraw.
    StopCountDown();
    // A finished or expired raid has been drawn above and needs no ticking.
    if (remain <= 0 || raidBossInfo->BossStatus() != Data::RaidBossStatus::InCombat)
        return;
    // The screen is passed as a parameter instead of captured. A coroutine copies its parameters
    // into its own frame, but captures live in the lambda object, which is a temporary here and
    // would be gone by the first resume.
    m_countDown = StartRoutine([](RaidBossMenu* self) -> platform::engine::Routine {
        while (true) {
            co_await platform::engine::WaitSeconds(CountDownSeconds);
            // Read again after each wait, since OnPrepare may have replaced the info or its
            // category in the meantime.
            auto const& info = self->raidBossInfo;
            if (!info || info->Category() != Data::RaidCategory::Individual)
                co_return;
            // Asked from the info on each tick rather than counted down here, so late ticks add no
            // error of their own.
            auto const seconds = info->RaidBossEscapeRemainSeconds();
            self->SetIndividualRaidCountDown(seconds);
            // Checked after drawing, so the last tick still hides the panel and disables the
            // attacks.
            if (seconds <= 0)
                co_return;
        }
    }(this));
}

void RaidBossMenu::StopCountDown()
{
    StopRoutine(m_countDown);
    m_countDown = {};
}

// Draws one countdown step. While time remains it leaves the attack buttons as SetAttackButton set
// them. Once time is up or combat has ended, it switches them off itself, because the countdown
// does not call SetAttackButton.
void RaidBossMenu::SetIndividualRaidCountDown(std::int32_t remainSeconds)
{
    if (remainSeconds > 0 && raidBossInfo && raidBossInfo->BossStatus() == Data::RaidBossStatus::InCombat) {
        SetShown(individualRaidEscapePanel, true);
        SetText(individualRaidEscapeText, Pellorin::Utils::GetSecondText(remainSeconds));
    } else {
        SetShown(individualRaidEscapePanel, false);
        SetUsable(normalAttackButton, false);
        SetUsable(hardAttackButton, false);
        SetShown(hardAttackDeactiveButton, false);
    }
    // Needed in both cases: the help button has its own time rule and must follow every tick.
    SetRaidHelpButton(remainSeconds);
}

// Tells whether this player may ask for help at all: an individual boss in combat, no request made
// yet, and the player is its owner. The time limit is a separate check, so callers can tell "not
// allowed" from "too late".
bool RaidBossMenu::ValidationHelpRequest() const
{
    if (!raidBossInfo || raidBossInfo->BossStatus() != Data::RaidBossStatus::InCombat || raidBossInfo->Category() != Data::RaidCategory::Individual
        || raidBossInfo->IsHelpRequest())
        return false;
    auto const& owner = raidBossInfo->OwnerPlayerInfo();
    // Here self is the player's id, not a screen ref. Without an id the comparison is skipped and
    // the answer is no.
    auto const self = Data::PlayerAPI::PlayerId();
    return owner && self && owner->PlayerId() == *self;
}

// Combines the two help checks. Not allowed hides both buttons; allowed and in time shows a usable
// help button; allowed but too late disables it and shows the deactive button, whose tap explains
// the limit.
void RaidBossMenu::SetRaidHelpButton(std::int32_t remainSeconds)
{
    bool const allowed = ValidationHelpRequest();
    bool const inTime = ValidationHelpRequestTime(remainSeconds);
    SetShown(individualRaidHelpButton, allowed);
    SetUsable(individualRaidHelpButton, inTime);
    SetShown(individualRaidHelpDeactiveButton, allowed && !inTime);
}

void RaidBossMenu::HideHelpButtons()
{
    SetShown(individualRaidHelpButton, false);
    SetUsable(individualRaidHelpButton, false);
    SetShown(individualRaidHelpDeactiveButton, false);
}

// Checks the conditions again at the tap, because the buttons were last updated on a countdown
// tick and the time may have run out since.
void RaidBossMenu::OnRequestRaidHelpRequest()
{
    bool const allowed = ValidationHelpRequest();
    if (!allowed || !raidBossInfo || !ValidationHelpRequestTime(raidBossInfo->RaidBossEscapeRemainSeconds())) {
        // If allowed is true here, only the time check failed, so the deactive button is shown.
        // Otherwise both buttons disappear.
        SetShown(individualRaidHelpButton, allowed);
        SetUsable(individualRaidHelpButton, false);
        SetShown(individualRaidHelpDeactiveButton, allowed);
        return;
    }
    MenuAudio::Tap();
    Ref<RaidBossMenu> self(this);
    Data::RaidAPI::RequestRaidHelpRequest(
        RaidBossUniqueId,
        [self](Net::PLResponse<Data::RaidHelpRequestResponse> const&) {
            auto* menu = self.Get();
            if (!menu)
                return;
            // Done before the message opens, because the countdown goes on behind it and
            // ValidationHelpRequest reads IsHelpRequest from this info.
            if (menu->raidBossInfo)
                menu->raidBossInfo->HelpRequestCompleted();
            MessageDialog::Open(std::make_shared<MessageDialogData>(std::string(Data::DB::STR_RAID_HELPREQUEST_COMPLETE)), false, {}, {},
                [self](MessageDialog*) {
                    if (auto* again = self.Get())
                        again->HideHelpButtons();
                });
        },
        [self](Net::PLResponse<Data::RaidHelpRequestResponse> const& response) {
            // True means a raid dialog has dealt with the error. A closed screen returns false, as
            // does a defeated boss, since defeat is not included for this request.
            auto* menu = self.Get();
            return menu && menu->ShowRaidResultDialog(static_cast<std::int32_t>(response.ResponseErrorCode()), false);
        });
}

void RaidBossMenu::OnRaidHelpDeactiveButtonTapped()
{
    MenuAudio::Tap();
    ShowMessage(Data::DB::STR_RAID_HELPREQUEST_LIMITOVER);
}

// Turns a raid error code into its dialog and returns whether it did so; false leaves the error to
// the caller's normal handling. The end of the raid period leads home, while an escaped or
// defeated boss offers its detail screen or the way back. Defeat counts only with defeatIncluded,
// which the quest start sets and the help request does not.
bool RaidBossMenu::ShowRaidResultDialog(std::int32_t resultCode, bool defeatIncluded)
{
    switch (static_cast<Net::APIResultCode>(resultCode)) {
    case Net::APIResultCode::OutsideRaidSubjugationPeriod:
        ShowBackHomeMenuDialog(std::string(Data::DB::STR_RAID_OUTSIDE_SUBJUGATION_PERIOD));
        return true;
    case Net::APIResultCode::RaidBossEscaped:
        ShowDisableRaidBossDialog(std::string(Data::DB::STR_RAID_BOSS_ESCAPE));
        return true;
    case Net::APIResultCode::RaidBossSubdue:
        if (!defeatIncluded)
            return false;
        ShowDisableRaidBossDialog(std::string(IsGroupRaid ? Data::DB::STR_RAID_BOSS_SUBJUGATION_GROUP : Data::DB::STR_RAID_BOSS_SUBJUGATION_INDIVIDUAL));
        return true;
    default:
        return false;
    }
}

// A pending rank-up dialog goes first, and the boss check waits for its callback, so that the two
// do not open over each other.
void RaidBossMenu::OnEnterEnd()
{
    auto* profile = Profile();
    Ref<RaidBossMenu> self(this);
    if (profile && profile->CanOpenRankUpDialog()) {
        profile->OnOpenRankUpResultDialog([self] {
            if (auto* menu = self.Get())
                menu->CheckRaidBossStatus();
        });
        return;
    }
    CheckRaidBossStatus();
}

// Reacts to the boss's state once the screen has been entered. A defeated or escaped boss gets its
// dialog; otherwise a quest info dialog that was left for a unit or enemy screen is opened again.
void RaidBossMenu::CheckRaidBossStatus()
{
    if (!raidBossInfo)
        return;
    auto const status = raidBossInfo->BossStatus();
    // Also undoes OnLeaveStart, which hides the model root.
    SetShown(goEnemyModelRoot, status == Data::RaidBossStatus::InCombat);
    if (status == Data::RaidBossStatus::Defeat) {
        ShowDisableRaidBossDialog(std::string(IsGroupRaid ? Data::DB::STR_RAID_BOSS_SUBJUGATION_GROUP : Data::DB::STR_RAID_BOSS_SUBJUGATION_INDIVIDUAL));
    } else if (status == Data::RaidBossStatus::Escape) {
        ShowDisableRaidBossDialog(std::string(Data::DB::STR_RAID_BOSS_ESCAPE));
    } else if (IsRaidQuestInfoDialog) {
        // Cleared before the dialog opens, so that one detour reopens it only once.
        IsRaidQuestInfoDialog = false;
        // Brings back the cost chosen before the detour, with 1 as the least an attack can use.
        ShowRaidQuestInfoDialog(std::max(1, useRaidStamina));
    }
}

void RaidBossMenu::OnLeaveStart()
{
    SetShown(goEnemyModelRoot, false);
}

// Offers two ways on from a boss that can no longer be fought: confirming opens its detail screen,
// cancelling returns to the previous menu.
void RaidBossMenu::ShowDisableRaidBossDialog(std::string message)
{
    Ref<RaidBossMenu> self(this);
    MessageDialog::Open(std::make_shared<MessageDialogData>(std::move(message), std::nullopt, true, DetailButtonLabel, BackButtonLabel, false), false,
        {}, {}, [self](MessageDialog* dialog) {
            auto* menu = self.Get();
            if (!menu)
                return;
            if (!dialog->IsCanceled()) {
                // The pointer form of the cast gives null when the current destinations do not
                // support raids, and then nothing is opened.
                if (auto* raid = dynamic_cast<RaidDestinations*>(&MenuDestinations::Current()))
                    raid->OpenRaidBossDetailMenu(menu->RaidBossUniqueId, std::string("RaidMainMenu"));
                return;
            }
            if (auto* controller = MenuController::Instance())
                controller->BackMenu(menu->backMenuName.value_or(std::string()), MenuTransition::Fade);
        });
}

// Has a single button, and the callback does not ask how the dialog was closed: closing it leads
// home.
void RaidBossMenu::ShowBackHomeMenuDialog(std::string message)
{
    MessageDialog::Open(std::make_shared<MessageDialogData>(std::move(message), std::nullopt, false, BackHomeButtonLabel, std::nullopt, false), false,
        {}, {}, [](MessageDialog*) { HomeMenu::StartMenu(MenuTransition::Fade); });
}

// A normal attack costs 1 raid stamina.
void RaidBossMenu::OnNormalAttackButtonTapped()
{
    MenuAudio::Tap();
    ShowRaidQuestInfoDialog(1);
}

// A hard attack spends all the raid stamina held at the moment of the tap, the same amount
// SetAttackButton shows as cost and rate.
void RaidBossMenu::OnHardAttackButtonTapped()
{
    MenuAudio::Tap();
    ShowRaidQuestInfoDialog(CurrentRaidStamina());
}

// Opens stamina recovery. Unless it was cancelled, both the panel and the attack buttons are
// refreshed, since both show the amount that has just changed.
void RaidBossMenu::OnHardAttackDeactiveButtonTapped()
{
    MenuAudio::Tap();
    Ref<RaidBossMenu> self(this);
    RaidRecoveryStaminaDialog::OpenDialog([self](RaidRecoveryStaminaDialog* dialog) {
        auto* menu = self.Get();
        if (!menu || dialog->IsCanceled())
            return;
        if (auto* panel = menu->raidStaminaPanelController.Get())
            panel->UpdateUI();
        menu->SetAttackButton();
    });
}

void RaidBossMenu::OnRaidBossDetailButtonTapped()
{
    MenuAudio::Tap();
    if (auto* raid = dynamic_cast<RaidDestinations*>(&MenuDestinations::Current()))
        raid->OpenRaidBossDetailMenu(RaidBossUniqueId, std::nullopt);
}

// Opens the confirmation for an attack with the given stamina and acts on how it closes. It may
// lead to the quest start, to stamina recovery and back here, or to a unit or enemy screen, from
// which CheckRaidBossStatus reopens it.
void RaidBossMenu::ShowRaidQuestInfoDialog(std::int32_t raidStamina)
{
    if (!raidBossInfo)
        return;
    auto chapter = raidBossInfo->RaidBossChapterData();
    if (!chapter) {
        platform::Log::Warning("RaidBossMenu: boss " + std::to_string(RaidBossUniqueId) + " names chapter " + std::to_string(raidBossInfo->RaidBossChapterId())
            + " that the masters lack; no quest can start");
        return;
    }
    Ref<RaidBossMenu> self(this);
    // The dialog data receives plain pointers. Capturing chapter in the callback keeps the chapter
    // alive for as long as the callback exists, while raidBossInfo stays owned by the screen.
    RaidQuestInfoDialog::Open(std::make_shared<RaidQuestInfoDialogData>(raidStamina, chapter.get(), raidBossInfo.get()), false, {}, {},
        [self, chapter, raidStamina](RaidQuestInfoDialog* dialog) {
            auto* menu = self.Get();
            if (!menu)
                return;
            if (!dialog->IsCanceled()) {
                menu->IsRaidQuestInfoDialog = false;
                // Checked after confirming, because the period may have ended while the dialog was
                // open.
                if (!chapter->IsInTimeLimit()) {
                    ShowMessage(Data::DB::STR_QUEST_ISINTIMELIMIT);
                    return;
                }
                auto const& user = Data::DB::User();
                // After a recovery the same confirmation opens again with the same cost, and
                // confirming it repeats this check. With a cost of 3 and only 2 left, the player
                // recovers, confirms again and passes once 3 are available.
                if (!user || !user->HasRaidStamina(raidStamina)) {
                    RaidRecoveryStaminaDialog::OpenDialog([self, raidStamina](RaidRecoveryStaminaDialog* recovery) {
                        auto* again = self.Get();
                        if (!again || recovery->IsCanceled())
                            return;
                        if (auto* panel = again->raidStaminaPanelController.Get())
                            panel->UpdateUI();
                        again->SetAttackButton();
                        again->ShowRaidQuestInfoDialog(raidStamina);
                    });
                    return;
                }
                menu->OnQuestStartRequest(chapter, raidStamina);
            } else if (dialog->HasSelectUnitInfo()) {
                // A chosen unit or enemy closes the dialog as cancelled but is a detour, not a
                // refusal. The cost and the flag are kept so that the dialog can come back on
                // return.
                menu->useRaidStamina = raidStamina;
                menu->IsRaidQuestInfoDialog = true;
                MenuDestinations::Current().OpenUnitInfoMenu(dialog->SelectUnitInfo);
            } else if (dialog->HasSelectEnemyData()) {
                menu->useRaidStamina = raidStamina;
                menu->IsRaidQuestInfoDialog = true;
                MenuDestinations::Current().OpenEnemyInfoMenu(dialog->SelectEnemyData, 0);
            } else {
                // A plain cancel; nothing should reopen later.
                menu->IsRaidQuestInfoDialog = false;
            }
        });
}

// Asks the server to start the quest and hands its answer to the battle scene. The success
// callback holds the chapter and cost but no screen ref, so the battle starts even if this screen
// has closed meanwhile.
void RaidBossMenu::OnQuestStartRequest(std::shared_ptr<Data::QuestChapterData> chapter, std::int32_t raidStamina)
{
    if (!chapter)
        return;
    if (!chapter->IsInTimeLimit()) {
        ShowMessage(Data::DB::STR_QUEST_ISINTIMELIMIT);
        return;
    }
    Ref<RaidBossMenu> self(this);
    Data::PlayerAPI::RequestQuestStart(
        chapter->ChapterId(), RaidBossUniqueId, raidStamina,
        [chapter, raidStamina](Net::PLResponse<Net::QuestStartResponse> const& response) {
            auto const& answer = response.Data();
            // Without its transaction id the battle's end could never be sent.
            if (!answer || answer->QuestTransactionId().empty()) {
                platform::Log::Error("RaidBossMenu: the quest start of chapter " + std::to_string(chapter->ChapterId())
                    + " came back without a transaction id; no battle is started");
                ShowMessage("通信エラーが発生しました");
                return;
            }
            // Written before the hand-off, which receives the answer as const.
            answer->SetUseStamina(raidStamina);
            BattleSceneHandOff::StartBattleScene(chapter, std::shared_ptr<Net::QuestStartResponse const>(answer), false, true);
        },
        [self](Net::PLResponse<Net::QuestStartResponse> const& response) {
            auto* menu = self.Get();
            // Defeat is included here: a boss that was beaten before the attack began gets the
            // dialog with the ways on.
            return menu && menu->ShowRaidResultDialog(static_cast<std::int32_t>(response.ResponseErrorCode()), true);
        });
}


// Registers the builder for this screen's scene. It creates the menu, instantiates the template
// under its contents and stores the parts as refs for the methods above.
void RaidBossMenu::RegisterScene(platform::engine::Engine& engine)
{
    engine.RegisterScene(ClassName, [](platform::engine::Engine& e, platform::engine::Scene&) {
        MenuLayout::Parts parts;
        auto& menu = MenuLayout::Build<RaidBossMenu>(e, parts);
        auto* root = PartTemplate::Instantiate(e, TemplatePath, parts.contents);
        // The menu already exists at this point; its refs just stay empty.
        if (!root)
            return;
        menu.goBossContents = TemplateBinding::Find(root, Bind::Contents);
        menu.goEnemyModelRoot = TemplateBinding::Find(root, Bind::EnemyModelRoot);
        menu.rawImageEnemyModelRenderer = TemplateBinding::Find<platform::ui::RawImage>(root, Bind::EnemyModelRenderer);
        menu.bossNameText = TemplateBinding::Find<platform::ui::Text>(root, Bind::BossNameText);
        menu.bossHpText = TemplateBinding::Find<platform::ui::Text>(root, Bind::BossHpText);
        menu.bossHpSlider = TemplateBinding::Find<platform::ui::Slider>(root, Bind::BossHpSlider);
        menu.getGroupBossDefeatScoreBonusPanel = TemplateBinding::Find(root, Bind::GroupBonusPanel);
        menu.getGroupBossDefeatScoreBonusText = TemplateBinding::Find<platform::ui::Text>(root, Bind::GroupBonusText);
        menu.individualRaidEscapePanel = TemplateBinding::Find(root, Bind::EscapePanel);
        menu.individualRaidEscapeText = TemplateBinding::Find<platform::ui::Text>(root, Bind::EscapeText);
        menu.hardAttackRateText = TemplateBinding::Find<platform::ui::Text>(root, Bind::HardAttackRateText);
        menu.hardAttackBPText = TemplateBinding::Find<platform::ui::Text>(root, Bind::HardAttackBPText);
        // The stamina panel is created in code under its placeholder. Without one the ref stays
        // empty, and the methods that use the panel skip it.
        if (auto* staminaRoot = TemplateBinding::Find(root, Bind::StaminaRoot))
            menu.raidStaminaPanelController = RaidStaminaPanel::Create(e, *staminaRoot);
        Ref<RaidBossMenu> self(&menu);
        // Connects a path to a tap method and returns the button for its ref. The inner lambda
        // copies self and tapped, because it outlives this scope, and looks the screen up again on
        // every tap.
        auto const bind = [&](std::string_view path, void (RaidBossMenu::*tapped)()) {
            return TemplateBinding::OnClick(root, path, [self, tapped] {
                if (auto* found = self.Get())
                    (found->*tapped)();
            });
        };
        menu.normalAttackButton = bind(Bind::NormalAttackButton, &RaidBossMenu::OnNormalAttackButtonTapped);
        menu.hardAttackButton = bind(Bind::HardAttackButton, &RaidBossMenu::OnHardAttackButtonTapped);
        menu.hardAttackDeactiveButton = bind(Bind::HardAttackDeactiveButton, &RaidBossMenu::OnHardAttackDeactiveButtonTapped);
        menu.raidBossDetailButton = bind(Bind::BossDetailButton, &RaidBossMenu::OnRaidBossDetailButtonTapped);
        menu.individualRaidHelpButton = bind(Bind::HelpButton, &RaidBossMenu::OnRequestRaidHelpRequest);
        menu.individualRaidHelpDeactiveButton = bind(Bind::HelpDeactiveButton, &RaidBossMenu::OnRaidHelpDeactiveButtonTapped);
    });
}

}

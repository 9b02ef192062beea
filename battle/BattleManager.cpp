/*
 * Runs one battle from the hand-over of a quest to the hand-back of its result. Load keeps the
 * quest and starts loading its assets, Setup prepares the scene, and then StartSection and
 * OnSectionCompleted alternate, with a dice roll between sections, until EndQuest closes the
 * battle. From there the path is result effect, quest log to the server, answer merged into the
 * user's data, result dialogs, UnloadBattleScene. BattleState and isQuestEnded decide what may
 * still happen, so callbacks that arrive late check them before acting. Most callbacks hold a Ref
 * to the manager because it may be destroyed before they run, and the static functions go through
 * Instance() and fall back to an empty answer or do nothing without it.
 */
#include "battle/BattleManager.h"

#include "battle/BattleResource.h"
#include "battle/BattleStateSource.h"
#include "battle/BattleTimer.h"
#include "battle/BattleVfx.h"
#include "battle/BossController.h"
#include "battle/EnemyController.h"
#include "data/DB.h"
#include "data/DBTexts.h"
#include "data/master/QuestChapterData.h"
#include "data/master/QuestSectionData.h"
#include "data/master/UnitRankData.h"
#include "data/player/ChapterResult.h"
#include "data/player/ItemInfo.h"
#include "data/player/MissionListInfo.h"
#include "data/player/PlayerAPI.h"
#include "data/player/QuestChapterInfo.h"
#include "data/player/QuestEndResponse.h"
#include "data/player/User.h"
#include "data/player/UserInfo.h"
#include "data/player/WardaneInfo.h"
#include "foundation/AnimatorExtensions.h"
#include "foundation/BRUtils.h"
#include "foundation/ResourceLoader.h"
#include "foundation/StringExtensions.h"
#include "foundation/TextFormat.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/inhouse/KeepToFadeInOut.h"
#include "foundation/inhouse/Utils.h"
#include "net/ApiResultErrorController.h"
#include "net/ErrorDialogHost.h"
#include "net/QuestStartResponse.h"
#include "platform/anim/Animator.h"
#include "platform/assets/ObjectTemplate.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameService.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/Camera.h"
#include "platform/ui/SceneInputSwitch.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "screens/parts/BattleSceneHandOff.h"
#include "screens/result/BattleRaidResultDialog.h"
#include "screens/result/BattleResultDialog.h"
#include "screens/result/BattleScoreResultDialog.h"
#include "ui/MenuController.h"
#include "ui/MessageDialog.h"
#include "ui/WebViewDialog.h"

#include <algorithm>
#include <cmath>

namespace Brenmar::Battle {

using platform::engine::Ref;
using platform::engine::Vector3;

namespace {

// Appends the item unless it is null or already listed, so registering twice still leaves one
// entry and one removal is enough.
template<typename T>
void AddOnce(std::vector<T*>& list, T* item)
{
    if (item && std::find(list.begin(), list.end(), item) == list.end())
        list.push_back(item);
}

// Takes the item out and keeps the order of the rest; an item that is not listed changes nothing.
// Pointers are only compared, so the item itself is not read.
template<typename T>
void RemoveIfPresent(std::vector<T*>& list, T* item)
{
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

// The conditions' timers ask whether the battle is in play while a battle
// scene lives, every frame each: the source holds the manager that installed
// it (it is removed in the manager's destruction step) and the pause flags.
class ManagerStateSource final : public BattleStateSource {
public:
    ManagerStateSource(BattleManager const& manager, BattleTimer::Flags const& flags)
        : m_manager(manager)
        , m_flags(flags)
    {
    }
    bool IsStateInBattle() const override { return m_manager.BattleState == Battle::BattleState::InBattle && !m_flags.IsPause; }

private:
    // Both are references, so the source must be taken out of the services before the manager
    // goes; OnDestroy does that.
    BattleManager const& m_manager;
    BattleTimer::Flags const& m_flags;
};

// Gives the end type's number as text for the log, not a name.
std::string EndTypeName(Net::QuestEndType type)
{
    return std::to_string(static_cast<std::int32_t>(type));
}

}

// --- Entry

bool BattleManager::LoadScene(std::shared_ptr<Data::QuestChapterData> chapterData, std::string transactionId,
    std::shared_ptr<Net::QuestStartResponse const> questStartRes, bool isAutoBattle)
{
    // False means that there was no manager to take the quest. A missing chapter still returns
    // true: Load logs it and Setup later closes the quest as a retire.
    auto* self = Instance();
    if (!self) {
        platform::Log::Error("BattleManager: no battle scene to take the quest");
        return false;
    }
    self->Load(std::move(chapterData), std::move(transactionId), std::move(questStartRes), isAutoBattle);
    return true;
}

// Takes the quest over, builds the log and the party, places the background and starts the asset
// loading. Setup runs from the loading callback, so nothing here may rely on what Setup fills in.
void BattleManager::Load(std::shared_ptr<Data::QuestChapterData> chapter, std::string transactionId,
    std::shared_ptr<Net::QuestStartResponse const> startRes, bool autoBattle)
{
    // The pause flags belong to the game: a battle starts unpaused whatever the last one left.
    BattleTimer::Reset();
    EnemyController::ResetBattleStatics();
    chapterData = std::move(chapter);
    // Without a chapter the list is empty, which is the case Setup turns into a retire.
    sectionDatas = chapterData ? chapterData->GetQuestSectionDatas() : std::vector<std::shared_ptr<Data::QuestSectionData>> {};
    questStartRes = std::move(startRes);
    isAutoBattle = autoBattle;

    auto const playerId = Data::PlayerAPI::PlayerId();
    if (!playerId)
        platform::Log::Error("BattleManager: no login record; the quest log names no player");
    // The log must exist before play starts, since QuestLog() hands out a pointer to it. The
    // transaction id is moved into it here and is not available afterwards. A missing player or
    // chapter is written as 0.
    questLog.emplace(playerId.value_or(0), chapterData ? chapterData->chapter_id : 0, std::move(transactionId));

    if (chapterData) {
        // A missing model or root costs only the scenery: each case logs a warning and the loading
        // goes on.
        auto background = ResourceLoader::GetAsset<platform::assets::ObjectTemplate>(AssetType::Model, chapterData->bg_asset_id);
        if (!background)
            platform::Log::Warning("BattleManager: no background model '" + chapterData->bg_asset_id + "'; the field stays empty");
        else if (!goBgRoot)
            platform::Log::Warning("BattleManager: no background root; the background is not placed");
        else
            background->Instantiate(GetEngine(), goBgRoot.Get());
    } else {
        platform::Log::Error("BattleManager: no chapter was handed over");
    }

    auto const& user = Data::DB::User();
    battlePartyInfos.clear();
    if (user) {
        auto ranks = user->GetCurrentDeckUnitRankDatas();
        // The ids are gathered in a pass of their own because Make receives the ids of the whole
        // party with each member. For ranks A, none, B both passes skip the gap: unitIds holds two
        // ids, and A and B are each built with both of them.
        std::vector<std::int32_t> unitIds;
        for (auto const& rank : ranks) {
            if (rank)
                unitIds.push_back(rank->unit_id);
        }
        for (auto const& rank : ranks) {
            if (rank)
                battlePartyInfos.push_back(BattlePartyInfo::Make(rank, unitIds));
            else
                platform::Log::Warning("BattleManager: a deck member has no rank record; left out of the party");
        }
    }
    // Stays null when the user or the hero's record is missing, and is passed on to the resource
    // loading like that.
    auto heroSkill = user && user->WardaneInfo ? user->WardaneInfo->GetSkillData() : nullptr;

    if (!BattleVfx::Instance())
        platform::Log::Warning("BattleManager: no effect maker in the battle scene; the effect pools stay empty");
    Ref<BattleManager> self(this);
    auto onLoaded = [self] {
        if (self)
            self->Setup();
    };
    // Calling onLoaded directly keeps the battle going: without this call Setup would never run
    // and the quest would stay open.
    if (!BattleResource::Instance()) {
        platform::Log::Error("BattleManager: no resource holder in the battle scene; the battle starts without its assets");
        onLoaded();
        return;
    }
    BattleResource::OnLoadeResouces(chapterData, battlePartyInfos, heroSkill, onLoaded);
}

// --- Set-up

void BattleManager::Setup()
{
    // Level, rank and experience are copied now because OnQuestEndAnswer merges the server's
    // profile into this same user. The result dialog needs the values from before the battle.
    auto const& user = Data::DB::User();
    auto const* info = user ? user->UserInfo.get() : nullptr;
    beforeUserInfo = info ? BeforeUserInfo { info->Level(), info->Rank(), info->TotalExp() } : BeforeUserInfo {};
    if (auto* camera = mainCamera.Get()) {
        // The parent of the camera is what shakes, so its resting position is kept here for
        // OnShakeFieldCamera to return to.
        if (auto* root = camera->Object().Parent())
            mainCameraRootPosition = root->GetTransform().LocalPosition();
        mainCameraAnimator = camera->Object().GetComponent<platform::anim::Animator>();
    }
    battleScore->Setup();
    if (diceRollInfoPanel)
        diceRollInfoPanel->Setup();
    hero->SetupWardaneIcon();
    SetupAutoBattleToggle();

    // Without a start response these fields keep the values they had.
    if (questStartRes) {
        staminaBonus = questStartRes->UseStamina();
        limitTime = questStartRes->BattleLimmitTime();
        remainHp = questStartRes->RaidBossHp();
        // A limit of 0 means no limit: the time display is hidden below and OnFrame leaves the
        // clock alone. A limit of -5 is therefore treated like 0 and does not end the battle at
        // once.
        if (limitTime < 0) {
            platform::Log::Warning("BattleManager: a negative time limit (" + std::to_string(limitTime) + " s) reads as none");
            limitTime = 0;
        }
    }
    if (auto* timeCount = goTimeCount.Get())
        timeCount->SetActive(limitTime > 0);

    // Needs the party that Load built.
    CreateUnitIcons();
    CheckPartyAbility();
    CheckChapterSkill();

    // Has to be caught before StartSection, so that the player sees the field fade in the usual
    // way and the quest is still reported to the server.
    if (sectionDatas.empty()) {
        // Nothing to fight: the quest the server opened is closed as a retire.
        platform::Log::Error("BattleManager: chapter " + std::to_string(chapterData ? chapterData->chapter_id : 0)
            + " has no sections; the quest ends as a retire");
        Ref<BattleManager> self(this);
        Menu::MenuController::FadeOut(std::nullopt, FadeSeconds, [self] {
            if (self)
                OnQuestEnd(Net::QuestEndType::Retire);
        });
        return;
    }
    Ref<BattleManager> self(this);
    // The callback belongs to the first section alone; later sections are started with an empty
    // one, so the start voice and the tutorial do not come again.
    StartSection([self] {
        Audio::AudioManager::OnPlayBattleStartVoice();
        if (self)
            self->OpenTutorialDialog();
    });
}

// Shows the saved auto-battle setting of the chapter on the toggle and then listens for changes by
// the player.
void BattleManager::SetupAutoBattleToggle()
{
    auto* toggle = toggleAutoBattle.Get();
    if (!toggle)
        return;
    toggle->SetIsOnWithoutNotify(isAutoBattle);
    auto const& user = Data::DB::User();
    std::int32_t const chapterId = chapterData ? chapterData->chapter_id : 0;
    auto record = user ? user->GetQuestChapterInfo(chapterId) : nullptr;
    bool const cleared = record && record->IsClear();
    // The toggle is offered for a chapter that has been cleared and is not a boss chapter. A
    // chapter without a record counts as not cleared.
    toggle->Object().SetActive(cleared && chapterData && !chapterData->IsBoss());
    toggle->SetIsOnWithoutNotify(user && user->IsQuestChapterAutoBattleSetting(chapterId));
    // Attached last, so the settings above are not changes.
    Ref<BattleManager> self(this);
    toggle->onValueChanged.AddListener([self](bool value) {
        if (self)
            self->OnAutoBattleToglleChanged(value);
    });
}

// Switching in either direction breaks the running combo, so a combo is not carried between manual
// and automatic play.
void BattleManager::OnAutoBattleToglleChanged(bool value)
{
    battleScore->ResetCombo();
    isAutoBattle = value;
}

void BattleManager::CreateUnitIcons()
{
    // Existing icons are kept, so a second call adds no duplicates.
    if (!unitIcons.empty())
        return;
    for (auto const& member : battlePartyInfos) {
        // A member without an icon is skipped, so unitIcons can be shorter than the party and an
        // index in one list does not match the other. It also means the list holds no null
        // entries, which OnRecoveryUnitSkillCount relies on.
        if (auto icon = unitIconFlow->CreateIcon(unitIconRoot.Get(), member))
            unitIcons.push_back(std::move(icon));
    }
}

// Opens the help page over the paused battle while the user's tutorial value is 0. Any other
// value, or a missing profile, opens nothing.
void BattleManager::OpenTutorialDialog()
{
    auto const& user = Data::DB::User();
    if (!user || !user->UserInfo || user->UserInfo->tutorial != 0)
        return;
    BattleTimer::Pause(false);
    SetInputEnabled(false);
    Ref<BattleManager> self(this);
    Menu::WebViewDialog::Open(std::make_shared<Menu::WebViewDialog::DialogData>(Data::DBTexts::UrlHelpBattle(), true), false, {}, {},
        [self](Menu::WebViewDialog*) {
            if (self)
                self->SetInputEnabled(true);
            // Outside the check on self, because the pause flags outlive the manager: if it went
            // away while the page was open, the game would otherwise stay paused.
            BattleTimer::Unpause();
        });
}

// --- Sections

void BattleManager::StartSection(std::function<void()> onStarted)
{
    // Late fades and dice callbacks can lead here after the quest has ended; a new section must
    // not start then.
    if (isQuestEnded)
        return;
    // The index counts from 0 while the log message counts from 1: index 3 with three sections is
    // reported as section 4.
    if (currentSectionIndex < 0 || currentSectionIndex >= static_cast<std::int32_t>(sectionDatas.size())) {
        platform::Log::Error("BattleManager: no section " + std::to_string(currentSectionIndex + 1) + "; the quest ends as a retire");
        OnQuestEnd(Net::QuestEndType::Retire);
        return;
    }
    // The section and the boss are prepared before the fade, but the state becomes InBattle only
    // in the fade's callback. Until then neither the time limit nor the conditions' timers run.
    sectionController->Setup(sectionDatas[static_cast<std::size_t>(currentSectionIndex)]);
    BossController::Setup();
    if (auto* animator = mainCameraAnimator.Get())
        animator->SetTrigger(CameraTriggerStart);
    Ref<BattleManager> self(this);
    Menu::MenuController::FadeOut(std::nullopt, FadeSeconds, [self, onStarted = std::move(onStarted)] {
        if (!self || self->isQuestEnded)
            return;
        // Set before the section starts, so its first work already finds the battle in play. If
        // the section reported its end within Start, setting the state afterwards would overwrite
        // OutBattle.
        self->BattleState = Battle::BattleState::InBattle;
        self->sectionController->Start([self] {
            if (!self || self->isQuestEnded)
                return;
            self->BattleState = Battle::BattleState::OutBattle;
            self->OnSectionCompleted();
        });
        // Comes after the section's start, so the tutorial pauses a battle that is already
        // running.
        if (onStarted)
            onStarted();
    });
}

void BattleManager::OnSectionCompleted()
{
    // A section that reports after the end banks nothing and starts nothing.
    if (isQuestEnded)
        return;
    // Runs before the check for the last section, so the score of the final section is handled too
    // before EndQuest copies the log.
    battleScore->CheckStoreScore();
    // With three sections, index 2 satisfies 2 >= 3 - 1 and clears the quest, while index 1 goes
    // on to the dice. The cast comes before the subtraction because an unsigned size of 0 would
    // wrap to a huge number.
    if (currentSectionIndex >= static_cast<std::int32_t>(sectionDatas.size()) - 1) {
        OnQuestEnd(Net::QuestEndType::Clear);
        return;
    }
    BattleState = Battle::BattleState::DiceRoll;
    Ref<BattleManager> self(this);
    // Applies the face, hides the panel and fades to the next section. A null face is allowed: the
    // hero and the list of faces stay as they are and the battle moves on.
    auto onWon = [self](std::shared_ptr<Data::DiceRollData> won) {
        if (!self || self->isQuestEnded)
            return;
        if (won) {
            self->hero->OnExecuteDiceRoll(won);
            self->diceRollDataList.push_back(won);
        } else {
            platform::Log::Warning("BattleManager: the dice gave no face; the next section starts without one");
        }
        if (self->diceRollInfoPanel)
            self->diceRollInfoPanel->Hide();
        if (auto* animator = self->mainCameraAnimator.Get())
            animator->SetTrigger(CameraTriggerComplete);
        Menu::MenuController::FadeIn(std::nullopt, FadeSeconds, [self] {
            if (!self || self->isQuestEnded)
                return;
            // The index moves after the fade, so CurrentChapterName still names the finished
            // section during the dice roll.
            ++self->currentSectionIndex;
            self->StartSection({});
        });
    };
    // Without a panel nobody would call onWon and the battle would stand still in DiceRoll, so it
    // is called here with no face.
    if (diceRollInfoPanel) {
        diceRollInfoPanel->Start(std::move(onWon));
    } else {
        platform::Log::Error("BattleManager: no dice panel in the battle scene");
        onWon(nullptr);
    }
}

// Ends the current section by force: the section controller is told first, then each enemy still
// on the field is killed.
void BattleManager::SectionClear()
{
    auto* self = Instance();
    if (!self)
        return;
    self->sectionController->EndSection();
    // A snapshot of handles: each death may change the list, and a death may destroy others.
    std::vector<Ref<EnemyController>> enemies(self->enemyList.begin(), self->enemyList.end());
    for (auto const& enemy : enemies) {
        // A handle comes back empty if an earlier death in this loop destroyed that enemy.
        if (auto* live = enemy.Get())
            live->TakeSystemDeadDamage();
    }
}

// --- The end

void BattleManager::OnQuestEnd(Net::QuestEndType type)
{
    if (auto* self = Instance())
        self->EndQuest(type);
}

void BattleManager::EndQuest(Net::QuestEndType type)
{
    // The first end wins. If time runs out and the hero then dies, the second call returns here,
    // so a quest is logged and sent once.
    if (IsStateInResult())
        return;
    BattleState = Battle::BattleState::Result;
    // Set together with the state before anything is stopped, so callbacks raised by the calls
    // below already see the end. Nothing here clears it again, which keeps a pending fade from
    // putting the battle back in play.
    isQuestEnded = true;
    sectionController->Stop();
    CloseWarning();
    Audio::AudioManager::OnStopBgm(FadeSeconds, false, {});
    Audio::AudioManager::OnPlaySE(BattleResource::GetAudioClipResultVfx(type));
    // An end can come without Load having made a log; an empty one keeps the accesses below valid.
    if (!questLog)
        questLog.emplace();
    questLog->SetEndType(type);
    // The end type and the enhance items have to be in the log before the copy below, since the
    // copy is what the server receives.
    questLog->UpdateEnhanceItems();
    // What is sent is the log as it stands now; nothing later changes it.
    m_sentLog = *questLog;
    Ref<BattleManager> self(this);
    PlayResultVfx(type, [self, type] {
        if (self)
            self->SendQuestLog(type);
    });
}

void BattleManager::PlayResultVfx(Net::QuestEndType endType, std::function<void()> onCompleted)
{
    m_resultVfxRoutine = StartRoutine(ResultVfxWait(this, endType, std::move(onCompleted)));
}

// A coroutine: its parameters are taken by value so that onCompleted is still there after the
// wait.
platform::engine::Routine BattleManager::ResultVfxWait(BattleManager*, Net::QuestEndType endType, std::function<void()> onCompleted)
{
    // The wait lasts as long as the current animation of the result effect. A length of 0 or less
    // goes straight on, so the log is sent even when there is nothing to watch.
    auto* animator = BattleVfx::CreateResultVfx(endType);
    float const seconds = AnimatorExtensions::CurrentAnimationEndTime(animator, 0);
    // Unscaled: a retire confirmed in the pause dialog ends at time scale 0.
    if (seconds > 0.0f)
        co_await platform::engine::WaitSecondsRealtime(seconds);
    if (onCompleted)
        onCompleted();
}

// Relies on EndQuest having filled m_sentLog, which is dereferenced without a check.
void BattleManager::SendQuestLog(Net::QuestEndType type)
{
    Ref<BattleManager> self(this);
    Data::PlayerAPI::RequestQuestEnd(
        *m_sentLog,
        [self, type](Net::PLResponse<Data::QuestEndResponse> const& response) {
            if (self)
                self->OnQuestEndAnswer(type, response.Data());
        },
        [self, type](Net::PLResponse<Data::QuestEndResponse> const& response) {
            // The returned value tells the request whether the failure was dealt with here; false
            // leaves it to the standard error dialog. A manager that is gone also answers false.
            return self && self->OnQuestEndFailed(type, response.Data().get(), response.IsError());
        });
}

// Merges the answer into the user's data and then opens the result. An empty answer skips the
// merge and leads to the unloading; a missing user also skips it, but the result is still shown
// from the answer.
void BattleManager::OnQuestEndAnswer(Net::QuestEndType type, std::shared_ptr<Data::QuestEndResponse const> res)
{
    auto const& user = Data::DB::User();
    if (!res || !user) {
        if (!user)
            platform::Log::Error("BattleManager: the quest's answer came after the logout; nothing is applied");
        OnQuestEndCompleted(type, res);
        return;
    }
    user->SetRankMissionNeedUpdate(true);
    // Without a profile in the answer there is nothing to merge; the result shows the before values.
    if (res->UserInfo() && user->UserInfo)
        user->UserInfo->UpdateUser(*res->UserInfo());
    else
        platform::Log::Warning("BattleManager: the quest's answer has no profile; the profile stays as it was");
    if (user->MissionListInfo)
        user->MissionListInfo->UpdateMissionClearedInfo(res->ClearedMissionId());
    // The raid points come as an item id and a count, wrapped into a list of one entry so that the
    // usual item update can take them.
    if (auto const* raid = RaidResultOf(*res))
        user->UpdateItemInfos(Data::InfoList<Data::ItemInfo> { std::make_shared<Data::ItemInfo>(raid->RaidPointItemId(), raid->RaidPointItemCount()) });
    // The last played chapter moves on just for a first clear outside raids. Clearing a chapter
    // whose earlier result was already Clear leaves it, and a next chapter id of 0 means there is
    // none to move to.
    bool const firstClear = type == Net::QuestEndType::Clear && !IsRaidBattle() && user->LastPlayChapterPreResult != Data::ChapterResult::Clear;
    if (firstClear && res->NextChapterId() != 0) {
        if (auto next = Data::DB::GetQuestChapterData(static_cast<std::int32_t>(res->NextChapterId())))
            user->SetLastPlayChapterData(next);
        else
            platform::Log::Warning("BattleManager: the next chapter " + std::to_string(res->NextChapterId())
                + " is not in the master data; the last played chapter stays");
    }
    OnQuestEndCompleted(type, std::move(res));
}

// Returns true when it has shown a message of its own that unloads the battle on closing, and
// false when the standard dialog should take over.
bool BattleManager::OnQuestEndFailed(Net::QuestEndType type, Data::QuestEndResponse const* answer, bool isResultError)
{
    auto& host = platform::engine::InstalledOrNone<ErrorDialogHost>();
    Ref<BattleManager> self(this);
    // The raid period can end while the battle is running. This case has its own message and
    // passes true in the unload parameter, where the other refusals pass false.
    if (isResultError && answer && answer->ResultCode() == Net::APIResultCode::OutsideRaidSubjugationPeriod) {
        host.ForceHideConnectingPanel();
        Menu::MessageDialog::Open(std::make_shared<Menu::MessageDialog::DialogData>(OutsideRaidPeriodMessage, std::nullopt, false,
                                      std::string(OutsideRaidPeriodButton), std::nullopt, true),
            false, {}, {}, [self, type](Menu::MessageDialog*) {
                if (self)
                    self->UnloadBattleScene(Menu::UnloadBattleParam(type, true));
            });
        return true;
    }
    // A failure that returns to the title is left to the standard dialog,
    // whose logout ends the battle through the forced end.
    auto shown = ApiResultErrorController::MessageFor(answer);
    if (!isResultError || shown.isReturnToTitle)
        return false;
    // Any other refusal: the same message, and the battle hands back when it closes.
    host.ForceHideConnectingPanel();
    auto text = ApiResultErrorController::BuildAlertText(shown.message, shown.resultCode, Net::APIType::QuestEnd, false, host.IsTitleMenuLoaded());
    host.OpenMessageDialog(text, [self, type] {
        if (self)
            self->UnloadBattleScene(Menu::UnloadBattleParam(type, false));
    });
    return true;
}

// The pointer leads into the answer, so the caller must keep the answer alive while using it. Null
// means no raid result, or one that does not belong to this chapter.
Data::RaidBattleResultInfo const* BattleManager::RaidResultOf(Data::QuestEndResponse const& res) const
{
    auto const* raid = res.RaidBattleResult();
    if (raid && !IsRaidBattle()) {
        platform::Log::Warning("BattleManager: a raid result came for a chapter that is no raid; it is left out");
        return nullptr;
    }
    return raid;
}

void BattleManager::OnQuestEndCompleted(Net::QuestEndType endType, std::shared_ptr<Data::QuestEndResponse const> res)
{
    // Without an answer there is nothing to show, so the battle goes straight back.
    if (!res) {
        UnloadBattleScene(Menu::UnloadBattleParam(endType, false));
        return;
    }
    // Falls back to default values if the battle ended before Setup took the snapshot.
    auto const before = beforeUserInfo.value_or(BeforeUserInfo {});
    auto const* log = SentQuestLog();
    auto data = Menu::BattleResultDialogData::FromQuestEnd(endType, { before.Level, before.Rank, before.TotalExp }, *res,
        log ? log->MaxCombo() : 0, log ? log->KillCount() : 0, log ? log->CriticalCount() : 0, IsRaidBattle());
    // The dialog and the box list get the one record the answer linked.
    auto box = data->TreasureBoxInfo();
    Ref<BattleManager> self(this);
    // The data is given away here, which is why the box was read from it first. The callback holds
    // the answer as well, since the later dialogs still read from it.
    BattleResultDialogs::Current().OpenResult(std::move(data), [self, endType, res, box](bool isShowScoreDialog) {
        if (self)
            self->OnResultDialogClosed(endType, res, box, isShowScoreDialog);
    });
}

void BattleManager::OnResultDialogClosed(Net::QuestEndType type, std::shared_ptr<Data::QuestEndResponse const> res,
    std::shared_ptr<Data::TreasureBoxInfo> box, bool isShowScoreDialog)
{
    // The box joins the user's list once the result dialog has closed. After that a raid result
    // takes precedence over the score breakdown.
    if (box) {
        if (auto const& user = Data::DB::User())
            user->AddTreasureBoxInfoList(box);
    }
    Ref<BattleManager> self(this);
    if (auto const* raid = RaidResultOf(*res)) {
        // If the raid can still be fought its result opens directly; otherwise a message says that
        // it is over and the result follows when that is closed.
        if (raid->EnableBattle()) {
            OpenBattleRaidResultDialog(type, *raid);
            return;
        }
        Menu::MessageDialog::Open(std::make_shared<Menu::MessageDialog::DialogData>(
                                      StringExtensions::Resize(RaidBattleOverMessage, RaidBattleOverMessageSize), std::nullopt, false,
                                      std::nullopt, std::nullopt, true),
            false, {}, {}, [self, type, res](Menu::MessageDialog*) {
                // The answer is captured, not the raid pointer, because the pointer is valid only
                // as long as the answer lives. It was found non-null above, so it can be
                // dereferenced here.
                if (self)
                    self->OpenBattleRaidResultDialog(type, *res->RaidBattleResult());
            });
        return;
    }
    auto const* score = res->ScoreRankResult();
    // The breakdown needs both the player's request and a score in the answer; if either is
    // missing the battle is unloaded at once.
    if (!isShowScoreDialog || !score) {
        if (isShowScoreDialog)
            platform::Log::Warning("BattleManager: the score breakdown was asked for an answer without a score; the battle ends");
        UnloadBattleScene(Menu::UnloadBattleParam(type, false));
        return;
    }
    BattleResultDialogs::Current().OpenScore(Menu::BattleScoreResultDialogData::FromScoreRank(*score), [self, type] {
        if (self)
            self->UnloadBattleScene(Menu::UnloadBattleParam(type, false));
    });
}

// The boss's gauge is read now, while the battle scene is still loaded.
void BattleManager::OpenBattleRaidResultDialog(Net::QuestEndType endType, Data::RaidBattleResultInfo const& result)
{
    auto data = Menu::BattleRaidResultDialogData::FromRaidResult(endType, result, BossController::HpGaugeValue());
    Ref<BattleManager> self(this);
    BattleResultDialogs::Current().OpenRaidResult(std::move(data), [self, endType] {
        if (self)
            self->UnloadBattleScene(Menu::UnloadBattleParam(endType, false));
    });
}

void BattleManager::UnloadBattleScene(Menu::UnloadBattleParam param)
{
    // Several paths lead here, and a second request must not start another fade and hand-off. The
    // flag is not cleared in this function, so the first end type stands.
    if (m_isUnloading) {
        platform::Log::Warning("BattleManager: the battle is already being unloaded (end type " + EndTypeName(param.LastQuestEndType) + ")");
        return;
    }
    m_isUnloading = true;
    Audio::AudioManager::OnStopLoopSE();
    // The callback holds a copy of the parameter and not the manager, so the hand-off happens even
    // if the manager is gone by then. The pause is lifted first so that it does not carry over
    // into what follows.
    Menu::MenuController::FadeIn(std::nullopt, FadeSeconds, [param] {
        BattleTimer::Unpause();
        Menu::BattleSceneHandOff::UnloadBattleScene(param);
    });
}

// --- Clock, pause and the application's pause

void BattleManager::OnFrame()
{
    // Advances the time limit and ends the quest when time is up or the hero is dead.
    if (limitTime > 0) {
        // One frame is left out after an application pause, because its unscaled delta would
        // contain the whole time away.
        if (isApplicationPause)
            isApplicationPause = false;
        else if (IsStateInBattle())
            timer += GetEngine().GetTime().UnscaledDeltaTime();
        // Elapsed seconds are rounded down: with a limit of 60, a timer of 0.5 leaves 60, 59.9
        // leaves 1 and 60.0 leaves 0, so the full limit is played. The lower bound of 0 covers a
        // long frame that overshoots.
        std::int32_t const remain = std::max(limitTime - static_cast<std::int32_t>(std::floor(timer)), 0);
        // The text is rewritten only when the clock has moved, so it is left alone during pauses
        // and dice rolls.
        if (timer != preTimer) {
            preTimer = timer;
            if (auto* text = textTimeCount.Get())
                text->SetText(Pellorin::Utils::GetSecondText(remain));
        }
        if (remain == 0 && IsStateInBattle()) {
            OnQuestEnd(Net::QuestEndType::TimeUp);
            return;
        }
    }
    // Tests the state directly and not through IsStateInBattle, so a dead hero ends the quest even
    // while the battle is paused.
    if (hero->Exists() && hero->IsDeaded() && BattleState == Battle::BattleState::InBattle)
        OnQuestEnd(Net::QuestEndType::Dead);
}

void BattleManager::OnApplicationPause(bool paused)
{
    // The first frame after the return does not count the time spent away.
    if (limitTime > 0)
        isApplicationPause = true;
    // Opens the pause dialog when the application goes away, unless something already holds the
    // pause. OpenOptionDialog checks the state again, so none appears during a dice roll.
    if (paused && !BattleTimer::IsPause() && !IsStateInResult())
        OpenOptionDialog();
}

void BattleManager::OnOptionButtonTapped()
{
    OpenOptionDialog();
}

void BattleManager::OpenOptionDialog()
{
    // The flag prevents a second dialog on top of the first, whose closing would lift the pause
    // too early.
    if (!IsStateInBattle() || isOptionDialogOpend)
        return;
    isOptionDialogOpend = true;
    BattleTimer::Pause(false);
    SetInputEnabled(false);
    Ref<BattleManager> self(this);
    BattleResultDialogs::Current().OpenPause([] { Audio::AudioManager::OnPauseLoopSE(); },
        [self](bool isCanceled) {
            if (self) {
                // Cancelling returns to play with input restored. Otherwise the quest is retired
                // and input stays off, since the battle no longer takes any.
                if (isCanceled)
                    self->SetInputEnabled(true);
                else
                    OnQuestEnd(Net::QuestEndType::Retire);
                self->isOptionDialogOpend = false;
            }
            // Runs after the retire has been started and without regard to self, so the game does
            // not stay paused if the manager is gone.
            BattleTimer::Unpause();
        });
}

void BattleManager::SetInputEnabled(bool enabled)
{
    if (auto* input = eventSystem.Get())
        input->SetEnabled(enabled);
}

// --- Warning, shake and the field

void BattleManager::OpenWarning()
{
    auto* self = Instance();
    auto* banner = self ? self->warning.Get() : nullptr;
    // A banner already showing is left as it is, so its fade and the looped sound do not start
    // over. After the end no warning opens, as EndQuest has just closed it.
    if (!banner || banner->Object().ActiveSelf() || self->BattleState == Battle::BattleState::Result)
        return;
    banner->Object().SetActive(true);
    banner->SetFadeOut();
    Audio::AudioManager::OnPlayLoopSE(BattleResource::GetAudioClipWarning());
}

void BattleManager::CloseWarning()
{
    // The looped sound is stopped even when there is no manager or banner, so it cannot outlast
    // the warning.
    auto* self = Instance();
    if (auto* banner = self ? self->warning.Get() : nullptr)
        banner->Object().SetActive(false);
    Audio::AudioManager::OnStopLoopSE();
}

void BattleManager::OnShakeFieldCamera()
{
    auto* self = Instance();
    auto* camera = self ? self->mainCamera.Get() : nullptr;
    auto* root = camera ? camera->Object().Parent() : nullptr;
    if (!root)
        return;
    // The tween can finish after the scene has gone, so the callback checks a handle and does not
    // use the raw pointer.
    Ref<platform::engine::SceneObject> rootRef(root);
    // The position stored in Setup is used, not the current one: a shake that starts during
    // another begins off-centre, and returning to that point would let the camera drift.
    Vector3 const home = self->mainCameraRootPosition;
    platform::tween::TransformTweens::DOShakePosition(root->GetTransform(), ShakeSeconds, ShakeStrength, ShakeVibrato, ShakeRandomness, false, true)
        .OnComplete([rootRef, home] {
            if (auto* shaken = rootRef.Get())
                platform::tween::TransformTweens::DOLocalMove(shaken->GetTransform(), home, ShakeReturnSeconds);
        });
}

// The list holds plain pointers and owns nothing, so an enemy has to be taken out with
// RemoveEnemyController before it is destroyed.
void BattleManager::AddEnemyController(EnemyController* enemy)
{
    if (auto* self = Instance())
        AddOnce(self->enemyList, enemy);
}

void BattleManager::RemoveEnemyController(EnemyController* enemy)
{
    if (auto* self = Instance())
        RemoveIfPresent(self->enemyList, enemy);
}

// Follows the same rule as the enemies: a bullet must be removed before it goes away.
void BattleManager::AddEnemyBullet(EnemyBullet* bullet)
{
    if (auto* self = Instance())
        AddOnce(self->enemyBulletList, bullet);
}

void BattleManager::RemoveEnemyBullet(EnemyBullet* bullet)
{
    if (auto* self = Instance())
        RemoveIfPresent(self->enemyBulletList, bullet);
}

// Maps an attack pattern to the tag of the area where the enemy stops: front, back or centre. A
// pattern outside the list gives an empty name.
std::string BattleManager::GetEnemyStayAreaTagName(Data::EnemyAttackPattern pattern)
{
    using Data::EnemyAttackPattern;
    switch (pattern) {
    case EnemyAttackPattern::Near:
        return BattleFrontArea;
    case EnemyAttackPattern::FarBow:
    case EnemyAttackPattern::FarMagic:
    case EnemyAttackPattern::FarThrow:
    case EnemyAttackPattern::Jump:
    case EnemyAttackPattern::FarMagicThreeWay:
        return BattleBackArea;
    case EnemyAttackPattern::Heavy:
    case EnemyAttackPattern::NoMove:
    case EnemyAttackPattern::Ogre:
        return BattleCenterArea;
    default:
        return {};
    }
}

Vector3 BattleManager::GetFieldWorldPositionOnPlane(Vector3 screenPosition, float z)
{
    auto* camera = MainCamera();
    if (!camera) {
        platform::Log::Warning("BattleManager: no battle camera to find a field position; the origin is used");
        return {};
    }
    // Only x and y of the screen position count; the depth comes from z.
    auto const ray = camera->ScreenPointToRay({ screenPosition.x, screenPosition.y });
    // The plane through (0, 0, z) facing the forward axis.
    float const along = ray.direction.z;
    // A ray running parallel to the plane never meets it, and the division below would blow up.
    if (std::fabs(along) < 1e-6f)
        return ray.origin;
    // With the ray starting at z = -6, the plane at -4.5 and a direction of 0.5 along z, the
    // distance is 1.5 / 0.5 = 3, and 3 steps along the ray end at -6 + 1.5 = -4.5.
    return ray.GetPoint((z - ray.origin.z) / along);
}

void BattleManager::OnRecoveryUnitSkillCount(std::int32_t count)
{
    if (auto* self = Instance()) {
        for (auto const& icon : self->unitIcons)
            icon->OnRecoverySkillCount(count);
    }
}

void BattleManager::SetPauseCreateEnemy(bool isPause)
{
    if (auto* self = Instance())
        self->sectionController->SetPause(isPause);
}

// --- Properties

bool BattleManager::IsStateInBattle()
{
    // A paused battle does not count as in battle, although BattleState keeps its value.
    auto* self = Instance();
    return self && self->BattleState == Battle::BattleState::InBattle && !BattleTimer::IsPause();
}

bool BattleManager::IsStateInResult()
{
    auto* self = Instance();
    // isQuestEnded is asked as well, so the end holds whatever the state says.
    return self && (self->BattleState == Battle::BattleState::Result || self->isQuestEnded);
}

bool BattleManager::IsStateDiceRoll()
{
    auto* self = Instance();
    return self && self->BattleState == Battle::BattleState::DiceRoll;
}

bool BattleManager::IsAutoBattle()
{
    auto* self = Instance();
    return self && self->isAutoBattle;
}

Net::QuestEndRequest* BattleManager::QuestLog()
{
    auto* self = Instance();
    // Points to the live log, not to the copy that is sent: changes made after EndQuest no longer
    // reach the server. Null without a manager or before Load.
    return self && self->questLog ? &*self->questLog : nullptr;
}

BattleScoreFlow* BattleManager::Score()
{
    auto* self = Instance();
    return self ? self->battleScore.get() : nullptr;
}

std::vector<Battle::BattlePartyInfo> const& BattleManager::BattlePartyInfo()
{
    // The function returns a reference, so the empty answer needs an object that outlives the
    // call.
    static std::vector<Battle::BattlePartyInfo> const none;
    auto* self = Instance();
    return self ? self->battlePartyInfos : none;
}

std::vector<std::shared_ptr<Data::DiceRollData>> const& BattleManager::DiceRollDataList()
{
    static std::vector<std::shared_ptr<Data::DiceRollData>> const none;
    auto* self = Instance();
    return self ? self->diceRollDataList : none;
}

BattleDiceFlow* BattleManager::DiceRollInfoPanel()
{
    auto* self = Instance();
    return self ? self->diceRollInfoPanel.get() : nullptr;
}

std::vector<EnemyController*> const& BattleManager::EnemyList()
{
    // The reference returned is the live list. A caller whose loop can add or remove enemies
    // should go over a copy, as SectionClear does.
    static std::vector<EnemyController*> const none;
    auto* self = Instance();
    return self ? self->enemyList : none;
}

std::vector<EnemyBullet*> const& BattleManager::EnemyBulletList()
{
    static std::vector<EnemyBullet*> const none;
    auto* self = Instance();
    return self ? self->enemyBulletList : none;
}

platform::ui::Camera* BattleManager::MainCamera()
{
    auto* self = Instance();
    return self ? self->mainCamera.Get() : nullptr;
}

platform::engine::SceneObject* BattleManager::EnemyRoot()
{
    auto* self = Instance();
    return self ? self->enemyRoot.Get() : nullptr;
}

platform::engine::SceneObject* BattleManager::EnemyMoveTarget()
{
    auto* self = Instance();
    return self ? self->enemyMoveTarget.Get() : nullptr;
}

platform::engine::SceneObject* BattleManager::EnemyBackArea()
{
    auto* self = Instance();
    return self ? self->enemyBackArea.Get() : nullptr;
}

platform::engine::SceneObject* BattleManager::EnemyCenterArea()
{
    auto* self = Instance();
    return self ? self->enemyCenterArea.Get() : nullptr;
}

platform::engine::SceneObject* BattleManager::EnemyFrontArea()
{
    auto* self = Instance();
    return self ? self->enemyFrontArea.Get() : nullptr;
}

std::string BattleManager::CurrentChapterName()
{
    auto* self = Instance();
    if (!self || !self->chapterData)
        return {};
    // The second of three sections of a chapter named A reads "A(2/3)".
    return Format("{0}({1}/{2})", self->chapterData->Name(), self->currentSectionIndex + 1, static_cast<std::int32_t>(self->sectionDatas.size()));
}

std::optional<Data::QuestType> BattleManager::CurrentQuestType()
{
    auto* self = Instance();
    if (!self || !self->chapterData)
        return std::nullopt;
    return self->chapterData->QuestType();
}

bool BattleManager::IsRaidBattle()
{
    // An empty optional never equals a value, so without a manager or chapter this is false.
    return CurrentQuestType() == Data::QuestType::Raid;
}

std::int32_t BattleManager::BossRemainHp()
{
    auto* self = Instance();
    // Gives the boss's HP from the start response, not its current HP; -1 means there is no
    // manager.
    return self ? self->remainHp : -1;
}

float BattleManager::StaminaBonusRate()
{
    auto* self = Instance();
    // Stamina affects the rate in raids alone; other quests get the neutral 1.
    if (!self || !IsRaidBattle())
        return 1.0f;
    return BRUtils::ConvertIntToPercentageValue(self->staminaBonus * 100);
}

// --- Lifecycle

void BattleManager::OnCreate()
{
    // The base class comes first because it settles which manager is the instance. Only that one
    // installs the state source, so a second manager would not replace it.
    SingletonSceneBehaviour::OnCreate();
    if (Instance() == this)
        GetEngine().Services().Emplace<BattleStateSource, ManagerStateSource>(*this, platform::engine::GameService<BattleTimer::Flags>(GetEngine()));
}

void BattleManager::OnDestroy()
{
    // However the battle went away (the forced end of a logout included), the game runs on at time scale 1,
    // and no defence window of its enemies stays open.
    if (Instance() == this) {
        BattleTimer::Unpause();
        EnemyController::ResetBattleStatics();
        // The source refers to this manager, so it has to go before the manager does.
        GetEngine().Services().Set<BattleStateSource>(nullptr);
    }
    // Called last, since the check above needs Instance() to still name this manager.
    SingletonSceneBehaviour::OnDestroy();
}

}

/*
 * Moves the display from the menus to the battle scene and back, as routines run by the menu
 * controller. Starting locks screen changes, covers the display, hides the menu roots, plays the
 * opening effect, loads the scene and passes the quest to the installed BattleSceneEntry. A normal
 * end unloads the scene, restores the menus and lets AfterBattle choose the screen; a forced end
 * does its own fading and leaves that choice to the callback. The change lock stays set from the
 * start until one of the ways back releases it, so every path out of the battle must go through
 * one of them.
 */
#include "screens/parts/BattleSceneHandOff.h"

#include "data/DB.h"
#include "data/master/QuestChapterData.h"
#include "data/player/ReceptionistVoicePlayer.h"
#include "data/player/User.h"
#include "foundation/AnimatorExtensions.h"
#include "foundation/SceneManagerUtil.h"
#include "foundation/audio/AudioManager.h"
#include "net/QuestStartResponse.h"
#include "platform/anim/Animator.h"
#include "platform/assets/Resources.h"
#include "platform/core/Log.h"
#include "platform/engine/Completion.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameService.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Image.h"
#include "screens/parts/BattleSceneEntry.h"
#include "screens/parts/MenuDestinations.h"
#include "screens/parts/MenuHeader.h"
#include "ui/InfoButtonController.h"
#include "ui/MenuBackController.h"
#include "ui/MenuBase.h"
#include "ui/MenuController.h"
#include "ui/ScreenTouch.h"

namespace Brenmar::Menu {

using platform::engine::Completion;
using platform::engine::Routine;

namespace {

void SetMenuRootsActive(MenuController& controller, bool active)
{
    // Each root is a reference that may be empty; an empty one is skipped.
    for (auto const* root : { &controller.goMenuRoot, &controller.goOverlayMenuRoot, &controller.goBackgroundRoot }) {
        if (auto* object = root->Get())
            object->SetActive(active);
    }
}

void ActivateMenuCamera(MenuController& controller)
{
    if (auto* camera = controller.mainCamera.Get())
        camera->Object().SetActive(true);
}

// Returns only when the display is fully covered, so what the caller changes next is not seen. The
// completion belongs to the caller and must outlive the wait.
Routine FadeIn(Completion<>& done)
{
    MenuController::FadeIn(std::nullopt, BattleSceneHandOff::FadeSeconds, done.Fulfiller());
    co_await done;
}

// The opening effect over the covered display, until a touch (which also
// silences the effects) or until its animation has played through in
// scaled time.
Routine OpeningEffect(MenuController* controller)
{
    auto* parent = controller->imageFadeScreen ? &controller->imageFadeScreen->Object() : nullptr;
    auto* effect = Data::DB::CreateFromTemplate<platform::anim::Animator>(BattleSceneHandOff::OpeningEffect, parent);
    if (!effect) {
        platform::Log::Warning(std::string("BattleSceneHandOff: no opening effect '") + BattleSceneHandOff::OpeningEffect + "'");
        co_return;
    }
    // Held as a reference that turns empty if the object is destroyed between frames, which ends
    // the loop below.
    platform::engine::Ref<platform::anim::Animator> animator(effect);
    float timer = 0.0f;
    co_await platform::engine::NextFrame();
    while (animator) {
        bool const touched = ScreenTouch::IsTouched();
        // The end time itself still counts as playing: with an end at 2.0 and steps of 0.5, the
        // timer passes 2.0 and the loop stops at 2.5. The end time is read anew each frame.
        if (timer <= AnimatorExtensions::CurrentAnimationEndTime(animator.Get(), 0) && !touched) {
            timer += controller->GetEngine().GetTime().DeltaTime();
            co_await platform::engine::NextFrame();
            continue;
        }
        if (touched)
            Audio::AudioManager::OnStopSE();
        break;
    }
    // Reached after a touch and after a full run alike; empty if something else destroyed the
    // effect first.
    if (auto* gone = animator.Get())
        controller->GetEngine().Destroy(gone->Object());
}

Routine AfterBattle(MenuController* controller, std::optional<UnloadBattleParam> param);

// The menus are back: the lock and blocker go, the header is redrawn and
// the player is routed.
void BringMenusBack(MenuController& controller, std::optional<UnloadBattleParam> param)
{
    ActivateMenuCamera(controller);
    SetMenuRootsActive(controller, true);
    // Released before AfterBattle starts, because that routine may open the home menu and a held
    // lock stands in the way of a screen change.
    controller.SetChangeLock(false);
    controller.SetTouchBlocker(false);
    MenuHeader::UpdateUIHeader();
    controller.StartRoutine(AfterBattle(&controller, std::move(param)));
}

Routine StartSequence(MenuController* controller, std::shared_ptr<Data::QuestChapterData> chapterData, std::string transactionId,
    std::shared_ptr<Net::QuestStartResponse const> questStartRes, bool isAutoBattle, bool autoFadeIn)
{
    // Both are set before the first wait, so no tap or screen change can slip in while the display
    // is being covered.
    controller->SetChangeLock(true);
    controller->SetTouchBlocker(true);
    if (auto const& user = Data::DB::User())
        user->SetLastPlayChapterData(chapterData);
    // Without autoFadeIn no cover is drawn here, and the roots below vanish in whatever state the
    // caller left the display.
    if (autoFadeIn) {
        Completion<> covered;
        co_await FadeIn(covered);
    }
    Audio::AudioManager::OnStopBgm(BattleSceneHandOff::FadeSeconds, false, {});
    // The screen leaves but is not replaced; AfterBattle asks for the current menu again and may
    // Show it.
    if (auto* current = controller->GetCurrentMenu())
        current->Leave(MenuTransition::Fade, false);
    SetMenuRootsActive(*controller, false);
    // The screen's help button sits over the battle's corner (its auto toggle); the screen shown after shows it again.
    InfoButtonController::Hide();
    // So does a pushed screen's back bar (over the pause button): a tap on it would leave the screen under the battle.
    MenuBackController::Hide();
    co_await OpeningEffect(controller);

    // Checked before loading, since a wait for a scene that is not registered might not end. No
    // battle was loaded, so the menus return without an unload.
    if (!controller->GetEngine().IsSceneRegistered(BattleSceneHandOff::BattleSceneName)) {
        platform::Log::Error("BattleSceneHandOff: this build has no battle scene; back to the menus");
        BringMenusBack(*controller, std::nullopt);
        co_return;
    }
    Completion<> loaded;
    SceneManagerUtil::Load(BattleSceneHandOff::BattleSceneName, true, true, loaded.Fulfiller());
    co_await loaded;
    // Touches are let through again for the battle, while the change lock stays on.
    controller->SetTouchBlocker(false);
    if (auto bgm = BattleSceneHandOff::BattleBgm(chapterData.get()))
        Audio::AudioManager::OnPlayBgm(*bgm, BattleSceneHandOff::FadeSeconds, {});
    // Called only after the load has completed. On false the scene is already there, so the way
    // back is the normal end, which sets the blocker again and unloads it.
    if (!BattleSceneEntry::Current().LoadScene(chapterData, transactionId, questStartRes, isAutoBattle)) {
        platform::Log::Error("BattleSceneHandOff: no battle took the quest; back to the menus");
        BattleSceneHandOff::UnloadBattleScene();
    }
}

// Picks the screen to show under the cover, then uncovers it. HomeMenu and RaidBossMenu are shown
// again in place; any other screen, or none, gives way to a newly opened home menu. ForceHomeMenu
// only rules out RaidBossMenu, as HomeMenu is already the wanted screen.
Routine AfterBattle(MenuController* controller, std::optional<UnloadBattleParam> param)
{
    platform::engine::Ref<MenuBase> current(controller->GetCurrentMenu());
    bool allowRaidBoss = true;
    // Without a param, as when no battle took the quest, the last end type stays as it was and the
    // raid boss screen is allowed.
    if (param) {
        Audio::ReceptionistVoicePlayer::SetLastQuestEndType(param->LastQuestEndType);
        allowRaidBoss = !param->ForceHomeMenu;
    }
    std::string const name = current ? current->Name() : std::string();
    if (current && (name == "HomeMenu" || (name == "RaidBossMenu" && allowRaidBoss))) {
        // The screen's own step reads the param; without one it gets a retire, which no screen reads.
        Routine prepare = current->OnAfterBattlePrepare(param.value_or(UnloadBattleParam(Net::QuestEndType::Retire)));
        co_await std::move(prepare);
        // The preparation may span frames in which the screen is destroyed, so the reference is
        // tested again. The fade-out runs either way, or the display would stay covered.
        if (current)
            current->Show(MenuTransition::Fade);
        MenuController::FadeOut(std::nullopt, BattleSceneHandOff::FadeSeconds);
        co_return;
    }
    MenuDestinations::Current().OpenHomeMenu(MenuTransition::None, [](MenuBase* home) {
        // A home menu that failed to open still leads to the fade-out.
        if (home)
            MenuDestinations::Current().OnEnablePreBattleSceneFlag(*home);
        MenuController::FadeOut(std::nullopt, BattleSceneHandOff::FadeSeconds);
    });
}

// Draws no cover of its own, unlike the forced end.
Routine EndSequence(MenuController* controller, std::optional<UnloadBattleParam> param, BattleSceneHandOff::Action onUnloaded)
{
    controller->SetChangeLock(true);
    controller->SetTouchBlocker(true);
    Completion<> unloaded;
    SceneManagerUtil::Unload(BattleSceneHandOff::BattleSceneName, unloaded.Fulfiller());
    co_await unloaded;
    // Runs with the battle gone but the menus still hidden and locked.
    if (onUnloaded)
        onUnloaded();
    // Placed after the unload, when the battle scene no longer holds its assets.
    platform::assets::Resources::UnloadUnusedAssets();
    BringMenusBack(*controller, std::move(param));
}

// Ends the battle without AfterBattle: no end type is recorded and no screen is chosen, so what
// shows next is up to the callback.
Routine ForcedEndSequence(MenuController* controller, BattleSceneHandOff::Action onUnloaded)
{
    // Cleared first, so the callback can start a screen.
    controller->SetChangeLock(false);
    controller->SetTouchBlocker(true);
    Completion<> covered;
    co_await FadeIn(covered);
    Completion<> unloaded;
    SceneManagerUtil::Unload(BattleSceneHandOff::BattleSceneName, unloaded.Fulfiller());
    co_await unloaded;
    // The menus are restored before the callback, still under the cover, so a screen it starts has
    // its camera and roots.
    ActivateMenuCamera(*controller);
    SetMenuRootsActive(*controller, true);
    if (onUnloaded)
        onUnloaded();
    Completion<> uncovered;
    MenuController::FadeOut(std::nullopt, BattleSceneHandOff::FadeSeconds, uncovered.Fulfiller());
    co_await uncovered;
    // A screen change the callback started holds the lock and the blocker
    // itself and lets both go when it ends; only an idle stack is freed here.
    if (!controller->IsInTransition()) {
        controller->SetChangeLock(false);
        controller->SetTouchBlocker(false);
    }
}

// Logs when there is no controller and returns null. The argument completes the sentence, as in
// "no screen stack to start a battle on".
MenuController* Controller(char const* what)
{
    auto* controller = MenuController::Instance();
    if (!controller)
        platform::Log::Error(std::string("BattleSceneHandOff: no screen stack to ") + what);
    return controller;
}

}

// The plain entry takes no quest, which sends StartSequence back to the menus.
bool BattleSceneEntry::LoadScene(std::shared_ptr<Data::QuestChapterData>, std::string const&, std::shared_ptr<Net::QuestStartResponse const>, bool)
{
    return false;
}

BattleSceneEntry& BattleSceneEntry::Current()
{
    return platform::engine::InstalledOrNone<BattleSceneEntry>();
}

// Three outcomes: no chapter or an unset id gives the default music, an empty id gives nothing and
// so the battle starts in silence, and any other id is returned as it is.
std::optional<std::string> BattleSceneHandOff::BattleBgm(Data::QuestChapterData const* chapterData)
{
    auto const* id = chapterData ? &chapterData->BgmId() : nullptr;
    if (!id || !*id)
        return std::string(DefaultBattleBgm);
    if ((*id)->empty())
        return std::nullopt;
    return **id;
}

void BattleSceneHandOff::StartBattleScene(std::shared_ptr<Data::QuestChapterData> chapterData, std::string transactionId, bool isAutoBattle, bool autoFadeIn)
{
    Start(std::move(chapterData), std::move(transactionId), nullptr, isAutoBattle, autoFadeIn);
}

void BattleSceneHandOff::StartBattleScene(std::shared_ptr<Data::QuestChapterData> chapterData,
    std::shared_ptr<Net::QuestStartResponse const> questStartRes, bool isAutoBattle, bool autoFadeIn)
{
    // Read before the response is moved into Start below; without a response the id is empty.
    std::string transactionId = questStartRes ? questStartRes->QuestTransactionId() : std::string();
    Start(std::move(chapterData), std::move(transactionId), std::move(questStartRes), isAutoBattle, autoFadeIn);
}

void BattleSceneHandOff::Start(std::shared_ptr<Data::QuestChapterData> chapterData, std::string transactionId,
    std::shared_ptr<Net::QuestStartResponse const> questStartRes, bool isAutoBattle, bool autoFadeIn)
{
    // The routine takes its arguments by value, so they live on across its waits after this call
    // has returned.
    if (auto* controller = Controller("start a battle on"))
        controller->StartRoutine(StartSequence(controller, std::move(chapterData), std::move(transactionId), std::move(questStartRes), isAutoBattle, autoFadeIn));
}

void BattleSceneHandOff::UnloadBattleScene(std::optional<UnloadBattleParam> param, Action onUnloaded)
{
    if (auto* controller = Controller("end a battle on"))
        controller->StartRoutine(EndSequence(controller, std::move(param), std::move(onUnloaded)));
}

void BattleSceneHandOff::UnloadForceBattleScene(Action onUnloaded)
{
    if (auto* controller = Controller("end a battle on")) {
        controller->StartRoutine(ForcedEndSequence(controller, std::move(onUnloaded)));
        return;
    }
    // With no screen stack there is nothing to fade or unload, but the caller's next step still
    // runs, at once.
    if (onUnloaded)
        onUnloaded();
}

}

#include "platform/engine/GameService.h"
#include "screens/parts/BattleSceneHandOff.h"

#include "data/master/QuestChapterData.h"
#include "data/player/UserInfo.h"
#include "data/player/ReceptionistVoicePlayer.h"
#include "foundation/SceneManagerUtil.h"
#include "net/QuestStartResponse.h"
#include "foundation/audio/AudioBgmController.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/parts/BattleSceneEntry.h"
#include "screens/parts/MenuHeader.h"
#include "screens/parts/MenuHeaderStamina.h"
#include "screens/parts/testing/ScreensWorld.h"
#include "ui/MenuBackController.h"
#include "ui/MenuLayout.h"

#include <gtest/gtest.h>

namespace Brenmar::Menu {
namespace {

using Events = std::vector<std::string>;
// Notes what a fake was asked, after the state changes seen up to then.
using Note = std::function<void(std::string)>;

// Screen that writes its lifecycle steps to the event list. The note has to be set before the
// first step, since calling an empty std::function throws; the scene set-up does so right after
// the build.
class StandInScreen : public MenuBase {
public:
    static constexpr char const* ClassName = "StandInScreen";
    Note note;

    void OnLeaveStart() override { note("screen:leave"); }
    void OnEnterStart() override { note("screen:show"); }
    platform::engine::Routine OnAfterBattlePrepare(UnloadBattleParam const& param) override
    {
        note("screen:prepare:" + std::to_string(static_cast<int>(param.LastQuestEndType)));
        return MenuBase::OnAfterBattlePrepare(param);
    }
};

class FakeBattle : public BattleSceneEntry {
public:
    explicit FakeBattle(Note note)
        : m_note(std::move(note))
    {
    }
    bool LoadScene(std::shared_ptr<Data::QuestChapterData> chapterData, std::string const& transactionId,
        std::shared_ptr<Net::QuestStartResponse const> questStartRes, bool isAutoBattle) override
    {
        // Chapter 11 with "tx-1", auto battle and no answer gives "battle:load:11:tx-1:auto"; a
        // null chapter reads as 0.
        m_note("battle:load:" + std::to_string(chapterData ? chapterData->chapter_id : 0) + ":" + transactionId + (isAutoBattle ? ":auto" : "")
            + (questStartRes ? ":answer" : ""));
        return takesQuest;
    }
    bool takesQuest { true };

private:
    Note m_note;
};

class HandOffTest : public ::testing::Test {
protected:
    // Members are built in declaration order: world has to stand before battle is placed among its
    // services. The note only captures this, and m_last is built after battle, so nothing may call
    // the note before the members are complete.
    HandOffTest()
        : battle(world.engine.Services().Emplace<BattleSceneEntry, FakeBattle>(Noter()))
    {
        world.engine.CreateObject("ReceptionistVoicePlayer").AddComponent<Audio::ReceptionistVoicePlayer>();
        // The three scenes share one screen class and differ in name alone, so a difference in
        // routing comes from the name. The lambda copies a pointer to a literal, which outlives
        // the loop.
        for (auto const* name : { "HomeMenu", "RaidBossMenu", "OtherMenu" }) {
            world.engine.RegisterScene(name, [this, name](platform::engine::Engine& e, platform::engine::Scene&) {
                MenuLayout::Parts parts;
                MenuLayout::Build<StandInScreen>(e, parts, name).note = Noter();
            });
        }
        world.engine.RegisterScene(BattleSceneHandOff::BattleSceneName, [](platform::engine::Engine& e, platform::engine::Scene&) {
            e.CreateObject("BattleManager");
        });
        chapter = world.AddLinked(world.Tables().QuestChapterDatas, R"({"chapter_id":11})");
    }

    // Settles the named screen and empties the event list. A failed assertion returns from this
    // helper only; the test body would run on.
    void OnScreen(char const* name)
    {
        world.controller->StartMenu(name, true, MenuTransition::None);
        ASSERT_TRUE(world.RunUntil([&] { return world.controller->GetCurrentMenu() && MenuController::IsUIEnable(); }));
        world.destinations->home = world.controller->GetCurrentMenu();
        // m_last keeps its values, so the next sample can still list changes made on the way here;
        // Baseline takes those out.
        events.clear();
    }

    Note Noter()
    {
        return [this](std::string event) {
            // Sampling first keeps the order within a single call: lock and blocker set before the
            // leave step are listed as "lock=1", "blocker=1", and only then "screen:leave".
            Watch();
            events.push_back(std::move(event));
        };
    }

    // The state a player could notice, as "name=value" whenever it changes.
    void Watch()
    {
        // Changes found in one sample are listed in the order of the table below, whatever order
        // they happened in. "covered" needs full opacity, so a fade half way counts as uncovered.
        // The opening effect is looked up from the fade image's object.
        auto* fade = world.controller->imageFadeScreen.Get();
        auto* bgm = Audio::AudioManager::CurrentBgmController();
        std::vector<std::pair<char const*, std::string>> const now {
            { "lock", world.controller->IsInTransition() ? "1" : "0" },
            { "blocker", world.controller->goTochBlocker->ActiveSelf() ? "1" : "0" },
            { "covered", fade->Object().ActiveSelf() && world.controller->canvasFadeScreen->Alpha() >= 1.0f ? "1" : "0" },
            { "menus", world.controller->goMenuRoot->ActiveSelf() ? "1" : "0" },
            { "effect", fade->Object().Find(BattleSceneHandOff::OpeningEffect) ? "1" : "0" },
            { "battle", SceneManagerUtil::IsLoaded(BattleSceneHandOff::BattleSceneName) ? "1" : "0" },
            { "bgm", bgm ? bgm->Object().Name() : "-" },
        };
        for (auto const& [key, value] : now) {
            auto& last = m_last[key];
            if (last != value)
                events.push_back(std::string(key) + "=" + value);
            last = value;
        }
    }
    void Run(int frames)
    {
        // One sample for each frame; a longer step would merge changes and lose one that came and
        // went in between.
        for (int i = 0; i < frames; ++i) {
            world.Frames(1);
            Watch();
        }
    }
    // Watches from a settled stack, so only changes are listed.
    void Baseline()
    {
        Watch();
        events.clear();
    }

    Testing::ScreensWorld world;
    Events events;
    FakeBattle& battle;
    std::shared_ptr<Data::QuestChapterData> chapter;
    std::map<std::string, std::string> m_last;
};

TEST_F(HandOffTest, TheStartCoversRestsTheScreenPlaysTheOpeningAndHandsOverTheQuest)
{
    OnScreen("HomeMenu");
    Baseline();
    BattleSceneHandOff::StartBattleScene(chapter, "tx-1", true);
    Watch();
    Run(100);
    // The 100 frames have to hold the 0.5 s fade, the 2 s opening and the scene load. When the
    // quest is handed over, the scene is loaded and the blocker is down; the music changes only
    // after that.
    EXPECT_EQ(events,
        (Events { "lock=1", "blocker=1", "covered=1", "screen:leave", "menus=0", "effect=1", "effect=0", "battle=1", "blocker=0",
            "battle:load:11:tx-1:auto", "bgm=Audio_Bgm_Battle" }));
    EXPECT_EQ(world.User().LastPlayChapterData, chapter);
    // The lock stays for the battle: no screen change gets through.
    EXPECT_FALSE(MenuController::IsUIEnable());
    EXPECT_EQ(world.controller->GetCurrentMenu()->Name(), "HomeMenu");
}

// A pushed screen's back bar goes with the menus: left over the battle, a
// tap on it would leave the screen under the battle while it is fought.
TEST_F(HandOffTest, ThePushedScreensBackBarIsHiddenWhileTheBattleRuns)
{
    OnScreen("RaidBossMenu");
    MenuBackController::Show();
    auto* bar = MenuBackController::Instance();
    ASSERT_NE(bar, nullptr);
    // Checked beforehand, since a bar that never showed would also pass the last line.
    ASSERT_TRUE(bar->Object().ActiveInHierarchy());
    BattleSceneHandOff::StartBattleScene(chapter, "tx-5");
    Run(100);
    ASSERT_TRUE(SceneManagerUtil::IsLoaded(BattleSceneHandOff::BattleSceneName));
    EXPECT_FALSE(bar->Object().ActiveInHierarchy());
}

TEST_F(HandOffTest, WithoutTheFadeTheMusicLeaveAndOpeningStartInTheSameCall)
{
    OnScreen("HomeMenu");
    // FadeIn brings the cover up at once; with autoFadeIn false the hand-off expects a display
    // that is already covered.
    MenuController::FadeIn(std::nullopt, 0.0f);
    Baseline();
    BattleSceneHandOff::StartBattleScene(chapter, "tx-2", false, false);
    Watch();
    EXPECT_EQ(events, (Events { "lock=1", "blocker=1", "screen:leave", "menus=0", "effect=1" }));
}

TEST_F(HandOffTest, ATouchEndsTheOpeningAtOnceAndSilencesTheEffects)
{
    OnScreen("HomeMenu");
    MenuController::FadeIn(std::nullopt, 0.0f);
    BattleSceneHandOff::StartBattleScene(chapter, "tx-3", false, false);
    Baseline();
    Run(3);
    // Three quiet frames show that the opening does not end by itself this early, so the removal
    // below is the touch's doing.
    EXPECT_TRUE(events.empty());
    Audio::AudioManager::OnPlayTapSE();
    world.inspector.TapAt({ 540.0f, 960.0f });
    Watch();
    Run(3);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front(), "effect=0");
    // The effects' source is silenced (a stop names the source's own clip, none for one-shots).
    EXPECT_TRUE(platform::engine::GameService<platform::audio::AudioRecorder>(world.engine).WasCalled("stop", ""));
}

// Without a touch the effect plays its 2 s animation through, in scaled time.
TEST_F(HandOffTest, WithoutATouchTheOpeningLastsItsAnimation)
{
    OnScreen("HomeMenu");
    MenuController::FadeIn(std::nullopt, 0.0f);
    BattleSceneHandOff::StartBattleScene(chapter, "tx-3", false, false);
    Baseline();
    // The end has to fall in frames 59 to 64, which for 2 s means about 30 frames a second; the
    // six frames leave room for rounding.
    Run(58);
    EXPECT_TRUE(events.empty());
    Run(6);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front(), "effect=0");
}

TEST_F(HandOffTest, WithTheQuestStartAnswerTheBattleGetsItAndItsTransactionId)
{
    OnScreen("HomeMenu");
    auto answer = std::make_shared<Net::QuestStartResponse>();
    answer->qtid = "q-7";
    BattleSceneHandOff::StartBattleScene(chapter, std::shared_ptr<Net::QuestStartResponse const>(answer));
    Run(100);
    // The id can only come from the answer's qtid, as the call passes none. Just this event
    // matters, so the list is searched and not compared whole.
    EXPECT_NE(std::find(events.begin(), events.end(), "battle:load:11:q-7:answer"), events.end());
}

struct MusicCase {
    char const* chapterJson;
    char const* bgm;
};

TEST_F(HandOffTest, TheChaptersMusicTheDefaultOrNone)
{
    for (auto const& row : { MusicCase { R"({"chapter_id":1})", "Audio_Bgm_Battle" }, MusicCase { R"({"chapter_id":2,"bgm_id":"Audio_Bgm_Boss"})", "Audio_Bgm_Boss" },
             MusicCase { R"({"chapter_id":3,"bgm_id":""})", "(none)" } }) {
        auto const record = world.AddLinked(world.Tables().QuestChapterDatas, row.chapterJson);
        EXPECT_EQ(BattleSceneHandOff::BattleBgm(record.get()).value_or("(none)"), row.bgm) << row.chapterJson;
    }
    EXPECT_EQ(BattleSceneHandOff::BattleBgm(nullptr).value_or("(none)"), "Audio_Bgm_Battle");
}

struct RoutingCase {
    char const* name;
    char const* screen;
    std::optional<UnloadBattleParam> param;
    Events expected;
};

void PrintTo(RoutingCase const& c, std::ostream* os) { *os << c.name; }

class HandOffRouting : public HandOffTest, public ::testing::WithParamInterface<RoutingCase> { };

TEST_P(HandOffRouting, TheEndBringsTheMenusBackAndRoutesThePlayer)
{
    auto const& row = GetParam();
    OnScreen(row.screen);
    BattleSceneHandOff::StartBattleScene(chapter, "tx-4");
    Run(100);
    // The end type is held statically, so one left from before would decide the last check in
    // place of this ending.
    Audio::ReceptionistVoicePlayer::ClearLastQuestEndType();
    MenuController::FadeIn(std::nullopt, 0.0f);
    Baseline();
    BattleSceneHandOff::UnloadBattleScene(row.param);
    Watch();
    Run(40);
    // Opened screens are appended after the state changes, so their place in the list says nothing
    // about when they opened.
    auto routed = events;
    routed.insert(routed.end(), world.opened.begin(), world.opened.end());
    EXPECT_EQ(routed, row.expected);
    EXPECT_TRUE(MenuController::IsUIEnable());
    auto const last = Audio::ReceptionistVoicePlayer::LastQuestEndType();
    EXPECT_EQ(last.has_value(), row.param.has_value());
}

// The battle's lock is still set when its end starts; the screen's step reads
// the end type (a retire when the battle handed back nothing).
Events const BackOnTheScreen { "blocker=1", "battle=0", "lock=0", "blocker=0", "menus=1", "screen:prepare:1", "screen:show", "covered=0" };
Events const BackOnTheScreenNoParam { "blocker=1", "battle=0", "lock=0", "blocker=0", "menus=1", "screen:prepare:3", "screen:show", "covered=0" };
// The stand-in home push hands back the screen that was current.
Events ANewHome(char const* screen)
{
    // There are no "screen:" entries because the old screen is neither prepared nor shown again.
    // The last two entries come from the world's list of opened screens.
    return { "blocker=1", "battle=0", "lock=0", "blocker=0", "menus=1", "covered=0", "HomeMenu:none", std::string("preBattleFlag:") + screen };
}

// Home returns to itself in its three rows; the raid screen does too, unless the param's second
// argument is true; the other screen gives way to a new home. Row names become part of the test
// names, so they must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Routes, HandOffRouting,
    ::testing::Values(RoutingCase { "home", "HomeMenu", UnloadBattleParam(Net::QuestEndType::Clear), BackOnTheScreen },
        RoutingCase { "home_forced", "HomeMenu", UnloadBattleParam(Net::QuestEndType::Clear, true), BackOnTheScreen },
        RoutingCase { "home_no_param", "HomeMenu", std::nullopt, BackOnTheScreenNoParam },
        RoutingCase { "raid", "RaidBossMenu", UnloadBattleParam(Net::QuestEndType::Clear), BackOnTheScreen },
        RoutingCase { "raid_no_param", "RaidBossMenu", std::nullopt, BackOnTheScreenNoParam },
        RoutingCase { "raid_forced", "RaidBossMenu", UnloadBattleParam(Net::QuestEndType::Clear, true), ANewHome("RaidBossMenu") },
        RoutingCase { "other", "OtherMenu", UnloadBattleParam(Net::QuestEndType::Dead), ANewHome("OtherMenu") }),
    [](auto const& info) { return std::string(info.param.name); });

// A logout during a battle: back to whatever its callback opens, with the
// lock let go once, by that screen change.
TEST_F(HandOffTest, AForcedEndLeavesTheLockToTheScreenItsCallbackPushes)
{
    OnScreen("HomeMenu");
    BattleSceneHandOff::StartBattleScene(chapter, "tx-5");
    Run(100);
    MenuController::FadeOut(std::nullopt, 0.0f); // the battle is showing
    Baseline();
    BattleSceneHandOff::UnloadForceBattleScene([this] { world.controller->StartMenu("OtherMenu", true, MenuTransition::Fade); });
    Watch();
    Run(60);
    // The first lock=0 is the battle's lock going, which lets the callback's StartMenu through.
    // The callback runs once the scene is gone, so battle=0 stands before lock=1; that lock and
    // the last lock=0 belong to the new screen. The blocker stays up from the start to the very
    // end.
    EXPECT_EQ(events,
        (Events { "lock=0", "blocker=1", "covered=1", "battle=0", "lock=1", "menus=1", "screen:leave", "covered=0", "screen:show", "lock=0", "blocker=0" }));
    EXPECT_EQ(world.controller->GetCurrentMenu()->Name(), "OtherMenu");
}

TEST_F(HandOffTest, ABattleThatDoesNotTakeTheQuestBringsTheMenusBack)
{
    battle.takesQuest = false;
    OnScreen("HomeMenu");
    BattleSceneHandOff::StartBattleScene(chapter, "tx-6");
    // Longer than the 100 frames of the other starts, as the refused battle has to be unloaded and
    // the menus brought back as well.
    Run(150);
    EXPECT_FALSE(SceneManagerUtil::IsLoaded(BattleSceneHandOff::BattleSceneName));
    EXPECT_TRUE(world.controller->goMenuRoot->ActiveSelf());
    EXPECT_TRUE(MenuController::IsUIEnable());
    EXPECT_TRUE(world.engine.Log().Contains("no battle took the quest"));
}

}
}

namespace Brenmar::Menu {
namespace {

// A battle of a minute and more: the header drawn as the menus come back
// already shows the server's seconds to full less the time since its answer.
TEST_F(HandOffTest, TheHeaderComesBackWithTheLiveStaminaCountdown)
{
    // Three points are missing (20 - 17) with 370 s to full. After more than 60 s fewer than 310 s
    // are left, one point has come in, and the header has to read 18/20 without a new answer from
    // the server.
    world.profile->max_st = 20;
    world.profile->st = 17;
    world.profile->st_sec = 370;
    world.profile->Setup();
    auto const answered = platform::engine::DeviceNow();
    OnScreen("HomeMenu");
    BattleSceneHandOff::StartBattleScene(chapter, "tx-7");
    Run(100);
    world.Frames(1800);
    BattleSceneHandOff::UnloadBattleScene(UnloadBattleParam(Net::QuestEndType::Clear));
    // Stops as soon as the menus are active, so the texts are read as first drawn and not after a
    // later refresh.
    ASSERT_TRUE(world.RunUntil([&] { return world.controller->goMenuRoot->ActiveSelf(); }, 300)) << "the menus come back";
    auto const now = platform::engine::DeviceNow();
    ASSERT_GT(now - answered, std::chrono::seconds(60));
    // Whole seconds left, the fraction dropped.
    auto const remain = static_cast<std::int32_t>(std::chrono::duration_cast<std::chrono::seconds>(answered + std::chrono::seconds(370) - now).count());
    auto const& stamina = *world.bars.header->menuHeaderStamina;
    EXPECT_EQ(stamina.textStaminaTime->GetText(), MenuHeaderStamina::StaminaTimeText(remain));
    EXPECT_EQ(stamina.textStaminaCount->GetText(), "18/20") << remain << " s left: two points to wait for";
}

}
}

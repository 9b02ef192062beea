/*
 * Drives a battle through its states, its end, its clock and its pause dialog, and checks what is
 * logged, shown and posted. Each test starts a chapter in a BattleWorld, which steps frames on
 * demand and hands out the section, dice, hero and dialogs for the test to trigger. Effects are
 * read back from the world's event log, its transport's posted requests and the manager's own
 * fields. A quest-end answer is scripted before the start in tests that wait for the request,
 * because the request goes out by itself once the end effect has played. The clock tests rely on
 * about 30 frames making one second.
 */
#include "battle/BattleManager.h"

#include "battle/BattleTimer.h"
#include "battle/testing/BattleWorld.h"
#include "data/player/User.h"
#include "foundation/SceneManagerUtil.h"
#include "foundation/inhouse/KeepToFadeInOut.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/SceneInputSwitch.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

#include <boost/json/parse.hpp>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace Brenmar::Battle {
namespace {

using Net::QuestEndType;
using Testing::BattleWorld;

// The fixture of the whole suite; the parameterized classes derive from it, so every test and
// table row gets a fresh world.
struct BattleManagerTest : ::testing::Test {
    BattleWorld world;

    // Dereferences without a check, so it is for use once a start has succeeded.
    BattleManager& Manager() { return *world.battle; }
    // The end type of each QuestEnd request posted.
    std::vector<std::int64_t> SentEndTypes() const
    {
        // Holds the types in posting order, so comparing it with a one-element list also proves
        // that no second end was posted. A body without data or qrt makes at() throw, which fails
        // the test.
        std::vector<std::int64_t> types;
        for (auto const& posted : world.transport.Posted()) {
            if (posted.url.ends_with("/QuestEnd") || posted.url.find("QuestEnd") != std::string::npos)
                types.push_back(boost::json::parse(posted.body).at("data").at("qrt").as_int64());
        }
        return types;
    }
    // The record of the last request posted.
    boost::json::object LastSent() const { return boost::json::parse(world.transport.Posted().back().body).at("data").as_object(); }
    // Asks the scene manager and not the battle, so it needs no live manager to answer.
    bool Unloaded() const { return !SceneManagerUtil::IsLoaded(BattleScene::SceneName); }
    // The quest ended, the effect played and the log went out.
    [[nodiscard]] bool UntilSent(std::size_t count = 1)
    {
        // Counts every posted request, not just quest ends. The 200 frames are about 6.7 s, well
        // over the 2 s that the end effect is waited for.
        return world.StepUntil([&] { return world.transport.Posted().size() >= count; }, 200);
    }
};

// --- States

struct StateCase {
    // Used in failure messages and, through CaseName, as the name of the generated test.
    char const* name;
    std::int32_t chapter;
    // Runs with the battle already in its first InBattle, and has to bring about all further
    // changes itself.
    std::function<void(BattleWorld&)> play;
    // The complete list of states entered since the start, so a repeated or extra state fails the
    // row as much as a missing one.
    std::vector<std::string> trace;
    // Empty when the row leaves the quest running; then no request is waited for.
    std::optional<QuestEndType> end;
};

// Joins the fixture with the row, so a table entry can use the same helpers as a plain test.
class BattleStates : public BattleManagerTest, public ::testing::WithParamInterface<StateCase> { };

TEST_P(BattleStates, FollowTheTable)
{
    auto const& row = GetParam();
    // Scripted for every row, including those that never end the quest and so leave it unused.
    world.ScriptQuestEnd(R"("qexp":10)");
    // A limit of 0 means no limit. The other rows get 5 s: short enough for the time-up row to run
    // out within its 400 frames, about 13 s, and long enough for the rest to act first.
    ASSERT_TRUE(world.StartInBattle(row.chapter, BattleWorld::Limit(row.chapter == BattleWorld::OneSection ? 0 : 5))) << row.name;
    row.play(world);
    world.log.Drain();
    EXPECT_EQ(world.log.Only("state "), row.trace) << row.name;
    if (row.end) {
        ASSERT_TRUE(UntilSent()) << row.name;
        EXPECT_EQ(SentEndTypes(), std::vector<std::int64_t> { static_cast<std::int64_t>(*row.end) }) << row.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, BattleStates,
    ::testing::Values(
        StateCase { "uncovered", BattleWorld::TwoSections, [](BattleWorld&) {}, { "state InBattle" }, std::nullopt },
        StateCase { "section done, not the last", BattleWorld::TwoSections, [](BattleWorld& w) { w.section->Complete(); },
            { "state InBattle", "state OutBattle", "state DiceRoll" }, std::nullopt },
        StateCase { "dice applied, fades done", BattleWorld::TwoSections,
            [](BattleWorld& w) {
                // Completing a section that is not the last leads to the dice roll, not to a
                // result. Winning a face then starts the fades, so InBattle comes back only some
                // frames later and has to be stepped to.
                w.section->Complete();
                w.dice->Win(std::make_shared<Data::DiceRollData>());
                EXPECT_TRUE(w.StepUntil([&] { return w.battle->BattleState == BattleState::InBattle; }));
            },
            { "state InBattle", "state OutBattle", "state DiceRoll", "state InBattle" }, std::nullopt },
        StateCase { "last section", BattleWorld::OneSection, [](BattleWorld& w) { w.section->Complete(); },
            { "state InBattle", "state OutBattle", "state Result" }, QuestEndType::Clear },
        StateCase { "time up", BattleWorld::TwoSections,
            [](BattleWorld& w) { EXPECT_TRUE(w.StepUntil([&] { return w.battle->BattleState == BattleState::Result; }, 400)); },
            { "state InBattle", "state Result" }, QuestEndType::TimeUp },
        StateCase { "hero dead", BattleWorld::TwoSections,
            [](BattleWorld& w) {
                // Only the flag is set; the running battle has to notice it by itself, and one
                // frame must be enough.
                w.hero->dead = true;
                w.Frames(1);
            },
            { "state InBattle", "state Result" }, QuestEndType::Dead },
        StateCase { "retire confirmed", BattleWorld::TwoSections,
            [](BattleWorld& w) {
                // Closing with false means the dialog was confirmed and not cancelled, which is
                // what turns it into a retire.
                w.battle->OpenOptionDialog();
                w.dialogs->ClosePause(false);
            },
            { "state InBattle", "state Result" }, QuestEndType::Retire }),
    [](auto const& info) { return Testing::CaseName(info.param.name); });

// The first end wins: once time is up, neither the hero's flag nor a direct call may replace the
// type or cause a second request.
TEST_F(BattleManagerTest, ADeathAfterATimeUpChangesNothing)
{
    world.ScriptQuestEnd(R"("qexp":10)");
    ASSERT_TRUE(world.StartInBattle(BattleWorld::TwoSections, BattleWorld::Limit(1)));
    ASSERT_TRUE(world.StepUntil([&] { return Manager().isQuestEnded; }, 100));
    // The death is reported both ways, by the flag the battle looks at and by the call it would
    // lead to.
    world.hero->dead = true;
    BattleManager::OnQuestEnd(QuestEndType::Dead);
    world.Frames(2);
    ASSERT_TRUE(UntilSent());
    // Leaves room for a wrongly queued second request to show up before the list is checked.
    world.Frames(10);
    EXPECT_EQ(SentEndTypes(), std::vector<std::int64_t> { 4 }) << "one end, the first";
    EXPECT_EQ(Manager().BattleState, BattleState::Result);
}

// --- The end, in order

struct EndCase {
    // Also picks the time limit: the time-up row gets 1 s, the others none, so the clock cannot
    // end their quest first.
    QuestEndType type;
    std::function<void(BattleWorld&)> end;
    // The clip's name alone; the test puts "sound " in front to match the log entry.
    char const* sound;
};

class EndOrder : public BattleManagerTest, public ::testing::WithParamInterface<EndCase> { };

// Pins the order of the end: the state changes, the section stops, the end's sound plays, and the
// request leaves only after the effect's wait.
TEST_P(EndOrder, StopsTheSectionSoundsTheEndWaitsTheEffectThenSends)
{
    auto const& row = GetParam();
    world.ScriptQuestEnd(R"("qexp":10)");
    ASSERT_TRUE(world.StartInBattle(BattleWorld::TwoSections, BattleWorld::Limit(row.type == QuestEndType::TimeUp ? 1 : 0)));
    // Drops what the start logged, so that the order below covers only the end.
    world.log.events.clear();
    float const started = world.engine.GetTime().RealtimeSinceStartup();
    row.end(world);
    // The end may take frames to arrive, as with the 1 s limit, so its moment is measured only
    // when isQuestEnded is seen.
    ASSERT_TRUE(world.StepUntil([&] { return Manager().isQuestEnded; }, 100));
    float const ended = world.engine.GetTime().RealtimeSinceStartup();
    ASSERT_TRUE(UntilSent());
    float const sent = world.engine.GetTime().RealtimeSinceStartup();

    std::vector<std::string> order;
    for (auto const& event : world.log.events) {
        // Keeps only the four kinds of event the order is about. Any request is kept, so an
        // unexpected one before the quest end would fail the comparison.
        if (event == "section stop" || event.starts_with("request") || event == std::string("sound ") + row.sound || event == "state Result")
            order.push_back(event);
    }
    EXPECT_EQ(order, (std::vector<std::string> { "state Result", "section stop", std::string("sound ") + row.sound, "request QuestEnd" }));
    // The result clips last 2 s, waited for on unscaled time.
    EXPECT_GE(sent - ended, 2.0f - 0.05f);
    // The upper bound leaves 0.3 s, about nine frames, for noticing the end and posting the
    // request.
    EXPECT_LT(sent - std::max(started, ended), 2.3f);
    EXPECT_EQ(LastSent().at("qrt").as_int64(), static_cast<std::int64_t>(row.type));
    EXPECT_EQ(LastSent().at("qtid").as_string(), "tx-9");
}

INSTANTIATE_TEST_SUITE_P(EndTypes, EndOrder,
    ::testing::Values(EndCase { QuestEndType::Clear,
                          [](BattleWorld& w) {
                              // The chapter has two sections, so a clear needs the first one
                              // completed, a dice face won and the fades finished before the
                              // second can be completed.
                              w.section->Complete();
                              w.dice->Win(std::make_shared<Data::DiceRollData>());
                              EXPECT_TRUE(w.StepUntil([&] { return w.battle->BattleState == BattleState::InBattle; }));
                              // Cleared a second time, so that nothing from the first section is
                              // taken for part of the end.
                              w.log.events.clear();
                              w.section->Complete();
                          },
                          "Audio_Se_ResultClearVfx" },
        EndCase { QuestEndType::Dead, [](BattleWorld& w) { w.hero->dead = true; }, "Audio_Se_ResultFailureVfx" },
        EndCase { QuestEndType::Retire,
            [](BattleWorld& w) {
                w.battle->OpenOptionDialog();
                w.dialogs->ClosePause(false);
            },
            "Audio_Se_ResultFailureVfx" },
        EndCase { QuestEndType::TimeUp, [](BattleWorld&) {}, "Audio_Se_TimeUp" }),
    [](auto const& info) { return std::to_string(static_cast<int>(info.param.type)); });

// A retire confirmed in the pause dialog starts at time scale 0: the effect's
// wait is unscaled, so the log still goes out.
TEST_F(BattleManagerTest, TheEffectWaitRunsUnscaledAtTimeScaleZero)
{
    world.ScriptQuestEnd(R"("qexp":10)");
    ASSERT_TRUE(world.StartInBattle(BattleWorld::TwoSections));
    // Together with the next line this builds the moment after a confirmed dialog: the dialog
    // counts as closed while the game is still paused.
    BattleTimer::Pause(false);
    Manager().isOptionDialogOpend = false;
    BattleManager::OnQuestEnd(QuestEndType::Retire);
    EXPECT_EQ(world.engine.GetTime().TimeScale(), 0.0f);
    ASSERT_TRUE(UntilSent()) << "sent while the game's time stands still";
    // Still 0 after sending, so the wait really ended on unscaled time and not because something
    // resumed the game.
    EXPECT_EQ(world.engine.GetTime().TimeScale(), 0.0f);
}

// A section that reports after the quest ended (a late release) changes
// nothing: no bank into the sent log, no dice, no new state.
TEST_F(BattleManagerTest, ASectionReportingAfterTheEndChangesNothing)
{
    world.ScriptQuestEnd(R"("qexp":10)");
    ASSERT_TRUE(world.StartInBattle(BattleWorld::TwoSections));
    BattleManager::OnQuestEnd(QuestEndType::Retire);
    // The end's own "section stop" is logged within OnQuestEnd, before this clear, so any section
    // event found later comes from the late calls.
    world.log.events.clear();
    // Three late arrivals: the section's own report, the handler it would reach, and an attempt to
    // start another section.
    world.section->Complete();
    Manager().OnSectionCompleted();
    Manager().StartSection({});
    ASSERT_TRUE(UntilSent());
    EXPECT_EQ(world.log.Only("score"), std::vector<std::string> {});
    EXPECT_EQ(world.log.Only("dice"), std::vector<std::string> {});
    EXPECT_EQ(world.log.Only("section"), std::vector<std::string> {});
    EXPECT_EQ(Manager().BattleState, BattleState::Result);
    // A completed section would have banked its score, so 0 shows that the late report left the
    // log alone.
    EXPECT_EQ(LastSent().at("gpoint").as_int64(), 0);
}

// What is sent is the log as it stood at the end, whatever is added during the effect.
TEST_F(BattleManagerTest, TheLogIsFrozenWhenTheQuestEnds)
{
    world.ScriptQuestEnd(R"("qexp":10)");
    ASSERT_TRUE(world.StartInBattle(BattleWorld::OneSection));
    // With 5 points before the end and 1000 after it, a log read at sending time would give 1005
    // and not 5.
    BattleManager::QuestLog()->AddScore(5);
    // Enhance items are gathered as a fraction and sent whole, rounded down: 2.7 goes out as 2.
    BattleManager::QuestLog()->AddEnhanceItems(2.7f);
    BattleManager::OnQuestEnd(QuestEndType::Clear);
    BattleManager::QuestLog()->AddScore(1000);
    ASSERT_TRUE(UntilSent());
    EXPECT_EQ(LastSent().at("gpoint").as_int64(), 5);
    EXPECT_EQ(LastSent().at("gitem").as_int64(), 2);
}

// With no section to fight, the battle has to end itself, and it still goes through request,
// result dialog and unload like any other end.
TEST_F(BattleManagerTest, AChapterWithoutSectionsEndsAsARetireAndUnloads)
{
    world.ScriptQuestEnd(R"("qexp":0)");
    // Uses Start and not StartInBattle, because this chapter never gets to fight.
    ASSERT_TRUE(world.Start(BattleWorld::NoSections));
    ASSERT_TRUE(UntilSent());
    // 3 is the number sent for Retire.
    EXPECT_EQ(SentEndTypes(), std::vector<std::int64_t> { 3 });
    EXPECT_TRUE(world.engine.Log().Contains("has no sections"));
    // closeResult is set once the result dialog has been opened, so this waits for the answer to
    // be handled.
    ASSERT_TRUE(world.StepUntil([&] { return world.dialogs->closeResult != nullptr; }));
    world.dialogs->CloseResult(false);
    ASSERT_TRUE(world.StepUntil([&] { return Unloaded(); }, 200));
    EXPECT_EQ(world.log.Only("section"), std::vector<std::string> { "section stop" }) << "no section was set up";
}

// --- The clock

TEST_F(BattleManagerTest, WithoutALimitTheClockIsHiddenAndNeverEndsTheQuest)
{
    ASSERT_TRUE(world.StartInBattle(BattleWorld::TwoSections, BattleWorld::Limit(0)));
    // About 6.7 s of fighting. The timer is expected to be exactly 0 afterwards, so without a
    // limit time is not even counted.
    world.Frames(200);
    EXPECT_FALSE(Manager().goTimeCount->ActiveSelf());
    EXPECT_EQ(Manager().textTimeCount->GetText(), "");
    EXPECT_FALSE(Manager().isQuestEnded);
    EXPECT_EQ(Manager().timer, 0.0f);
}

TEST_F(BattleManagerTest, TheClockCountsUnpausedFightingAndEndsTheQuestOnce)
{
    world.ScriptQuestEnd(R"("qexp":0)");
    ASSERT_TRUE(world.StartInBattle(BattleWorld::TwoSections, BattleWorld::Limit(3)));
    EXPECT_TRUE(Manager().goTimeCount->ActiveSelf());
    EXPECT_EQ(Manager().textTimeCount->GetText(), "00:03");
    std::vector<std::string> shown { Manager().textTimeCount->GetText() };
    // Notes the text whenever it differs from the last one noted, which yields each value shown
    // once and in order. Fighting for 3 s takes about 90 of the 200 frames.
    ASSERT_TRUE(world.StepUntil([&] {
        auto const& text = Manager().textTimeCount->GetText();
        if (text != shown.back())
            shown.push_back(text);
        return Manager().isQuestEnded;
    }, 200));
    EXPECT_EQ(shown, (std::vector<std::string> { "00:03", "00:02", "00:01", "00:00" }));
    // The tolerance is one and a half frames, since the end is only noticed on a frame boundary.
    EXPECT_NEAR(Manager().timer, 3.0f, 0.05f);
    ASSERT_TRUE(UntilSent());
    world.Frames(30);
    EXPECT_EQ(SentEndTypes(), std::vector<std::int64_t> { 4 }) << "time up once";
}

TEST_F(BattleManagerTest, TheClockStandsThroughPausesTheDiceAndTheFades)
{
    ASSERT_TRUE(world.StartInBattle(BattleWorld::TwoSections, BattleWorld::Limit(60)));
    world.Frames(30);
    // The reference for the checks that follow. They compare for exact equality, because a
    // standing clock must add nothing at all.
    float const fought = Manager().timer;
    EXPECT_NEAR(fought, 1.0f, 0.05f);

    BattleTimer::Pause(false);
    world.Frames(60);
    EXPECT_EQ(Manager().timer, fought) << "paused";
    BattleTimer::Unpause();

    world.section->Complete();
    world.Frames(60);
    EXPECT_EQ(Manager().timer, fought) << "dice roll";
    world.dice->Win(std::make_shared<Data::DiceRollData>());
    std::vector<float> during;
    // The timer is noted before the state is tested, so the last entry is the value on the very
    // frame fighting resumes.
    ASSERT_TRUE(world.StepUntil([&] {
        during.push_back(Manager().timer);
        return Manager().BattleState == BattleState::InBattle;
    }));
    EXPECT_EQ(during.back(), fought) << "fades between the sections";
    // One more second of fighting shows that the clock runs on from where it stood and does not
    // restart.
    world.Frames(30);
    EXPECT_NEAR(Manager().timer, fought + 1.0f, 0.05f);
}

// The driver's pause and resume: the frame after each adds nothing, so the
// time away is not counted.
TEST_F(BattleManagerTest, TheApplicationsPauseAndResumeAddNoTime)
{
    ASSERT_TRUE(world.StartInBattle(BattleWorld::TwoSections, BattleWorld::Limit(60)));
    world.Frames(3);
    world.engine.SetApplicationPaused(true);
    float const before = Manager().timer;
    world.Frames(1);
    EXPECT_EQ(Manager().timer, before);
    // Pausing the application opened the pause dialog, so it must be cancelled before the battle
    // can count again.
    world.dialogs->ClosePause(true);
    world.engine.SetApplicationPaused(false);
    world.Frames(1);
    EXPECT_EQ(Manager().timer, before) << "the first frame back";
    // From the second frame on, time counts as usual.
    world.Frames(1);
    EXPECT_GT(Manager().timer, before);
}

// --- The pause dialog

TEST_F(BattleManagerTest, ThePauseButtonOpensThePauseDialogThroughTheTouchRouting)
{
    ASSERT_TRUE(world.StartInBattle(BattleWorld::TwoSections));
    // Tapped by name through the UI and not by calling the manager, so a panel covering the button
    // would fail here and be named in blockedBy.
    auto const tapped = world.inspector.Tap("ButtonOption");
    ASSERT_EQ(tapped.result, platform::ui::UiInspector::TapResult::Tapped) << tapped.blockedBy;
    EXPECT_EQ(world.log.Only("open"), std::vector<std::string> { "open pause" });
    EXPECT_TRUE(BattleTimer::IsPause());
    EXPECT_EQ(world.engine.GetTime().TimeScale(), 0.0f);
    EXPECT_FALSE(Manager().eventSystem->IsEnabled()) << "the battle's input is off";
    EXPECT_TRUE(Manager().isOptionDialogOpend);
}

TEST_F(BattleManagerTest, SendingTheAppAwayOpensThePauseDialogOnlyInBattle)
{
    ASSERT_TRUE(world.StartInBattle(BattleWorld::TwoSections));
    world.engine.SetApplicationPaused(true);
    EXPECT_EQ(world.log.Only("open"), std::vector<std::string> { "open pause" });
    // Cancelled, so the battle is fighting again before the second half of the test.
    world.dialogs->ClosePause(true);
    world.engine.SetApplicationPaused(false);

    // Moves the battle into the dice roll, where going away must not open the dialog.
    world.section->Complete();
    world.engine.SetApplicationPaused(true);
    world.engine.SetApplicationPaused(false);
    EXPECT_EQ(world.log.Only("open").size(), 1u) << "not in the dice roll";
}

struct Refusal {
    char const* name;
    // Puts the battle into a state in which opening must be refused.
    std::function<void(BattleWorld&)> arrange;
};

class PauseRefused : public BattleManagerTest, public ::testing::WithParamInterface<Refusal> { };

TEST_P(PauseRefused, OpensNothing)
{
    ASSERT_TRUE(world.StartInBattle(BattleWorld::TwoSections));
    GetParam().arrange(world);
    // Counted after arranging, because the "already open" row opens one itself: there the count is
    // 1 before and must stay 1.
    auto const opened = world.log.Only("open").size();
    world.battle->OpenOptionDialog();
    EXPECT_EQ(world.log.Only("open").size(), opened) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Cases, PauseRefused,
    ::testing::Values(Refusal { "paused", [](BattleWorld&) { BattleTimer::Pause(false); } },
        Refusal { "outside InBattle", [](BattleWorld& w) { w.battle->BattleState = BattleState::OutBattle; } },
        Refusal { "already open", [](BattleWorld& w) { w.battle->OpenOptionDialog(); } },
        Refusal { "dice roll", [](BattleWorld& w) { w.section->Complete(); } },
        Refusal { "quest over", [](BattleWorld&) { BattleManager::OnQuestEnd(QuestEndType::Retire); } }),
    [](auto const& info) { return Testing::CaseName(info.param.name); });

TEST_F(BattleManagerTest, ClosingThePauseDialogResumesOrRetires)
{
    world.ScriptQuestEnd(R"("qexp":0)");
    ASSERT_TRUE(world.StartInBattle(BattleWorld::TwoSections));
    Manager().OpenOptionDialog();
    // True means cancelled: pause, time scale, input and the open flag all have to return to their
    // fighting values.
    world.dialogs->ClosePause(true);
    EXPECT_FALSE(BattleTimer::IsPause());
    EXPECT_EQ(world.engine.GetTime().TimeScale(), 1.0f);
    EXPECT_TRUE(Manager().eventSystem->IsEnabled()) << "cancelled: input back on";
    EXPECT_FALSE(Manager().isOptionDialogOpend);
    EXPECT_EQ(Manager().BattleState, BattleState::InBattle);

    // Opening works a second time only because the cancel above cleared the flag and the pause.
    Manager().OpenOptionDialog();
    world.dialogs->ClosePause(false);
    EXPECT_FALSE(Manager().eventSystem->IsEnabled()) << "retired: input stays off";
    EXPECT_FALSE(Manager().isOptionDialogOpend);
    EXPECT_TRUE(Manager().isQuestEnded);
    ASSERT_TRUE(UntilSent());
    EXPECT_EQ(SentEndTypes(), std::vector<std::int64_t> { 3 });
}

}
}

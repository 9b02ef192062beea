// The score and combo over the real battle scene: banking at the combo
// step's rate, the pending store and when it is lost, the combo's voices,
// the breaks, the labels' animations at time scale 0 and the look lines.
#include "battle/BattleScore.h"

#include "battle/BattleManager.h"
#include "battle/BattleView.h"
#include "battle/testing/BattleWorld.h"
#include "platform/audio/AudioRecorder.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <boost/json/parse.hpp>

#include <string>
#include <vector>

namespace Brenmar::Battle {
namespace {

using Testing::BattleWorld;
using Info = BattleScore::ComboBonusInfo;

// Fixture whose constructor brings a real battle up to play before each test body runs. A
// constructor cannot use ASSERT, so the result of the start is kept in `started` and each test
// that uses this battle asserts it first. The helpers reach the live score, swap its steps, and
// read what it logged, spoke and drew.
struct BattleScoreTest : ::testing::Test {
    BattleScoreTest()
    {
        // Set before the battle starts, as Score() needs the battle's score to be a BattleScore.
        world.keepScore = true;
        started = world.StartInBattle(BattleWorld::TwoSections);
    }
    // Valid only after a successful start: the cast result is dereferenced at once, with no null
    // check.
    BattleScore& Score() { return *dynamic_cast<BattleScore*>(world.battle->battleScore.get()); }
    // Steps of the test's own, set up as the battle does.
    BattleScore& WithSteps(std::vector<Info> steps, std::int32_t checkVoiceCount = 100)
    {
        auto& score = Score();
        score.comboBonusInfos = std::move(steps);
        score.checkVoiceCount = checkVoiceCount;
        // Setup derives the last step's value and the repeated voice from the steps, so it must
        // follow their replacement. The tests expect it to leave the banked score alone.
        score.Setup();
        return score;
    }
    std::int32_t LoggedScore() { return BattleManager::QuestLog()->gpoint; }
    // The voices played since the last call.
    std::vector<std::string> Voices()
    {
        // m_seen moves past each event, matching or not, so a call returns only what was played
        // since the one before. Call it once before the action under test to drop older voices.
        std::vector<std::string> voices;
        auto const& events = platform::engine::GameService<platform::audio::AudioRecorder>(world.engine).Events();
        for (; m_seen < events.size(); ++m_seen) {
            if (events[m_seen].action == "one-shot" && events[m_seen].clip.starts_with("Audio_Voice_Combo"))
                voices.push_back(events[m_seen].clip);
        }
        return voices;
    }
    std::string ScoreLine()
    {
        for (auto const& line : BattleView::Describe(world.engine)) {
            if (line.starts_with("score:"))
                return line;
        }
        // Returned instead of an empty string, so that a failed comparison names the cause.
        return "no score line";
    }

    BattleWorld world;
    bool started { false };

private:
    // Index of the first audio event not yet read by Voices(); it relies on the recorder's list
    // only growing.
    std::size_t m_seen { 0 };
};

// The two limits differ by one: at a combo of exactly 10 the first voice speaks, but the 1.1 rate
// starts at 11.
std::vector<Info> const TwoSteps { { 10, 1.1f, "Audio_Voice_Combo_10" }, { 30, 1.5f, "Audio_Voice_Combo_30" } };

TEST_F(BattleScoreTest, TheSceneSetsUpItsOwnScoreFromTheTemplate)
{
    ASSERT_TRUE(started);
    auto& score = Score();
    ASSERT_EQ(score.comboBonusInfos.size(), 3u);
    EXPECT_EQ(score.comboBonusInfos.back().reachValue, 50);
    // Both values come from the last of the template's three steps, which has a clip of its own.
    EXPECT_EQ(score.lastComboReachValue, 50);
    EXPECT_EQ(score.lastComboVoice, "Audio_Voice_Combo_50");
    EXPECT_EQ(score.checkVoiceCount, 100);
    EXPECT_EQ(score.textScore->GetText(), "0");
    EXPECT_FALSE(score.goComboPanel->ActiveSelf());
    EXPECT_EQ(ScoreLine(), "score: 0, store hidden, combo hidden");
}

struct BankCase {
    char const* name;
    std::vector<Info> steps;
    std::int32_t combo;
    float rate;
    std::int32_t banked;
};

// Each row stores 100 points and banks them, so the banked value shows the rate directly: 100 at
// 1.1 gives 110. The score carries over from row to row, which is why a running total is compared;
// it ends at 670.
TEST_F(BattleScoreTest, BankingUsesTheRateOfTheLastStepStrictlyBelowTheCombo)
{
    ASSERT_TRUE(started);
    BankCase const cases[] = {
        { "no steps", {}, 40, 1.0f, 100 },
        { "below the first", TwoSteps, 9, 1.0f, 100 },
        { "at the first", TwoSteps, 10, 1.0f, 100 },
        { "above the first", TwoSteps, 11, 1.1f, 110 },
        { "at the second", TwoSteps, 30, 1.1f, 110 },
        { "above the second", TwoSteps, 31, 1.5f, 150 },
    };
    std::int32_t total = 0;
    for (auto const& row : cases) {
        auto& score = WithSteps(row.steps);
        // Written directly, so the row tests the exact count without AddCombo's voices or maximum.
        score.currentCombo = row.combo;
        auto const* step = score.GetComboBonusInfo();
        // No step reached gives null, which banks at the plain rate of 1.0.
        EXPECT_EQ(step ? step->bonusRate : 1.0f, row.rate) << row.name;
        score.AddStoreScore(100, false);
        score.CheckStoreScore();
        total += row.banked;
        EXPECT_EQ(score.score, total) << row.name;
        EXPECT_EQ(LoggedScore(), total) << row.name << ": the log's gpoint";
        EXPECT_EQ(score.storeScore, 0) << row.name;
        EXPECT_FALSE(score.textStoreScore->Object().ActiveSelf()) << row.name << ": the store label hides";
    }
    // An empty store banks nothing.
    Score().CheckStoreScore();
    EXPECT_EQ(LoggedScore(), total);
}

TEST_F(BattleScoreTest, KillsFillTheStoreFlooredAndCriticalsCountHalfAgain)
{
    ASSERT_TRUE(started);
    struct {
        std::int32_t exp;
        bool critical;
        std::int32_t stored;
    } const cases[] = { { 5, false, 5 }, { 5, true, 7 }, { 7, true, 10 }, { 0, true, 0 }, { 101, true, 151 } };
    for (auto const& row : cases) {
        auto& score = Score();
        // The store is never emptied between rows, so each row checks only its own increase.
        std::int32_t const before = score.storeScore;
        score.AddStoreScore(row.exp, row.critical);
        EXPECT_EQ(score.storeScore - before, row.stored) << row.exp << (row.critical ? " critical" : "");
    }
    EXPECT_EQ(Score().score, 0) << "nothing is banked by a kill";
    EXPECT_EQ(LoggedScore(), 0);
    // The label counts up to the new value over several frames, so the text is awaited. The rows
    // add up to 5 + 7 + 10 + 0 + 151 = 173.
    ASSERT_TRUE(world.RunUntil([&] { return Score().textStoreScore->GetText() == "+173"; }, 30)) << Score().textStoreScore->GetText();
    EXPECT_EQ(ScoreLine(), "score: 0, store +173, combo hidden");
}

TEST_F(BattleScoreTest, TheSectionEndBanksTheStore)
{
    ASSERT_TRUE(started);
    Score().AddStoreScore(40, false);
    world.section->Complete();
    // No frame runs in between: the store must be banked within Complete() itself. With no combo
    // the 40 points bank unchanged.
    EXPECT_EQ(LoggedScore(), 40);
    EXPECT_EQ(Score().score, 40);
}

TEST_F(BattleScoreTest, AStoreNotBankedIsLostWhenTheQuestEndsByDeathOrTimeUp)
{
    for (auto const type : { Net::QuestEndType::Dead, Net::QuestEndType::TimeUp }) {
        // A separate battle for each end type, since each one is ended and its sent log read.
        BattleWorld other;
        other.keepScore = true;
        ASSERT_TRUE(other.StartInBattle(BattleWorld::TwoSections));
        auto& score = *dynamic_cast<BattleScore*>(other.battle->battleScore.get());
        score.AddStoreScore(30, false);
        score.CheckStoreScore();
        // These 70 points are still pending when the quest ends, so they must not appear in the
        // log that is sent.
        score.AddStoreScore(70, false);
        BattleManager::OnQuestEnd(type);
        ASSERT_NE(other.battle->SentQuestLog(), nullptr);
        EXPECT_EQ(other.battle->SentQuestLog()->gpoint, 30) << static_cast<int>(type) << ": only the banked points are sent";
    }
}

struct VoiceCase {
    char const* name;
    std::vector<Info> steps;
    std::int32_t checkVoiceCount;
    std::int32_t startCombo;
    std::int32_t add;
    std::vector<std::string> voices;
};

// A step speaks when the combo reaches or crosses it. Above the last step, each multiple of the
// interval repeats the last clip that is not empty. With `lastSilent` the last step is 60, so at
// interval 20 a combo of 40 is silent while 80 plays the clip of step 50.
TEST_F(BattleScoreTest, TheComboSpeaksAtItsStepsAndAtMultiplesAfterTheLast)
{
    ASSERT_TRUE(started);
    std::vector<Info> const lastSilent { { 10, 1.1f, "Audio_Voice_Combo_10" }, { 50, 1.5f, "Audio_Voice_Combo_50" }, { 60, 2.0f, "" } };
    VoiceCase const cases[] = {
        { "reaching a step", TwoSteps, 100, 9, 1, { "Audio_Voice_Combo_10" } },
        { "past a step", TwoSteps, 100, 10, 1, {} },
        { "a step without a clip", lastSilent, 100, 59, 1, {} },
        { "a multiple after the last step", lastSilent, 100, 99, 1, { "Audio_Voice_Combo_50" } },
        { "between multiples", lastSilent, 100, 149, 1, {} },
        { "the next multiple", lastSilent, 100, 199, 1, { "Audio_Voice_Combo_50" } },
        { "a multiple not after the last step", lastSilent, 20, 39, 1, {} },
        { "a multiple after it, other interval", lastSilent, 20, 79, 1, { "Audio_Voice_Combo_50" } },
        { "several kills crossing a step", TwoSteps, 100, 8, 3, { "Audio_Voice_Combo_10" } },
        { "several kills crossing two steps: the last", TwoSteps, 100, 8, 25, { "Audio_Voice_Combo_30" } },
        { "no steps", {}, 100, 99, 1, {} },
        { "an interval of 0", lastSilent, 0, 99, 1, {} },
        { "a negative interval", lastSilent, -5, 99, 1, {} },
    };
    for (auto const& row : cases) {
        auto& score = WithSteps(row.steps, row.checkVoiceCount);
        // Set without AddCombo, so nothing speaks for the start value. AddCombo must judge the
        // crossing from here: 8 plus 25 gives 33, which passes 10 and 30 and speaks only for 30.
        score.currentCombo = row.startCombo;
        // Drops the voices of earlier rows.
        Voices();
        score.AddCombo(row.add);
        EXPECT_EQ(score.currentCombo, row.startCombo + row.add) << row.name;
        EXPECT_EQ(Voices(), row.voices) << row.name;
        EXPECT_TRUE(score.goComboPanel->ActiveSelf()) << row.name;
        EXPECT_EQ(score.textCombo->GetText(), std::to_string(score.currentCombo)) << row.name;
    }
}

TEST_F(BattleScoreTest, ResetComboKeepsTheMaximumAndTheLoggedMaximum)
{
    ASSERT_TRUE(started);
    auto& score = WithSteps(TwoSteps);
    score.AddCombo(12);
    score.AddStoreScore(10, false);
    // The combo is drawn at once, while the store label still shows the start of its count because
    // no frame has run.
    EXPECT_EQ(ScoreLine(), "score: 0, store +0, combo 12");
    score.ResetCombo();
    EXPECT_EQ(score.currentCombo, 0);
    EXPECT_EQ(score.maxCombo, 12);
    EXPECT_EQ(BattleManager::QuestLog()->maxcb, 12);
    EXPECT_EQ(score.storeScore, 10) << "the store stays";
    EXPECT_FALSE(score.goComboPanel->ActiveSelf());
    // A new combo of 3 stays below the maximum of 12, so neither the field nor the log may change.
    score.AddCombo(3);
    EXPECT_EQ(score.maxCombo, 12);
    EXPECT_EQ(BattleManager::QuestLog()->maxcb, 12);
    // 3 plus 10 makes 13, the first count above the old maximum.
    score.AddCombo(10);
    EXPECT_EQ(BattleManager::QuestLog()->maxcb, 13);
}

// The two labels run on different clocks: the score on unscaled time, the store on scaled time.
// Stopping the time scale must therefore freeze only the store's count.
TEST_F(BattleScoreTest, AtTimeScaleZeroTheScoreAnimationFinishesWhileTheStoreCountStands)
{
    ASSERT_TRUE(started);
    auto& score = WithSteps({});
    score.AddStoreScore(1000, false);
    // Goes straight to the score and leaves the pending 1000 untouched, so both animations run
    // side by side.
    score.AddScore(2500);
    world.engine.GetTime().SetTimeScale(0.0f);
    auto& label = *score.textScore;
    // Few enough frames to land while the label is still enlarged; the 30 that follow cover the
    // rest of the count and the shrinking back.
    world.Frames(8);
    EXPECT_GT(label.GetTransform().LocalScale().x, 1.0f) << "the score grows while it counts";
    world.Frames(30);
    EXPECT_EQ(label.GetText(), "2,500");
    EXPECT_EQ(label.GetTransform().LocalScale().x, 1.0f) << "and shrinks back on unscaled time";
    EXPECT_EQ(score.textStoreScore->GetText(), "+0") << "the store's count on the default clock stands";
    // The frozen count was only held, not dropped: it goes on to its end once time runs again.
    world.engine.GetTime().SetTimeScale(1.0f);
    world.Frames(30);
    EXPECT_EQ(score.textStoreScore->GetText(), "+1,000");
}

TEST_F(BattleScoreTest, BadStepsAreSortedAndLogged)
{
    ASSERT_TRUE(started);
    auto& score = Score();
    // Three faults in one block: an interval of 0, steps in falling order with one at 0, and an
    // entry that is no object. The last is left out, so two steps remain.
    score.ReadSettings(boost::json::parse(
        R"({"checkVoiceCount":0,"comboBonusInfos":[{"reachValue":30,"bonusRate":1.5},{"reachValue":0,"bonusRate":1.2},7]})")
                           .as_object());
    // Run after the sorting, so the last step is 30 and not the 0 that came last in the input.
    score.Setup();
    ASSERT_EQ(score.comboBonusInfos.size(), 2u);
    EXPECT_EQ(score.comboBonusInfos.front().reachValue, 0);
    EXPECT_EQ(score.lastComboReachValue, 30);
    EXPECT_TRUE(world.engine.Log().Contains("out of order"));
    EXPECT_TRUE(world.engine.Log().Contains("at 0 or below"));
    EXPECT_TRUE(world.engine.Log().Contains("repeats no voice"));
    // 300 lies above the step at 30, so the 10 points bank at 1.5 and give 15. The interval of 0
    // must do no harm here either.
    score.AddCombo(300);
    score.AddStoreScore(10, false);
    score.CheckStoreScore();
    EXPECT_EQ(score.score, 15);
}

}
}

/*
 * Drives conditions through a fake battle state, hero and skill executor, and checks when they
 * tick, end, change and call skills. The timer tests step an engine by fixed frames while a shared
 * flag says whether the battle is in play, and read back ticks, `IsFinished` and `DurationTimer`.
 * The value and requirement tests use bare conditions with no timer, so their results depend on
 * the fields alone. The skill-call tests load a small skill table, take requirements from it and
 * inspect what the executor recorded.
 */
#include "battle/ConditionData.h"

#include "battle/testing/BattleFakes.h"
#include "data/master/SkillRequirements.h"
#include "data/testing/MasterTestFixture.h"
#include "foundation/ResourceLoader.h"
#include "platform/engine/Engine.h"
#include "platform/engine/TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace Brenmar::Battle;
using namespace Brenmar::Battle::Testing;
using Brenmar::Data::ConditionAddType;
using Brenmar::Data::ConditionType;
using Brenmar::Data::SkillRequirements;
using Brenmar::Data::SkillType;
using platform::engine::Engine;

// Steps of a quarter second, so the timers' sums are exact.
constexpr float Frame = 0.25f;

enum class Do { Play, Pause, Release, DestroyOwner };

// `frames` frames in play or paused, or, as the frames before, after a
// release or the owner's destruction; then the ticks so far and whether the
// condition has finished.
struct TimerStep {
    Do what;
    int frames;
    int ticks;
    bool finished;
};

// One row of the table: how the condition is started, what is done to it, and how often its end
// action must have run by the last step. A duration of 0 never runs out, so such a row ends only
// by release or with its owner.
struct TimerCase {
    char const* name;
    float interval;
    float duration;
    std::vector<TimerStep> steps;
    int completions;
};

// The expected ticks count the step that `StartCondition` runs itself. With duration 1 the timer
// holds 0.25 at the start and 1.0 after three frames, which is not past 1; the fourth frame brings
// 1.25 and tick 5, and the fifth tests first and ends without a tick. For interval 10 the start
// plus 39 frames make 40 × 0.25 = 10 s.
TEST(ConditionTimer, TicksAndEndsOnlyInPlay)
{
    TimerCase const cases[] = {
        { "interval 0 ticks on every frame, the first on the frame it starts", 0, 0,
            { { Do::Play, 0, 1, false }, { Do::Play, 3, 4, false } }, 0 },
        { "interval 10 ticks after 10 s of play", 10, 0,
            { { Do::Play, 38, 0, false }, { Do::Play, 1, 1, false }, { Do::Play, 39, 1, false }, { Do::Play, 1, 2, false } }, 0 },
        { "a duration ends once the timer is past it", 0, 1,
            { { Do::Play, 4, 5, false }, { Do::Play, 1, 5, true }, { Do::Play, 3, 5, true } }, 1 },
        { "a released condition ends at the next test", 0, 0,
            { { Do::Play, 2, 3, false }, { Do::Release, 1, 3, true } }, 1 },
        { "no advance and no test while paused", 0, 1,
            { { Do::Play, 1, 2, false }, { Do::Pause, 20, 2, false }, { Do::Play, 2, 4, false }, { Do::Play, 2, 5, true } }, 1 },
        { "back in play after a pause it advances before it tests", 0, 0,
            { { Do::Play, 1, 2, false }, { Do::Pause, 1, 2, false }, { Do::Release, 5, 2, false }, { Do::Play, 1, 3, false },
                { Do::Play, 1, 3, true } },
            1 },
        { "the owner destroyed mid-duration ends it without a completion", 0, 10,
            { { Do::Play, 2, 3, false }, { Do::DestroyOwner, 1, 4, true }, { Do::Play, 5, 4, true } }, 0 },
    };
    for (auto const& c : cases) {
        // A fresh engine and battle state for each row, so that no timer or pause flag carries
        // over into the next.
        Engine engine;
        engine.Log().SetEcho(false);
        auto state = std::make_shared<FakeBattleState>();
        engine.Services().Set<BattleStateSource>(state);
        auto& ownerObject = engine.CreateObject("Hero");
        auto& owner = ownerObject.AddComponent<FakeHero>();
        // One frame before the start gives the timer's first step a delta of a quarter second; the
        // rows count on that step as a full one.
        engine.Step(Frame);
        int ticks = 0;
        int completions = 0;
        // Kept as a bare address, only to compare identity: the end action must be handed the same
        // condition that `StartCondition` returned.
        ConditionData const* ended = nullptr;
        auto const condition = ConditionData::StartCondition(owner, ConditionType::BuffPhysicalAttack, 10, c.duration, c.interval,
            EnemyTargetType::EnemyAll, 7, ConditionAddType::Default, nullptr, 1.0f, {}, false, [&] { ++ticks; },
            [&](std::shared_ptr<ConditionData> const& which) {
                ended = which.get();
                ++completions;
            });
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            auto const& step = c.steps[i];
            // Release and DestroyOwner leave the flag as the step before set it. A release after a
            // pause therefore stays paused, and its 5 frames neither tick nor finish the
            // condition.
            if (step.what == Do::Play || step.what == Do::Pause)
                state->inBattle = step.what == Do::Play;
            if (step.what == Do::Release)
                condition->OnRecovery();
            // The owner still gets its routines run in the frame that follows, hence the row's
            // fourth tick; the timer is then cut short, which sets `IsFinished` but skips the end
            // action.
            if (step.what == Do::DestroyOwner)
                engine.Destroy(ownerObject);
            platform::engine::StepFrames(engine, step.frames, Frame);
            EXPECT_EQ(ticks, step.ticks) << c.name << ", step " << i;
            EXPECT_EQ(condition->IsFinished, step.finished) << c.name << ", step " << i;
        }
        EXPECT_EQ(completions, c.completions) << c.name;
        // Where no completion is expected, `ended` must still be null, which also catches an end
        // action run for an owner that was destroyed.
        EXPECT_EQ(ended, completions ? condition.get() : nullptr) << c.name;
    }
}

// A timer keeps the battle state it found only while that lives: once the
// engine's services drop it for another, the timer asks the new one.
TEST(ConditionTimer, ATimerAsksTheSourceThatReplacedTheOneItFound)
{
    // Duration 100 keeps the timer from ending within the test, and the empty actions show that a
    // condition can run without a tick action.
    Engine engine;
    engine.Log().SetEcho(false);
    auto first = std::make_shared<FakeBattleState>();
    // Watches the first source without owning it; a strong reference here would keep it alive and
    // hide whether the timer does.
    std::weak_ptr<FakeBattleState> const firstAlive = first;
    engine.Services().Set<BattleStateSource>(std::move(first));
    auto& owner = engine.CreateObject("Hero").AddComponent<FakeHero>();
    auto const condition = ConditionData::StartCondition(owner, ConditionType::BuffPhysicalAttack, 10, 100.0f, 0.0f, EnemyTargetType::EnemyAll, 7,
        ConditionAddType::Default, nullptr, 1.0f, {}, false, {}, {});
    platform::engine::StepFrames(engine, 4, Frame);
    // Recorded rather than computed, because no frame ran before the start to fix the delta of the
    // first step.
    float const played = condition->DurationTimer;
    EXPECT_GT(played, 0.0f);

    auto second = std::make_shared<FakeBattleState>();
    // Set before the source is installed, so the timer never sees the new one in play and
    // `DurationTimer` must stay exactly as it was.
    second->inBattle = false;
    std::weak_ptr<FakeBattleState> const secondAlive = second;
    engine.Services().Set<BattleStateSource>(std::move(second));
    // Fails if the timer holds the source by a strong reference, in which case it would go on
    // asking the old one.
    ASSERT_TRUE(firstAlive.expired()) << "the services held the only owner";
    platform::engine::StepFrames(engine, 4, Frame);
    EXPECT_EQ(condition->DurationTimer, played) << "the new source is out of play";
    // The lock cannot be null here: the services own the second source, as `second` was moved into
    // them.
    secondAlive.lock()->inBattle = true;
    platform::engine::StepFrames(engine, 2, Frame);
    EXPECT_GT(condition->DurationTimer, played);
}

// The numbers all differ (25, 8, 2, 12, 1.5), so two arguments swapped on the way into the fields
// would show. The add type is checked through `IsShowCount`, and the empty cut-in image must come
// back as the default one.
TEST(ConditionTimer, StartTakesEveryArgument)
{
    Engine engine;
    engine.Services().Set<BattleStateSource>(std::make_shared<FakeBattleState>());
    auto& owner = engine.CreateObject("Hero").AddComponent<FakeHero>();
    auto const requirement = std::make_shared<SkillRequirements>(1, SkillType::BuffPhysicalAttack, "1:30");
    auto const condition = ConditionData::StartCondition(owner, ConditionType::SwipeCritical, 25, 8, 2, EnemyTargetType::BossEnemyOnly, 12,
        ConditionAddType::RateUpAndTimeReset, requirement, 1.5f, {}, true, {}, {});
    EXPECT_EQ(condition->owner, &owner);
    EXPECT_EQ(condition->effectRateSave, 1.5f);
    EXPECT_EQ(condition->SkillId, 12);
    EXPECT_EQ(condition->Type, ConditionType::SwipeCritical);
    EXPECT_EQ(condition->EffectValue, 25);
    EXPECT_EQ(condition->EffectValueChanged, 25);
    EXPECT_EQ(condition->Duration, 8.0f);
    EXPECT_EQ(condition->EffectInterval, 2.0f);
    EXPECT_EQ(condition->EnemyTarget, EnemyTargetType::BossEnemyOnly);
    EXPECT_EQ(condition->SkillRequirement, requirement);
    EXPECT_EQ(condition->CutinImgId, Brenmar::ResourceLoader::BrenmarUnitStandingAssetId());
    EXPECT_TRUE(condition->IsAbility);
    EXPECT_EQ(condition->Count, 1);
    // The first step of the timer has already run by now and must have left the condition live.
    EXPECT_FALSE(condition->IsFinishSoon());
    EXPECT_FALSE(condition->IsForever());
    EXPECT_TRUE(condition->IsShowCount());
}

// Without a timer nothing sets `IsFinished`, so the refusals in the second half come from the
// release flag alone.
TEST(ConditionData, ChangesAreRefusedWhileFinishing)
{
    ConditionData condition;
    condition.EffectValue = condition.EffectValueChanged = 10;
    EXPECT_TRUE(condition.UpdateValue(4, false));
    EXPECT_EQ(condition.EffectValue, 10);
    EXPECT_EQ(condition.EffectValueChanged, 4);
    // With `isMaxValue` the base value moves too. The next call adds to that base: 6 + 5 = 11,
    // written to both fields.
    EXPECT_TRUE(condition.UpdateValue(6, true));
    EXPECT_EQ(condition.EffectValue, 6);
    EXPECT_TRUE(condition.UpdateValueMulti(5));
    EXPECT_EQ(condition.EffectValue, 11);
    EXPECT_EQ(condition.EffectValueChanged, 11);
    condition.DurationTimer = 3;
    EXPECT_TRUE(condition.ResetTime(9));
    EXPECT_EQ(condition.DurationTimer, 0.0f);
    EXPECT_EQ(condition.Duration, 9.0f);
    condition.AddCount(true);
    EXPECT_EQ(condition.Count, 2);
    EXPECT_TRUE(condition.IsCountMax);

    condition.OnRecovery();
    EXPECT_FALSE(condition.UpdateValue(1, true));
    EXPECT_FALSE(condition.UpdateValueMulti(1));
    EXPECT_FALSE(condition.ResetTime(1));
    // `AddCount` returns nothing, so its refusal shows only in the fields: accepted, it would make
    // the count 3 and clear `IsCountMax`.
    condition.AddCount(false);
    EXPECT_EQ(condition.EffectValue, 11);
    EXPECT_EQ(condition.Duration, 9.0f);
    EXPECT_EQ(condition.Count, 2);
    EXPECT_TRUE(condition.IsCountMax);
}

// A requirement as text, kind before the colon and value after it, with the HP it is tested at.
struct RequirementCase {
    char const* requirement;
    std::int32_t hp;
    std::int32_t maxHp;
    bool met;
};

// Kind 2 needs at least the given percentage and kind 1 at most that, both including the threshold
// itself. Kind 3 rolls and ignores HP, so only the certain values 100 and 0 are used. The other
// kinds are never met, even at full HP.
TEST(ConditionData, RequirementTests)
{
    // The rolls of kind 3 draw from the engine's random source, so an engine has to exist although
    // nothing here names it.
    Engine engine;
    RequirementCase const cases[] = {
        { "2:50", 50, 100, true },
        { "2:50", 49, 100, false },
        { "1:50", 50, 100, true },
        { "1:50", 51, 100, false },
        { "1:0", 0, 0, true }, // no max HP reads as 0 %
        { "2:10", 0, 0, false },
        { "3:100", 1, 100, true },
        { "3:0", 100, 100, false },
        { "0:50", 100, 100, false },
        { "4:10,20", 100, 100, false },
    };
    for (auto const& c : cases) {
        ConditionData condition;
        condition.SkillRequirement = std::make_shared<SkillRequirements>(1, SkillType::SwipeRequirementCall, c.requirement);
        EXPECT_EQ(condition.CheckSkillRequirmentPlayer(c.hp, c.maxHp), c.met) << c.requirement << " at " << c.hp << "/" << c.maxHp;
    }
    EXPECT_FALSE(ConditionData().CheckSkillRequirmentPlayer(100, 100));
}

// The expected count is 100, with a standard deviation of about 10, so the bounds lie five
// deviations away. A chance rounded to whole percents would give 0 or about 200 hits and fall
// outside them.
TEST(ConditionData, ProbabilityRollsInHundredths)
{
    Engine engine;
    ConditionData condition;
    condition.SkillRequirement = std::make_shared<SkillRequirements>(1, SkillType::SwipeRequirementCall, "3:0.5");
    int hits = 0;
    for (int i = 0; i < 20000; ++i)
        hits += condition.CheckSkillRequirmentPlayer(100, 100) ? 1 : 0;
    // 0.5 % of 20,000 rolls, from the engine's seeded source.
    EXPECT_GT(hits, 50);
    EXPECT_LT(hits, 150);
}

// Skills 1 to 3 carry the same HP threshold and differ in what follows it: a called skill, a
// called skill with modifiers, or nothing. Skill 9 is the one called.
class CallSkillTest : public Brenmar::Data::Testing::MasterTest {
protected:
    CallSkillTest()
    {
        Load({ { "SkillMst", Brenmar::Data::Testing::Answer(R"([
            {"skill_id":1,"skill_type":1010,"special_condition":"2:50>9"},
            {"skill_id":2,"skill_type":1010,"special_condition":"2:50>9/x1"},
            {"skill_id":3,"skill_type":1010,"special_condition":"2:50"},
            {"skill_id":9,"skill_type":0,"effect_value":100}])") } });
    }

    // Builds a condition without a timer, holding the requirement as a started one would. The
    // saved rate of 1.5 differs from the fixed rate 1, so a call shows which of the two it used.
    std::shared_ptr<ConditionData> ConditionOf(std::int32_t skillId)
    {
        auto condition = std::make_shared<ConditionData>();
        condition->SkillRequirement = ConditionData::RequirementOf(Brenmar::Data::DB::GetSkillData(skillId));
        condition->effectRateSave = 1.5f;
        condition->CutinImgId = "Character_Unit_12";
        return condition;
    }

    FakeHeroStats hero;
    FakeSkillExecutor battle;
};

TEST_F(CallSkillTest, CallsTheRequirementsSkill)
{
    auto const growing = ConditionOf(1);
    EXPECT_TRUE(growing->CallSkillFromPlayer(hero, battle));
    ASSERT_EQ(battle.calls.size(), 1u);
    auto const& call = battle.calls[0];
    EXPECT_EQ(call.skillId, 9);
    EXPECT_EQ(call.effectRate, 1.5f);
    EXPECT_EQ(call.cutinImgId, "Character_Unit_12");
    EXPECT_TRUE(call.isUnit && !call.isAbility && call.isAutoCall && call.isPlayVfx);
    // Without the call-once mark the condition stays live and may call again.
    EXPECT_FALSE(growing->isRecovery);

    // "/" calls at rate 1, "x1" calls once and releases the condition.
    auto const once = ConditionOf(2);
    EXPECT_TRUE(once->CallSkillFromPlayer(hero, battle));
    EXPECT_EQ(battle.calls.back().effectRate, 1.0f);
    EXPECT_TRUE(once->isRecovery);
    // Refused because the condition is already released, before the executor is reached: the two
    // recorded calls are one from each condition.
    EXPECT_FALSE(once->CallSkillFromPlayer(hero, battle));
    EXPECT_EQ(battle.calls.size(), 2u);
}

TEST_F(CallSkillTest, NothingWithoutASkillOrWhenTheRequirementFails)
{
    // Comes before the HP is lowered, so the threshold still holds and only the lack of a called
    // skill can refuse it.
    EXPECT_FALSE(ConditionOf(3)->CallSkillFromPlayer(hero, battle));
    hero.hp = 49;
    EXPECT_FALSE(ConditionOf(1)->CallSkillFromPlayer(hero, battle));
    EXPECT_FALSE(std::make_shared<ConditionData>()->CallSkillFromPlayer(hero, battle));
    EXPECT_TRUE(battle.calls.empty());
}

// The requirement lies inside its skill, and `RequirementOf` shares the skill's ownership. The
// condition thus keeps the skill alive after the tables let go of it; a plain pointer would dangle
// at the read of `Requirement`.
TEST_F(CallSkillTest, TheRequirementOutlivesTheTables)
{
    auto const condition = ConditionOf(1);
    db.OnReleaseAllDatas();
    ASSERT_TRUE(condition->SkillRequirement);
    EXPECT_EQ(condition->SkillRequirement->Requirement, Brenmar::Data::SpecialRequirements::HpOverage);
    // The called skill was in the released table: nothing to call, nothing broken.
    EXPECT_FALSE(condition->CallSkillFromPlayer(hero, battle));
}

}

/*
 * Checks the hero's condition list together with its conditions and the sums rebuilt from them, on
 * a fake hero in an engine stepped by hand. Cast follows the order the list expects, stacking
 * check first and AddCondition after, and Describe turns the list into text for the stacking
 * table. Conditions end only as frames run, so checks made without a step still see released ones
 * listed. The table tests share one hero and empty its list before each case.
 */
#include "battle/PlayerConditionList.h"

#include "battle/ConditionData.h"
#include "battle/testing/BattleFakes.h"
#include "platform/engine/Engine.h"
#include "platform/engine/TestSupport.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace Brenmar::Battle;
using namespace Brenmar::Battle::Testing;
using Brenmar::Data::ConditionAddType;
using Brenmar::Data::ConditionInfo;
using Brenmar::Data::ConditionType;
using Brenmar::Data::SkillType;
using platform::engine::Engine;

// A quarter second is exact in binary, so 4 frames add up to 1 s without rounding drift.
constexpr float Frame = 0.25f;

class HeroConditions : public ::testing::Test {
protected:
    HeroConditions()
    {
        engine.Log().SetEcho(false);
        // Member initializers have already created the hero by now; the battle state is registered
        // before the first frame runs.
        engine.Services().Set<BattleStateSource>(state);
        engine.Step(Frame);
    }

    // A skill's condition as the hero adds it: stacking first, else a new
    // condition with the info's icon that leaves the list when it ends.
    void Cast(std::int32_t skillId, ConditionType type, std::int32_t value, float time, ConditionInfo const& info)
    {
        auto& list = *hero.conditions;
        if (list.CheckConditionAddType(skillId, type, value, time, info))
            return;
        list.AddCondition(ConditionData::StartCondition(hero, type, value, time, 0, EnemyTargetType::EnemyAll, skillId, info.ConditionAddType,
                              nullptr, 1.0f, {}, false, {}, list.LeaveListAction()),
            info.ConditionIconId);
    }

    // Prints skill id, value, count and duration in list order: [1 110 x2 6s] is skill 1 with
    // value 110 at count 2, lasting 6 s. A count at its maximum is followed by "max".
    std::string Describe() const
    {
        std::ostringstream out;
        for (auto const& condition : hero.conditions->Conditions())
            out << '[' << condition->SkillId << ' ' << condition->EffectValue << " x" << condition->Count << (condition->IsCountMax ? " max" : "")
                << ' ' << condition->Duration << "s]";
        return out.str();
    }

    // Declared before the hero, which is created from it, because members are initialized in
    // declaration order.
    Engine engine;
    std::shared_ptr<FakeBattleState> state = std::make_shared<FakeBattleState>();
    FakeHero& hero = engine.CreateObject("Hero").AddComponent<FakeHero>();
};

struct StackCast {
    std::int32_t skillId;
    std::int32_t value;
    float time;
    char const* expected; // the list after the cast
};

// addType is the text ConditionInfo reads: a type number, then for rate-up a colon and its
// percentages, as in 2:10,20,50. The casts of a case build on each other.
struct StackCase {
    char const* name;
    char const* addType;
    std::vector<StackCast> casts;
};

TEST_F(HeroConditions, StackingByAddType)
{
    // In the rate-up case the last cast brings value 10 at the 50% step: 10 x 1.5 = 15 replaces
    // 150, so a weaker recast lowers the effect. Without a list the count is marked as max on the
    // first recast.
    StackCase const cases[] = {
        { "Default adds every time", "0", { { 1, 10, 5, "[1 10 x1 5s]" }, { 1, 10, 5, "[1 10 x1 5s][1 10 x1 5s]" } } },
        { "Special adds every time", "4", { { 1, 10, 5, "[1 10 x1 5s]" }, { 1, 20, 5, "[1 10 x1 5s][1 20 x1 5s]" } } },
        { "TimeReset restarts the same skill's timer", "1",
            { { 1, 10, 10, "[1 10 x1 10s]" }, { 1, 30, 12, "[1 10 x1 12s]" }, { 2, 10, 10, "[1 10 x1 12s][2 10 x1 10s]" } } },
        { "RateUpAndTimeReset steps through its list, from the new value", "2:10,20,50",
            { { 1, 100, 5, "[1 100 x1 5s]" }, { 1, 100, 6, "[1 110 x2 6s]" }, { 1, 100, 5, "[1 120 x3 5s]" },
                { 1, 100, 5, "[1 150 x4 max 5s]" }, { 1, 100, 5, "[1 150 x5 max 5s]" }, { 1, 10, 5, "[1 15 x6 max 5s]" } } },
        { "RateUpAndTimeReset without a list uses the factor 1", "2",
            { { 1, 100, 5, "[1 100 x1 5s]" }, { 1, 100, 5, "[1 100 x2 max 5s]" } } },
        { "MultipleAndTimeReset adds the values up", "3",
            { { 1, 5, 5, "[1 5 x1 5s]" }, { 1, 5, 5, "[1 10 x2 5s]" }, { 1, 5, 7, "[1 15 x3 7s]" }, { 2, 5, 5, "[1 15 x3 7s][2 5 x1 5s]" } } },
        { "JustOnceByConditionType refuses any second one of the type", "5",
            { { 1, 10, 5, "[1 10 x1 5s]" }, { 2, 20, 5, "[1 10 x1 5s]" } } },
        { "JustOnceBySkillId refuses the same skill only", "6",
            { { 1, 10, 5, "[1 10 x1 5s]" }, { 1, 20, 5, "[1 10 x1 5s]" }, { 2, 20, 5, "[1 10 x1 5s][2 20 x1 5s]" } } },
    };
    for (auto const& c : cases) {
        // Iterates over a copy, because Conditions() returns the live vector and RemoveCondition
        // erases from it.
        for (auto const& condition : std::vector(hero.conditions->Conditions()))
            hero.conditions->RemoveCondition(condition);
        ConditionInfo const info("UI_Icon_Buff", c.addType);
        for (std::size_t i = 0; i < c.casts.size(); ++i) {
            auto const& cast = c.casts[i];
            Cast(cast.skillId, ConditionType::BuffPhysicalAttack, cast.value, cast.time, info);
            EXPECT_EQ(Describe(), cast.expected) << c.name << ", cast " << i;
        }
    }
}

TEST_F(HeroConditions, AStackedConditionUpdatesTheSums)
{
    ConditionInfo const info("UI_Icon_Buff", "3");
    Cast(1, ConditionType::BuffPhysicalAttack, 5, 5, info);
    Cast(1, ConditionType::BuffPhysicalAttack, 5, 5, info);
    EXPECT_EQ(hero.sums.PhysicalAttack, 10);
    // One update for the add and one for the renewal; without the second, the sum would still be
    // 5.
    EXPECT_EQ(hero.updates, 2);
    // One icon for the stacked condition.
    EXPECT_EQ(hero.iconRow->icons.size(), 1u);
    EXPECT_EQ(hero.iconRow->icons[0].iconId, "UI_Icon_Buff");

    // Two skills of one type once each: both count.
    ConditionInfo const once("", "6");
    Cast(2, ConditionType::BuffPhysicalDefense, 5, 5, once);
    // Add type 6 looks at the skill id, so skill 3 gets its own condition: 5 + 7 = 12.
    Cast(3, ConditionType::BuffPhysicalDefense, 7, 5, once);
    EXPECT_EQ(hero.sums.PhysicalDefense, 12);
    EXPECT_EQ(hero.iconRow->icons.size(), 1u);
}

// A 10 s buff recast after 8 s must run to 18 s; without the reset it would end 2 s after the
// recast.
TEST_F(HeroConditions, ATimeResetBuffLastsFromTheRecast)
{
    ConditionInfo const info("UI_Icon_Buff", "1");
    Cast(1, ConditionType::BuffPhysicalAttack, 10, 10, info);
    platform::engine::StepFrames(engine, 32, Frame); // 8 s
    Cast(1, ConditionType::BuffPhysicalAttack, 10, 10, info);
    platform::engine::StepFrames(engine, 40, Frame); // 10 s from the recast
    ASSERT_EQ(hero.conditions->Conditions().size(), 1u);
    EXPECT_EQ(hero.sums.PhysicalAttack, 10);
    // At exactly 10 s the buff is still listed; the two extra frames give its timer room to end
    // it.
    platform::engine::StepFrames(engine, 2, Frame);
    EXPECT_TRUE(hero.conditions->Conditions().empty());
    EXPECT_EQ(hero.sums.PhysicalAttack, 0);
    // The recast made no second icon, and leaving the list does not take the first out of the fake
    // row.
    EXPECT_EQ(hero.iconRow->icons.size(), 1u);
}

TEST_F(HeroConditions, LookUpsSkipFinishingConditions)
{
    ConditionInfo const none;
    // The default info does not stack, so two casts of one skill give two entries, 20 and then 50.
    Cast(1, ConditionType::ConditionCold, 20, 5, none);
    Cast(1, ConditionType::ConditionCold, 50, 5, none);
    auto const& list = *hero.conditions;
    EXPECT_EQ(list.GetConditionData(1, ConditionType::ConditionCold), list.Conditions()[1]);
    EXPECT_EQ(list.GetConditonMaxEffectValue(ConditionType::ConditionCold), 50);
    EXPECT_EQ(list.GetConditonMaxEffectValue(ConditionType::ConditionPoison), 0);
    // With the newer entry finishing, the look-up falls back to the older one. No frame runs in
    // this test, so both stay listed.
    list.Conditions()[1]->OnRecovery();
    EXPECT_EQ(list.GetConditionData(1, ConditionType::ConditionCold), list.Conditions()[0]);
    EXPECT_EQ(list.GetConditionData(ConditionType::ConditionCold), list.Conditions()[0]);
    EXPECT_EQ(list.GetConditionData(2, ConditionType::ConditionCold), nullptr);
    list.Conditions()[0]->OnRecovery();
    EXPECT_EQ(list.GetConditionData(ConditionType::ConditionCold), nullptr);
    // Finishing ones still count as had.
    EXPECT_TRUE(list.IsHaveCondition(ConditionType::ConditionCold));
}

TEST_F(HeroConditions, ImmunityReleasesAndBlocks)
{
    ConditionInfo const none;
    Cast(0, ConditionType::ConditionPoison, 0, 10, none);
    auto const poison = hero.conditions->Conditions()[0];
    hero.conditions->OnImmunitySkill(SkillType::ImmunityConditionPoison, true);
    EXPECT_TRUE(poison->isRecovery);
    EXPECT_TRUE(hero.conditions->IsHaveImmunityCondition(ConditionType::ConditionPoison));
    EXPECT_FALSE(hero.conditions->IsHaveImmunityCondition(ConditionType::ConditionCold));
    // The released poison and the new immunity stand side by side until the next frame.
    ASSERT_EQ(hero.conditions->Conditions().size(), 2u);
    auto const immunity = hero.conditions->Conditions()[1];
    EXPECT_EQ(immunity->Type, ConditionType::ImmunityConditionPoison);
    EXPECT_TRUE(immunity->IsForever());
    EXPECT_TRUE(immunity->IsAbility);
    // The immunity is added with no icon id, and the poison's info gave none either.
    EXPECT_TRUE(hero.iconRow->icons.empty());

    // A second immunity of the type is refused; the released poison leaves at its next test.
    hero.conditions->OnImmunitySkill(SkillType::ImmunityConditionPoison, false);
    engine.Step(Frame);
    ASSERT_EQ(hero.conditions->Conditions().size(), 1u);
    EXPECT_EQ(hero.conditions->Conditions()[0], immunity);
    // Not an immunity: nothing.
    hero.conditions->OnImmunitySkill(SkillType::RecoveryConditionPoison, false);
    EXPECT_EQ(hero.conditions->Conditions().size(), 1u);
}

// The text in released holds type numbers in list order, joined by spaces; an empty one means
// nothing is released.
struct ReleaseCase {
    SkillType skill;
    bool multi;
    char const* released;
};

TEST_F(HeroConditions, ReleaseRanges)
{
    // This order shapes the expected texts: 201 301 305 202 302 306 follows it and is not sorted
    // by number. ConditionFrostbite is in none of them, so no skill here may release it.
    ConditionType const held[] = { ConditionType::BuffPhysicalAttack, ConditionType::TecStaminaToZero, ConditionType::BuffStaminaRecovery,
        ConditionType::DebuffPhysicalAttack, ConditionType::ConditionPoison, ConditionType::ConditionRestraint,
        ConditionType::ConditionFrostbite, ConditionType::Protection,
        // Each held right after a type a single recovery releases: its range ends before them.
        ConditionType::BuffPhysicalDefense, ConditionType::TecMagicalAttackToOne, ConditionType::DebuffPhysicalDefense,
        ConditionType::ConditionBurn, ConditionType::ConditionDarkness };
    ReleaseCase const cases[] = {
        { SkillType::RecoveryAllNegativeCondition, true, "201 301 305 202 302 306" },
        { SkillType::ReleaseAllBuff, true, "101 135 107 102 136" },
        { SkillType::RecoveryAllDebuff, true, "201 202" },
        { SkillType::RecoveryAllMinusStatus, true, "301 305 302 306" },
        { SkillType::RecoveryHeal, true, "" },
        { SkillType::ReleaseBuffPhysicalAttack, false, "101" },
        { SkillType::RecoveryTecStaminaToZero, false, "135" },
        { SkillType::RecoveryDebuffPhysicalAttack, false, "201" },
        { SkillType::RecoveryConditionPoison, false, "301" },
        { SkillType::ImmunityConditionRestraint, false, "305" },
        { SkillType::Protection, false, "1004" },
    };
    for (auto const& c : cases) {
        for (auto const& condition : std::vector(hero.conditions->Conditions()))
            hero.conditions->RemoveCondition(condition);
        for (auto type : held)
            Cast(0, type, 1, 0, ConditionInfo());
        if (c.multi)
            hero.conditions->OnMultiRecoverySkill(c.skill);
        else
            hero.conditions->OnRecoverySkill(c.skill);
        // No frame runs between casting and checking, so released conditions are still listed and
        // can be told by isRecovery.
        std::string released;
        for (auto const& condition : hero.conditions->Conditions())
            if (condition->isRecovery)
                released += (released.empty() ? "" : " ") + std::to_string(static_cast<int>(condition->Type));
        EXPECT_EQ(released, c.released) << static_cast<int>(c.skill);
    }
}

// Ten frames out of battle leave the released buff counted. Back in battle it still counts after
// the first frame and is gone after the second.
TEST_F(HeroConditions, AReleasedBuffCountsUntilItsNextTestInPlay)
{
    Cast(1, ConditionType::BuffPhysicalAttack, 10, 0, ConditionInfo());
    state->inBattle = false;
    engine.Step(Frame);
    hero.conditions->OnRecoverySkill(SkillType::ReleaseBuffPhysicalAttack);
    platform::engine::StepFrames(engine, 10, Frame);
    EXPECT_EQ(hero.sums.PhysicalAttack, 10);
    state->inBattle = true;
    engine.Step(Frame);
    EXPECT_EQ(hero.sums.PhysicalAttack, 10);
    engine.Step(Frame);
    EXPECT_EQ(hero.sums.PhysicalAttack, 0);
    EXPECT_TRUE(hero.conditions->Conditions().empty());
}

TEST_F(HeroConditions, AnHpGatedBuffFollowsTheHeroesHp)
{
    hero.maxHp = 1000;
    hero.SetHp(1000);
    // The text 1:30 asks for 30% HP or less: of 1000 that is 300, so 300 passes and 301 fails.
    auto const requirement = std::make_shared<Brenmar::Data::SkillRequirements>(1, SkillType::BuffPhysicalAttack, "1:30");
    auto& list = *hero.conditions;
    // Built directly because Cast passes no requirement.
    list.AddCondition(ConditionData::StartCondition(hero, ConditionType::BuffPhysicalAttack, 10, 0, 0, EnemyTargetType::EnemyAll, 1,
                          ConditionAddType::Default, requirement, 1.0f, {}, false, {}, list.LeaveListAction()),
        std::string("UI_Icon_Buff"));
    auto const buff = list.Conditions()[0];
    EXPECT_EQ(hero.sums.PhysicalAttack, 0);
    EXPECT_TRUE(buff->IsHide);
    hero.SetHp(300);
    EXPECT_EQ(hero.sums.PhysicalAttack, 10);
    EXPECT_FALSE(buff->IsHide);
    hero.SetHp(301);
    EXPECT_EQ(hero.sums.PhysicalAttack, 0);
    EXPECT_TRUE(buff->IsHide);
    // One for the add and one for each SetHp after it; the first SetHp ran with no gated condition
    // listed and so counts none.
    EXPECT_EQ(hero.iconRow->hiddenUpdates, 3);
}

TEST_F(HeroConditions, TheListGoesBeforeItsConditions)
{
    // A condition that outlives the list (held by an icon or a shield
    // reference) ends without touching the list.
    Cast(1, ConditionType::BuffPhysicalAttack, 10, 1, ConditionInfo());
    auto const held = hero.conditions->Conditions()[0];
    hero.conditions.reset();
    // Six frames are 1.5 s, past the 1 s duration. The hero is still there to run the timer, but
    // the end action finds no list to lock.
    platform::engine::StepFrames(engine, 6, Frame);
    EXPECT_TRUE(held->IsFinished);
}

}

// The hero's receivers: states that never stack, immunities that release
// then block, shields that add up, heals over time, releases that count
// until the next test in battle, and the skills that conditions call.
#include "battle/PlayerController.h"

#include "battle/BattleManager.h"
#include "battle/ConditionData.h"
#include "battle/PlayerConditionList.h"
#include "battle/PlayerSkillExecutor.h"
#include "battle/testing/SkillWorld.h"
#include "data/master/SkillData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

namespace Brenmar::Battle {
namespace {

using Data::ConditionType;
using Data::SkillType;
using Testing::SkillWorld;

// Records the skills the hero's conditions call.
class RecordingExecutor : public PlayerSkillExecutor {
public:
    // The override records the call and runs nothing, so a skill that a condition calls has no
    // further effect on the battle. The tests judge the call itself: which skill, at what rate and
    // with which flags.
    void OnPlayerSkillExecute(std::shared_ptr<Data::SkillData const> const& skill, float effectRate, std::string const&, bool isUnit, bool isAbility,
        bool isAutoCall, bool isPlayVfx) override
    {
        // The rate is written as a whole percentage, and adding 0.5 before the cast rounds it,
        // since the cast alone would cut 149.99 down to 149. Skill 3031 at rate 1.5 with all flags
        // but the ability one reads "3031 x150 unit auto vfx".
        calls.push_back(std::to_string(skill->SkillId()) + " x" + std::to_string(static_cast<int>(effectRate * 100.0f + 0.5f)) + (isUnit ? " unit" : "")
            + (isAbility ? " ability" : "") + (isAutoCall ? " auto" : "") + (isPlayVfx ? " vfx" : ""));
    }
    std::vector<std::string> calls;
};

struct HeroConditionsTest : ::testing::Test {
    void SetUp() override
    {
        hero = world.FightWith({ { 0, SkillWorld::Standing, 0, 1000 } });
        // A fatal failure in SetUp keeps the test body from running, so no test dereferences a
        // null hero.
        ASSERT_NE(hero, nullptr);
        // This has to follow FightWith, because the hero exists only once the fight has been set
        // up.
        hero->skillExecutor = executor;
    }
    PlayerConditionList& List() { return *hero->conditionDataCollection; }
    std::vector<ConditionType> Types()
    {
        std::vector<ConditionType> types;
        for (auto const& condition : List().Conditions())
            types.push_back(condition->Type);
        return types;
    }
    // The predicate counts its own calls and turns true on the last one: Frames(2) sees 1, then 0.
    // The limit is one above the count, so the countdown ends the run and the result is true.
    bool Frames(int count)
    {
        int left = count;
        return world.RunUntil([&] { return --left <= 0; }, count + 1);
    }
    // A skill of `type` given by an enemy, through the hero's receiver.
    void Negative(std::int32_t id, std::int32_t type, std::string const& fields)
    {
        // The skill is registered and handed over at rate 1, so the "effect_value" in the fields
        // is the value the condition gets.
        PlayerController::OnNegativeConditionSkill(world.AddSkill(id, type, fields), 1.0f, nullptr, 0, false);
    }

    SkillWorld world;
    PlayerController* hero { nullptr };
    std::shared_ptr<RecordingExecutor> executor { std::make_shared<RecordingExecutor>() };
};

TEST_F(HeroConditionsTest, TheFourStatesNeverStackAndCarryTheirOwnIconsWithoutInfo)
{
    // Seven skills arrive but four conditions remain, in order of arrival. The repeated poison,
    // cold and restraint are each refused, even when the newcomer is stronger.
    Negative(3001, 301, R"("effect_value":5,"effect_time":20,"effect_interval":1)");
    Negative(3002, 301, R"("effect_value":50,"effect_time":20,"effect_interval":1)");
    Negative(3003, 304, R"("effect_value":50,"effect_time":20)");
    Negative(3004, 304, R"("effect_value":80,"effect_time":20)");
    Negative(3005, 401, R"("effect_value":7,"effect_time":20,"effect_interval":1)");
    Negative(3006, 305, R"("effect_time":20)");
    Negative(3007, 305, R"("effect_time":20)");
    EXPECT_EQ(Types(), (std::vector<ConditionType> { ConditionType::ConditionPoison, ConditionType::ConditionCold, ConditionType::ConditionFrostbite,
                           ConditionType::ConditionRestraint }));
    EXPECT_EQ(hero->GetConditonMaxEffectValue(ConditionType::ConditionCold), 50) << "the second cold was refused";
    // The accepted cold of 50 raises the cost rate from 1 to 1 + 50 / 100 = 1.5; had the refused
    // 80 counted, it would be higher.
    EXPECT_FLOAT_EQ(hero->conditionStatus.CostStaminaRate, 1.5f);
    ASSERT_TRUE(Frames(2));
    EXPECT_EQ(hero->stamina, 0.0f) << "restrained: no stamina in battle";
}

TEST_F(HeroConditionsTest, PoisonTakesItsShareOfMaxHpSkipsATickTooBigAndKillsOnAnExactOne)
{
    // The time of 0 does not end this poison: it goes on ticking at its interval of 1 second
    // through all three stages of the test.
    hero->AddConditionPoison(5, 0.0f, 1.0f, nullptr, false);
    ASSERT_TRUE(world.RunUntil([&] { return hero->hp < 1000; }, 120));
    EXPECT_EQ(hero->hp, 950) << "5 % of 1,000";
    hero->hp = 30;
    // The wait has to outlast one interval, otherwise no tick would have come due and the
    // unchanged HP would prove nothing. A tick is still 50 here, because it is a share of the
    // maximum and not of the 30 HP left.
    ASSERT_TRUE(Frames(75));
    EXPECT_EQ(hero->hp, 30) << "a tick bigger than the HP left is skipped";
    EXPECT_FALSE(hero->isDeaded);
    hero->hp = 50;
    ASSERT_TRUE(world.RunUntil([&] { return hero->hp == 0; }, 120)) << "exactly the HP left: the hero dies (kept as the game has it)";
}

TEST_F(HeroConditionsTest, AnImmunityReleasesTheLiveStateThenBlocksNewOnesAndASecondIsRefused)
{
    // The interval of 100 seconds keeps the poison from ticking during the test. The handle copied
    // below still reaches the condition after it has left the list.
    hero->AddConditionPoison(5, 0.0f, 100.0f, nullptr, false);
    auto const poison = List().Conditions().front();
    PlayerController::OnImmunitySkill(SkillType::ImmunityConditionPoison, false);
    // A release only marks the condition. It stays in the list until frames have run, which is why
    // the list is compared two frames later.
    EXPECT_TRUE(poison->IsFinishSoon());
    ASSERT_TRUE(Frames(2));
    EXPECT_EQ(Types(), std::vector<ConditionType> { ConditionType::ImmunityConditionPoison });
    Negative(3011, 301, R"("effect_value":5,"effect_interval":1)");
    PlayerController::OnImmunitySkill(SkillType::ImmunityConditionPoison, false);
    EXPECT_EQ(Types(), std::vector<ConditionType> { ConditionType::ImmunityConditionPoison }) << "blocked, and one immunity of a type";

    // Cold has a check of its own inside AddConditionCold, so this part skips the receiver and
    // adds the state directly. The immunity must be in place first.
    PlayerController::OnImmunitySkill(SkillType::ImmunityConditionCold, true);
    hero->AddConditionCold(40, 10.0f, nullptr, false);
    EXPECT_FALSE(PlayerController::IsHaveCondition(ConditionType::ConditionCold)) << "cold refuses an immune hero even straight";
    EXPECT_TRUE(PlayerController::IsHaveImmunityCondition(ConditionType::ConditionCold));
}

TEST_F(HeroConditionsTest, ShieldsAddUpOnOneCondition)
{
    auto const shield = world.AddSkill(3021, 1004, R"("effect_value":100,"buff_icon_id":"UI_Icon_Shield")");
    // The rate scales each shield before it is added: 100 x 1.0 + 100 x 1.5 = 250. The hero's
    // counter and the condition's value must stay equal, and no second condition may appear.
    PlayerController::OnProtectionSkill(*shield, 1.0f);
    PlayerController::OnProtectionSkill(*shield, 1.5f);
    EXPECT_EQ(hero->protectionHp, 250);
    ASSERT_NE(hero->protectionCondition, nullptr);
    EXPECT_EQ(hero->protectionCondition->EffectValue, 250);
    EXPECT_EQ(Types(), std::vector<ConditionType> { ConditionType::Protection });
    // The damage equals the shield exactly, the edge at which the shield is used up while no HP is
    // lost.
    PlayerController::TakeDamage(250, false, ConditionType::None, false, true);
    EXPECT_EQ(hero->hp, 1000) << "the shield took it all";
    ASSERT_TRUE(Frames(2));
    EXPECT_TRUE(Types().empty()) << "its condition goes with its last point";
    // The new shield must start from its own 100. Finding 350 here would mean that the broken
    // shield's total had been carried over.
    PlayerController::OnProtectionSkill(*shield, 1.0f);
    EXPECT_EQ(hero->protectionCondition->EffectValue, 100) << "a new shield after the last";
}

TEST_F(HeroConditionsTest, AnAbilitysHealOverTimeHealsItsValueEveryTenSecondsForTheBattle)
{
    // The last argument marks the heal as coming from an ability. The given 5 seconds and interval
    // of 1 are then replaced by an endless heal every 10 seconds, while the value of 30 is kept.
    PlayerController::OnConditionAllTecSkill(0, ConditionType::RecoveryHealAuto, 30, 5.0f, 1.0f, {}, nullptr, nullptr, 1.0f, true);
    auto const heal = List().Conditions().front();
    EXPECT_EQ(heal->EffectInterval, 10.0f);
    EXPECT_TRUE(heal->IsForever());
    // The HP is lowered first because a heal on a full hero could not be seen.
    hero->hp = 500;
    ASSERT_TRUE(world.RunUntil([&] { return hero->hp > 500; }, 700));
    EXPECT_EQ(hero->hp, 530);
    ASSERT_TRUE(world.RunUntil([&] { return hero->hp > 530; }, 700));
    EXPECT_EQ(hero->hp, 560);

    // Not from an ability: the given time and interval.
    PlayerController::OnConditionAllTecSkill(0, ConditionType::RecoveryHealAuto, 10, 5.0f, 1.0f, {}, nullptr, nullptr, 1.0f, false);
    EXPECT_EQ(List().Conditions().back()->EffectInterval, 1.0f);
    EXPECT_EQ(List().Conditions().back()->Duration, 5.0f);
}

TEST_F(HeroConditionsTest, TheMultiRecoveriesReleaseTheirRangesOnly)
{
    struct Case {
        SkillType type;
        std::vector<ConditionType> released;
    };
    // The expected types stand in list order, since the vectors are compared element by element.
    // The debuff and poison appear together only for the widest recovery; the buff is touched only
    // by the buff release.
    for (auto const& c : { Case { SkillType::RecoveryAllNegativeCondition, { ConditionType::DebuffPhysicalAttack, ConditionType::ConditionPoison } },
             Case { SkillType::RecoveryAllDebuff, { ConditionType::DebuffPhysicalAttack } },
             Case { SkillType::RecoveryAllMinusStatus, { ConditionType::ConditionPoison } },
             Case { SkillType::ReleaseAllBuff, { ConditionType::BuffPhysicalAttack } } }) {
        // The same four conditions are added for each case, so a type that is absent from the
        // result was present and spared.
        for (auto const type : { ConditionType::BuffPhysicalAttack, ConditionType::DebuffPhysicalAttack, ConditionType::ConditionPoison,
                 ConditionType::ConditionFrostbite })
            PlayerController::OnConditionSkill(0, type, 1, 0.0f, 0.0f, {}, nullptr, nullptr, 1.0f, false);
        PlayerController::OnMultiRecoverySkill(c.type);
        std::vector<ConditionType> released;
        for (auto const& condition : List().Conditions())
            if (condition->IsFinishSoon())
                released.push_back(condition->Type);
        EXPECT_EQ(released, c.released) << static_cast<int>(c.type) << " (frostbite is never cured by a range)";
        // The spared conditions are released by hand as well. Without this they would stay in the
        // list and spoil the next case.
        for (auto const& condition : List().Conditions())
            condition->OnRecovery();
        ASSERT_TRUE(world.RunUntil([&] { return List().Conditions().empty(); }, 5));
    }
}

TEST_F(HeroConditionsTest, AReleasedConditionCountsUntilItsNextTestInBattleAndThroughAPause)
{
    PlayerController::OnConditionSkill(0, ConditionType::BuffPhysicalAttack, 25, 0.0f, 0.0f, {}, nullptr, nullptr, 1.0f, false);
    EXPECT_EQ(hero->conditionStatus.PhysicalAttack, 25);
    // The pause comes before the release, so the release is requested while conditions are not
    // being tested. The 25 therefore has to survive the ten frames and drop out only once the
    // battle resumes.
    world.battle->BattleState = BattleState::BattlePause;
    PlayerController::OnRecoverySkill(SkillType::ReleaseBuffPhysicalAttack);
    EXPECT_EQ(hero->conditionStatus.PhysicalAttack, 25) << "released, still counted";
    ASSERT_TRUE(Frames(10));
    EXPECT_EQ(hero->conditionStatus.PhysicalAttack, 25) << "no timer test outside the battle";
    world.battle->BattleState = BattleState::InBattle;
    ASSERT_TRUE(world.RunUntil([&] { return hero->conditionStatus.PhysicalAttack == 0; }, 3));
}

TEST_F(HeroConditionsTest, UnitSkillCallsRunAfterAButtonAtTheSavedRateAndCallOnceReleases)
{
    world.AddSkill(3031, 101);
    // The number after the colon is the chance in percent and the one after ">" is the skill to
    // call. Without a slash the call uses the rate saved with the condition, "/" fixes it at 1 and
    // "/x1" also releases the condition after one call.
    auto const grows = world.AddSkill(3032, 1012, R"("special_condition":"1:100>3031")");
    auto const once = world.AddSkill(3033, 1012, R"("special_condition":"1:100>3031/x1")");
    auto const never = world.AddSkill(3034, 1012, R"("special_condition":"3:0>3031")");
    auto const always = world.AddSkill(3035, 1012, R"("special_condition":"3:100>3031/")");
    for (auto const& skill : { grows, once, never, always })
        PlayerController::OnConditionSkill(skill, 1.5f, {}, 0, 0.0f, false);
    PlayerController::OnUseUnitSkill();
    // The calls come in the order the conditions were added: 3032 at its saved 1.5, then 3033 and
    // 3035 at 1. Skill 3034 leaves no entry.
    EXPECT_EQ(executor->calls, (std::vector<std::string> { "3031 x150 unit auto vfx", "3031 x100 unit auto vfx", "3031 x100 unit auto vfx" }))
        << "a probability of 0 never calls; \"/\" keeps the rate at 1";
    executor->calls.clear();
    // Frames must run between the two uses so that the released call-once condition can leave the
    // list.
    ASSERT_TRUE(Frames(2));
    PlayerController::OnUseUnitSkill();
    EXPECT_EQ(executor->calls, (std::vector<std::string> { "3031 x150 unit auto vfx", "3031 x100 unit auto vfx" })) << "the call-once one is gone";
}

// A chance of 50 draws from the engine's seeded source: each seed gives its
// own calls, the same ones every run; 0 never calls and 100 always does.
TEST_F(HeroConditionsTest, AUnitCallsChanceFollowsTheSeededSource)
{
    // Each condition calls a skill of its own, so the recorded id tells which of the three fired.
    world.AddSkill(3041, 101);
    world.AddSkill(3042, 101);
    world.AddSkill(3043, 101);
    PlayerController::OnConditionSkill(world.AddSkill(3044, 1012, R"("special_condition":"3:50>3041")"), 1.0f, {}, 0, 0.0f, false);
    PlayerController::OnConditionSkill(world.AddSkill(3045, 1012, R"("special_condition":"3:0>3042")"), 1.0f, {}, 0, 0.0f, false);
    PlayerController::OnConditionSkill(world.AddSkill(3046, 1012, R"("special_condition":"3:100>3043")"), 1.0f, {}, 0, 0.0f, false);
    struct Case {
        std::uint64_t seed;
        std::string halves;
    };
    // Each character stands for one use of a unit skill, with "x" for a call. The strings pin the
    // sequence of draws, so a change in how many are taken, or in which order, shows up here.
    Case const cases[] = {
        { 1, ".xx.xxx..xxx" },
        { 7, "....x.xxxxx." },
        { 42, "...xx.x..x.x" },
        { 20261227, "x.......xxxx" },
    };
    for (auto const& c : cases) {
        // Seeding again for each case makes it independent of the draws of the one before.
        world.engine.GetRandom().Seed(c.seed);
        std::string halves;
        for (std::size_t i = 0; i < c.halves.size(); ++i) {
            // Clearing before each use limits the counts below to a single use. A skill called
            // twice in one use would count 2 and be marked as not called.
            executor->calls.clear();
            PlayerController::OnUseUnitSkill();
            auto const called = [&](char const* id) { return std::ranges::count(executor->calls, std::string(id) + " x100 unit auto vfx"); };
            halves += called("3041") == 1 ? 'x' : '.';
            EXPECT_EQ(called("3042"), 0) << "0 never calls";
            EXPECT_EQ(called("3043"), 1) << "100 always calls";
        }
        EXPECT_EQ(halves, c.halves) << "seed " << c.seed;
    }
}

}
}

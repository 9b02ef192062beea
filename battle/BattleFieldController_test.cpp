// The field's conditions: which enemies each target reaches, the spawn
// interval, the capped slow, the field poison on the rank's HP, and the
// refresh of every enemy when the field's conditions change.
#include "battle/BattleFieldController.h"

#include "battle/BattleManager.h"
#include "battle/BossController.h"
#include "battle/ConditionData.h"
#include "battle/EnemyController.h"
#include "battle/testing/SkillWorld.h"
#include "data/master/SkillData.h"
#include "platform/ui/Image.h"

#include <gtest/gtest.h>

namespace Brenmar::Battle {
namespace {

using Data::ConditionType;
using Testing::SkillWorld;

// A running fight with one normal enemy and one boss, so each test can compare both sides. SetUp
// stops the test if either is absent; the pointers are borrowed from the world and its scene.
struct FieldTest : ::testing::Test {
    void SetUp() override
    {
        ASSERT_NE(world.FightWith({ { SkillWorld::Runner, SkillWorld::RunningBoss, 0, 1000 } }), nullptr);
        ASSERT_EQ(world.Enemies().size(), 2u);
        // Sorted by the enemy's own flag, so the tests don't depend on the order in which the two
        // appear.
        for (auto* enemy : world.Enemies())
            (enemy->IsBoss() ? boss : normal) = enemy;
        ASSERT_TRUE(boss && normal);
        field = BattleFieldController::Instance();
        ASSERT_NE(field, nullptr);
    }
    // Only asks the conditions to end. They stay listed until the world has run on, so callers
    // wait for an empty list before they check again.
    void Release(ConditionType type)
    {
        for (auto const& condition : field->conditionDataCollection)
            if (condition->Type == type)
                condition->OnRecovery();
    }
    SkillWorld world;
    EnemyController* normal { nullptr };
    EnemyController* boss { nullptr };
    BattleFieldController* field { nullptr };
};

TEST_F(FieldTest, EachTargetReachesItsSide)
{
    struct Case {
        EnemyTargetType target;
        std::int32_t normal, boss;
    };
    // MySelf names neither side of the field, so such a condition is listed but adds to no sum.
    for (auto const& c : { Case { EnemyTargetType::EnemyAll, 10, 10 }, Case { EnemyTargetType::NormalEnemyOnly, 10, 0 },
             Case { EnemyTargetType::BossEnemyOnly, 0, 10 }, Case { EnemyTargetType::MySelf, 0, 0 } }) {
        field->AddCondition(ConditionType::BuffPhysicalAttack, 10, 0.0f, 0.0f, c.target, false);
        EXPECT_EQ(BattleFieldController::GetPhysicalAttackPowerNormal(), c.normal) << static_cast<int>(c.target);
        EXPECT_EQ(BattleFieldController::GetPhysicalAttackPowerBoss(), c.boss) << static_cast<int>(c.target);
        EXPECT_EQ(normal->GetBFPhysicalAttack(), c.normal) << "the enemies read the field through the manager";
        EXPECT_EQ(boss->GetBFPhysicalAttack(), c.boss);
        // Each case must start from an empty field, or the next one would find 20 where it expects
        // 10.
        Release(ConditionType::BuffPhysicalAttack);
        ASSERT_TRUE(world.RunUntil([&] { return field->conditionDataCollection.empty(); }, 3));
    }
}

TEST_F(FieldTest, TheSmallerSpawnIntervalWinsAndNoneIsMinusOne)
{
    // The smaller interval belongs to the skill that ends first, so each stage shows: 3 while both
    // run, 5 once the faster one is over, −1 after the last. With the times swapped, 5 would never
    // appear.
    auto const slower = world.AddSkill(4201, 4005, R"("effect_time":2,"effect_interval":5)");
    auto const faster = world.AddSkill(4202, 4005, R"("effect_time":1,"effect_interval":3)");
    EXPECT_EQ(BattleFieldController::GetCreateEnemyInterval(), -1.0f);
    BattleManager::OnEnemySkillExecute(slower, normal, false, true);
    BattleManager::OnEnemySkillExecute(faster, normal, false, true);
    EXPECT_EQ(world.battle->field->GetCreateEnemyInterval(), 3.0f) << "the sections read the smaller";
    ASSERT_TRUE(world.RunUntil([] { return BattleFieldController::GetCreateEnemyInterval() == 5.0f; }, 90));
    ASSERT_TRUE(world.RunUntil([] { return BattleFieldController::GetCreateEnemyInterval() == -1.0f; }, 90));
}

TEST_F(FieldTest, SlowIsCappedAndEveryEnemyIsRefreshedWhenItComesAndGoes)
{
    // Each slow alone is below the cap, but together they make 110 %, so the cap on the total is
    // what is tested. A rate of 0.99 leaves a speed of 0.01.
    field->AddCondition(ConditionType::ConditionSlow, 60, 0.0f, 0.0f, EnemyTargetType::EnemyAll, false);
    field->AddCondition(ConditionType::ConditionSlow, 50, 0.0f, 0.0f, EnemyTargetType::EnemyAll, false);
    EXPECT_FLOAT_EQ(BattleFieldController::GetSlowRateNormal(), 0.99f);
    EXPECT_FLOAT_EQ(BattleFieldController::GetSlowRateBoss(), 0.99f);
    EXPECT_NEAR(normal->speedRate, 0.01f, 1e-5f);
    EXPECT_NEAR(boss->speedRate, 0.01f, 1e-5f);
    Release(ConditionType::ConditionSlow);
    ASSERT_TRUE(world.RunUntil([&] { return field->conditionDataCollection.empty(); }, 3));
    // Exact equality is meant here: with no slow left the speed must be back at 1, with no
    // rounding remainder from earlier sums.
    EXPECT_EQ(normal->speedRate, 1.0f);
    EXPECT_EQ(boss->speedRate, 1.0f);
}

TEST_F(FieldTest, TheRefreshGivesEachSideItsOwnSlowAndPoisonColour)
{
    struct Case {
        EnemyTargetType target;
        bool normal, boss;
    };
    // The two sides show their HP on different bars: the normal enemy on its own, the boss on the
    // BossController's.
    auto* normalFill = normal->uiHp.ImageFillHp();
    auto* bossFill = BossController::IsValid() ? BossController::Instance()->imageFillHp.Get() : nullptr;
    ASSERT_TRUE(normalFill && bossFill);
    // The enemy's own slow adds to the field's.
    normal->AddCondition(ConditionType::ConditionSlow, 30, 0.0f, EnemyTargetType::MySelf);
    for (auto const& c : { Case { EnemyTargetType::EnemyAll, true, true }, Case { EnemyTargetType::NormalEnemyOnly, true, false },
             Case { EnemyTargetType::BossEnemyOnly, false, true } }) {
        SCOPED_TRACE(static_cast<int>(c.target));
        field->AddCondition(ConditionType::ConditionSlow, 20, 0.0f, 0.0f, c.target, false);
        field->AddConditionPoison(1, 0.0f, 1.0f, c.target, false);
        // The normal enemy's own 30 and the field's 20 make 50, so its speed is 0.5, or 0.7 when
        // the field passes it by. The boss has no slow of its own and goes between 0.8 and 1.
        EXPECT_NEAR(normal->speedRate, c.normal ? 0.5f : 0.7f, 1e-5f);
        EXPECT_NEAR(boss->speedRate, c.boss ? 0.8f : 1.0f, 1e-5f);
        EXPECT_EQ(normalFill->GetColor() == EnemyController::PoisonColor, c.normal);
        EXPECT_EQ(bossFill->GetColor() == EnemyController::PoisonColor, c.boss);
        Release(ConditionType::ConditionSlow);
        Release(ConditionType::ConditionPoison);
        ASSERT_TRUE(world.RunUntil([&] { return field->conditionDataCollection.empty(); }, 3));
        // Ending the field's slow must leave the enemy's own 30 % in force, so the speed returns
        // to 0.7 and not to 1.
        EXPECT_NEAR(normal->speedRate, 0.7f, 1e-5f);
        EXPECT_EQ(boss->speedRate, 1.0f);
        EXPECT_NE(bossFill->GetColor(), EnemyController::PoisonColor);
    }
}

TEST_F(FieldTest, AFieldPoisonTakesAShareOfTheRanksHpFromEveryEnemyItReachesAndIsOneAtATime)
{
    // Only the HP left is lowered, not the maximum. A share of the HP left would take 50 and leave
    // 950, while a share of the maximum takes 150.
    boss->hp = 1000; // below the rank's 3,000, as a raid boss's remaining HP is
    auto const poison = world.AddSkill(4211, 301, R"("effect_value":5,"effect_time":30,"effect_interval":1,"is_battlefield":1)");
    auto const other = world.AddSkill(4212, 301, R"("effect_value":50,"effect_time":30,"effect_interval":1,"is_battlefield":1)");
    world.battle->OnPlayerSkillByData(poison, 1.0f, {}, 0, 0.0f, false);
    // Ten times as strong and still refused: the running poison is neither replaced nor added to.
    world.battle->OnPlayerSkillByData(other, 1.0f, {}, 0, 0.0f, false);
    ASSERT_EQ(field->conditionDataCollection.size(), 1u);
    EXPECT_TRUE(world.battle->field->IsPoisonReaching(false));
    // Stops at the first loss, so one tick is measured: 5 % of 300 is 15, which leaves 285.
    ASSERT_TRUE(world.RunUntil([&] { return normal->hp < 300; }, 120));
    EXPECT_EQ(normal->hp, 285);
    EXPECT_EQ(boss->hp, 850) << "5 % of the rank's 3,000";
}

// Leaves out the fixture on purpose: the world is built but no fight is started, so the statics
// find no controller.
TEST(FieldStatics, NeutralWithoutAController)
{
    SkillWorld world;
    EXPECT_EQ(BattleFieldController::GetCreateEnemyInterval(), -1.0f);
    EXPECT_EQ(BattleFieldController::GetMagicalDefensePowerPCTBoss(), 0);
    EXPECT_EQ(BattleFieldController::GetSlowRateNormal(), 0.0f);
    EXPECT_FALSE(BattleFieldController::IsHaveImmunityCondition(ConditionType::ConditionPoison));
    // Nothing is expected of the result; the call only has to return without a controller to act
    // on.
    BattleFieldController::OnImmunitySkill(Data::SkillType::ImmunityConditionPoison, false);
}

}
}

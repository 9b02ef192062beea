// An enemy's stats with its own and the field's condition sums, its
// technique flags around their HP threshold, slow against its resistance,
// and its gauge's colour under poison.
#include "battle/BattleFieldFlow.h"
#include "battle/BossController.h"
#include "battle/ConditionData.h"
#include "battle/EnemyController.h"
#include "battle/testing/EnemyWorld.h"
#include "platform/ui/Image.h"

#include <gtest/gtest.h>

namespace Brenmar::Battle {
namespace {

using Data::ConditionType;
using Testing::EnemyWorld;

// Field sums set by hand, kept apart for bosses and other enemies, so a test can show that an
// enemy reads only its own side.
class FieldSums : public BattleFieldFlow {
public:
    EnemyConditionStatus EnemySums(bool isBoss) const override { return isBoss ? boss : normal; }
    // Only a boss can be reached by the poison here.
    bool IsPoisonReaching(bool isBoss) const override { return isBoss ? bossPoison : false; }
    EnemyConditionStatus normal;
    EnemyConditionStatus boss;
    bool bossPoison { false };
};

// Runs one enemy in a real battle world, with `field` as the source of the field's sums.
class EnemyStatsTest : public ::testing::Test {
protected:
    // Starts a battle with a single enemy of the given rank and returns it once the battle is in
    // progress, or null if that fails, so callers must check before use. Sums that should count
    // from the beginning are set on `field` before this call.
    EnemyController* Make(std::int32_t rank)
    {
        // The plain enemy of these tests; the next row, 40189, is the boss. The expected numbers
        // below are worked out from these values.
        world.AddLinked(world.Tables().EnemyRankDatas,
            R"({"erid":40019,"eid":4001,"hp":1000,"patk":200,"matk":50,"pdef":30,"mdef":10,"rv":40})");
        world.AddLinked(world.Tables().EnemyRankDatas,
            R"({"erid":40189,"eid":4018,"hp":1000,"patk":300,"pdef":20,"rv":100,"bf":1})");
        world.AddSection(1, { { 0, rank, 0, 1000 } });
        if (!world.Start(EnemyWorld::Chapter))
            return nullptr;
        // Set before the run to InBattle, so the field's sums are there while the battle gets
        // going.
        world.battle->field = field;
        // Exactly one enemy, or front() could be another than the one asked for.
        if (!world.RunUntil([&] { return world.battle->BattleState == BattleState::InBattle; }) || world.Enemies().size() != 1)
            return nullptr;
        return world.Enemies().front();
    }
    // A condition with only type and value set; its other fields keep their defaults.
    static std::shared_ptr<ConditionData> Condition(ConditionType type, std::int32_t value)
    {
        auto condition = std::make_shared<ConditionData>();
        condition->Type = type;
        condition->EffectValue = value;
        return condition;
    }

    EnemyWorld world;
    std::shared_ptr<FieldSums> field { std::make_shared<FieldSums>() };
};

// Adds conditions one after another to the same enemy, so each expected value builds on those
// before it.
TEST_F(EnemyStatsTest, OwnAndFieldSumsAddAndOnlyTheRankValueIsScaled)
{
    field->normal.PhysicalAttack = 7;
    field->normal.PhysicalAttackPCT = 5;
    field->boss.PhysicalAttack = 1000; // bosses only: not this enemy's
    auto* enemy = Make(40019);
    ASSERT_NE(enemy, nullptr);
    // The field's 5 % of the rank's 200 is 10, beside its flat 7.
    EXPECT_EQ(enemy->GetPhysicalAttack(), 200 + 7 + 10);
    enemy->AddCondition(Condition(ConditionType::BuffPhysicalAttack, 20));
    enemy->AddCondition(Condition(ConditionType::BuffPhysicalAttackPCT, 10));
    enemy->AddCondition(Condition(ConditionType::DebuffPhysicalDefensePCT, 50));
    enemy->AddCondition(Condition(ConditionType::TecDebuffMagicalAttack, 5));
    // The flat sum alone, without the 10 %.
    EXPECT_EQ(enemy->GetConditionPhysicalAttack(), 20);
    EXPECT_EQ(enemy->GetBFPhysicalAttack(), 7);
    // 200 + 20 + 7 + floor(15 % × 200): the flat parts are not scaled.
    EXPECT_EQ(enemy->GetPhysicalAttack(), 257);
    // 30 less 50 % of 30.
    EXPECT_EQ(enemy->GetPhysicalDefense(), 15);
    EXPECT_EQ(enemy->GetDefense(true), 15);
    // 50 less the flat 5.
    EXPECT_EQ(enemy->GetMagicalAttack(), 45);
    // The linked profile reads the live enemy, so it follows conditions added after it was made.
    EXPECT_EQ(enemy->enemyTecSkillManager->PhysicalAttack(), 257);
    // A defence pushed below 0 reads as 0 for the damage formulas.
    enemy->AddCondition(Condition(ConditionType::DebuffPhysicalDefense, 100));
    // 15 − 100 would be −85.
    EXPECT_EQ(enemy->GetDefense(true), 0);
}

// 10 % of 300 is 30, beside the flat 30. The 1000 in the normal sums would show at once if the
// boss read them.
TEST_F(EnemyStatsTest, ABossReadsTheBossSumsOfTheField)
{
    field->boss.PhysicalAttack = 30;
    field->boss.PhysicalAttackPCT = 10;
    field->normal.PhysicalAttack = 1000;
    auto* boss = Make(40189);
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->GetPhysicalAttack(), 300 + 30 + 30);
}

// `damage` is taken from 1000 HP, and `value` is the technique's threshold in percent.
struct ThresholdCase {
    char const* name;
    std::int32_t damage;
    std::int32_t value;
    bool adversity;
};

class EnemyAdversityTest : public EnemyStatsTest, public ::testing::WithParamInterface<ThresholdCase> { };

// The conditions come before the damage, so the flag must be worked out anew when HP falls. 499
// damage leaves 50.1 %, above a threshold of 50; 500 leaves exactly 50 %, which meets it; 1 leaves
// 99.9 %, above 99 but within 100. Venom holds in each case, having no threshold.
TEST_P(EnemyAdversityTest, ATechniqueWorksAtItsShareOfHpOrBelow)
{
    auto* enemy = Make(40019);
    ASSERT_NE(enemy, nullptr);
    enemy->AddCondition(Condition(ConditionType::Adversity, GetParam().value));
    enemy->AddCondition(Condition(ConditionType::Venom, 1));
    enemy->TakeDamage(GetParam().damage, EnemyDamageFlags::PlayerSword, false);
    EXPECT_EQ(enemy->enemyTecSkillManager->IsAdversity(), GetParam().adversity);
    EXPECT_TRUE(enemy->enemyTecSkillManager->IsVenom());
}

INSTANTIATE_TEST_SUITE_P(Hp, EnemyAdversityTest,
    ::testing::Values(ThresholdCase { "above half", 499, 50, false }, ThresholdCase { "at half", 500, 50, true },
        ThresholdCase { "a third of a percent", 1, 99, false }, ThresholdCase { "always at 100", 1, 100, true }),
    [](auto const& info) { return Testing::CaseName(info.param.name); });

// A Heavy value of 100 is met at any HP, so the enemy keeps moving after a critical hit instead of
// going to the Damage state.
TEST_F(EnemyStatsTest, AHeavyEnemyIsNotStaggeredByACriticalHit)
{
    auto* enemy = Make(40019);
    ASSERT_NE(enemy, nullptr);
    enemy->AddCondition(Condition(ConditionType::Heavy, 100));
    enemy->TakeDamage(10, EnemyDamageFlags::CriticalPlayerSword, false);
    EXPECT_EQ(enemy->enemyState, EnemyState::Move);
}

TEST_F(EnemyStatsTest, SlowIsCutByTheResistanceAndEndsAtDeath)
{
    field->normal.SlowRate = 0.2f;
    auto* enemy = Make(40019);
    ASSERT_NE(enemy, nullptr);
    enemy->AddCondition(Condition(ConditionType::ConditionSlow, 30));
    // The field's 0.2 and the enemy's own 30 % add up, before any resistance.
    EXPECT_FLOAT_EQ(enemy->GetSlowRate(), 0.5f);
    // Resistance 40: 0.5 × 0.6.
    EXPECT_FLOAT_EQ(enemy->speedRate, 0.7f);
    enemy->AddCondition(Condition(ConditionType::ConditionSlow, 300));
    // 0.2 + 0.3 + 3.0 is cut to 0.99.
    EXPECT_FLOAT_EQ(enemy->GetSlowRate(), 0.99f);
    enemy->TakeSystemDeadDamage();
    // Full speed again although the field's slow of 0.2 is still set.
    EXPECT_EQ(enemy->speedRate, 1.0f);
    EXPECT_TRUE(enemy->conditionDataCollection.empty());
}

// A resistance of 100 leaves nothing of the field's 0.5, so the speed rate stays at 1.
TEST_F(EnemyStatsTest, AFullyResistingBossIsNotSlowedAndItsBarTurnsPurpleUnderTheFieldsPoison)
{
    field->boss.SlowRate = 0.5f;
    field->bossPoison = true;
    auto* boss = Make(40189);
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->speedRate, 1.0f);
    // The boss's bar belongs to BossController, not to the enemy's own uiHp.
    auto* fill = BossController::Instance()->imageFillHp.Get();
    ASSERT_NE(fill, nullptr);
    EXPECT_EQ(fill->GetColor(), EnemyController::PoisonColor);
}

// Watches the gauge's colour while the poison lasts and after it ends, then shows that having a
// condition and being immune to it are separate questions.
TEST_F(EnemyStatsTest, AnOwnPoisonColoursTheGaugeUntilItEnds)
{
    auto* enemy = Make(40019);
    ASSERT_NE(enemy, nullptr);
    enemy->AddCondition(ConditionType::ConditionPoison, 5, 0.5f, EnemyTargetType::MySelf);
    EXPECT_TRUE(enemy->IsHaveCondition(ConditionType::ConditionPoison));
    EXPECT_FALSE(enemy->IsHaveImmunityCondition(ConditionType::ConditionPoison));
    EXPECT_EQ(enemy->uiHp.ImageFillHp()->GetColor(), EnemyController::PoisonColor);
    ASSERT_TRUE(world.RunUntil([&] { return !enemy->IsHaveCondition(ConditionType::ConditionPoison); }, 30));
    EXPECT_EQ(enemy->uiHp.ImageFillHp()->GetColor(), (platform::engine::Color { 1.0f, 1.0f, 1.0f, 1.0f }));
    // Adding this type turns the immunity answer for ConditionPoison from false to true.
    enemy->AddCondition(Condition(static_cast<ConditionType>(8301), 0));
    EXPECT_TRUE(enemy->IsHaveImmunityCondition(ConditionType::ConditionPoison));
}

}
}

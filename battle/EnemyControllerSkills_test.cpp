// An enemy's skill receivers on the real field: hits by hero skills,
// debuffs and poison blocked by the enemy's or the field's immunity,
// buffs blocked only by the field's, techniques and their thresholds,
// releases and the first-use skills of a new enemy.
#include "battle/EnemyController.h"

#include "battle/BattleFieldController.h"
#include "battle/BattleManager.h"
#include "battle/ConditionData.h"
#include "battle/DamageCalculate.h"
#include "battle/testing/SkillWorld.h"
#include "data/master/EnemyData.h"
#include "data/master/SkillData.h"

#include <gtest/gtest.h>

namespace Brenmar::Battle {
namespace {

using Data::ConditionType;
using Data::SkillType;
using Testing::SkillWorld;

// Two enemies of the same rank with 300 HP each: one receives the effect under test, the other
// serves as a comparison.
struct EnemySkillsTest : ::testing::Test {
    void SetUp() override
    {
        ASSERT_NE(world.FightWith({ { SkillWorld::Runner, SkillWorld::Runner, 0, 1000 } }), nullptr);
        ASSERT_EQ(world.Enemies().size(), 2u);
        enemy = world.Enemies().front();
        other = world.Enemies().back();
        field = BattleFieldController::Instance();
        ASSERT_NE(field, nullptr);
    }
    // A released condition can stay in the collection for a while, so those about to finish are
    // left out. Reading the collection directly would still count them.
    std::vector<ConditionType> Types(EnemyController const& of)
    {
        std::vector<ConditionType> types;
        for (auto const& condition : of.conditionDataCollection)
            if (!condition->IsFinishSoon())
                types.push_back(condition->Type);
        return types;
    }
    bool Frames(int count)
    {
        // The condition turns true on its count-th call: for 2, left goes to 1, then 0. The limit
        // is one higher, so the wait does not time out first.
        int left = count;
        return world.RunUntil([&] { return --left <= 0; }, count + 1);
    }

    SkillWorld world;
    // Borrowed from the world; a pointer is good only while its enemy is on the field.
    EnemyController* enemy { nullptr };
    EnemyController* other { nullptr };
    BattleFieldController* field { nullptr };
};

TEST_F(EnemySkillsTest, AHeroSkillHitsByTheDamageFormulaAndTellsAKill)
{
    auto const skill = world.AddSkill(4101, 0, R"("effect_value":120)");
    // The expected damage comes from the same formula the receiver uses, so this checks the path
    // from skill to HP, not the formula itself.
    auto const expected = DamageCalculate::GetSkillToEnemyDamage(*skill, 1.0f, *enemy, *BattleManager::HeroStats());
    // With 0 damage the HP check below would pass without any hit.
    ASSERT_GT(expected, 0);
    EXPECT_FALSE(enemy->OnAttackedSkill(*skill, 1.0f));
    EXPECT_EQ(enemy->hp, 300 - expected);
    auto const big = world.AddSkill(4102, 0, R"("effect_value":100000)");
    EXPECT_TRUE(enemy->OnAttackedSkill(*big, 1.0f));
    EXPECT_FALSE(enemy->OnAttackedSkill(*big, 1.0f)) << "a dead enemy is not killed twice";
}

TEST_F(EnemySkillsTest, DebuffsAreBlockedByTheEnemysOrTheFieldsImmunityAndBuffsOnlyByTheFields)
{
    auto const debuff = world.AddSkill(4111, 201, R"("effect_value":10,"effect_time":30)");
    auto const buff = world.AddSkill(4112, 101, R"("effect_value":10,"effect_time":30)");
    // Only the first enemy gets the immunity, so the same debuff must fail on it and land on the
    // other.
    enemy->OnImmunitySkill(SkillType::ImmunityDebuffPhysicalAttack);
    enemy->OnNegativeConditionSkill(*debuff, 1.0f, 0.0f, false);
    other->OnNegativeConditionSkill(*debuff, 1.0f, 12.0f, false);
    EXPECT_EQ(Types(*enemy), std::vector<ConditionType> { ConditionType::ImmunityDebuffPhysicalAttack });
    ASSERT_EQ(Types(*other), std::vector<ConditionType> { ConditionType::DebuffPhysicalAttack });
    EXPECT_EQ(other->conditionDataCollection.back()->Duration, 12.0f) << "the rewrite time replaces the skill's";
    EXPECT_EQ(other->GetConditionPhysicalAttack(), -10);

    // The enemy holds no immunity to this buff, so only the field's can explain the refusal.
    BattleFieldController::OnImmunitySkill(SkillType::ImmunityBuffPhysicalAttack, false);
    enemy->OnPositiveConditionSkill(*buff, 1.0f, nullptr);
    EXPECT_EQ(Types(*enemy), std::vector<ConditionType> { ConditionType::ImmunityDebuffPhysicalAttack }) << "the field blocks the buff";
    BattleFieldController::OnImmunitySkill(SkillType::ImmunityDebuffPhysicalAttack, false);
    ASSERT_TRUE(Frames(2));
    EXPECT_TRUE(Types(*other).empty()) << "a field immunity first cures every enemy";
    // The cure has already removed the earlier debuff, so an empty list here shows that the new
    // one was refused.
    other->OnNegativeConditionSkill(*debuff, 1.0f, 0.0f, false);
    EXPECT_TRUE(Types(*other).empty()) << "then blocks";
}

// Ticks of 7 take 300 to 293, then 286. Had the second poison replaced the first, a tick of 70
// would leave 230.
TEST_F(EnemySkillsTest, APoisonIsFlatPerTickAndASecondIsDropped)
{
    auto const poison = world.AddSkill(4121, 301, R"("effect_value":7,"effect_time":30,"effect_interval":1)");
    auto const stronger = world.AddSkill(4122, 301, R"("effect_value":70,"effect_time":30,"effect_interval":1)");
    enemy->OnNegativeConditionSkill(*poison, 1.0f, 0.0f, false);
    enemy->OnNegativeConditionSkill(*stronger, 1.0f, 0.0f, false);
    EXPECT_EQ(Types(*enemy), std::vector<ConditionType> { ConditionType::ConditionPoison });
    // Waits for the HP to change instead of a fixed number of frames, so the exact frame of a tick
    // does not matter.
    ASSERT_TRUE(world.RunUntil([&] { return enemy->hp < 300; }, 120));
    EXPECT_EQ(enemy->hp, 293);
    ASSERT_TRUE(world.RunUntil([&] { return enemy->hp < 293; }, 120));
    EXPECT_EQ(enemy->hp, 286);
}

TEST_F(EnemySkillsTest, TechniqueThresholdsAfterAReceiverAndAfterAHit)
{
    auto const adversity = world.AddSkill(4131, 4001, R"("effect_value":50)");
    enemy->OnEnemyTecSkill(*adversity, 1.0f, nullptr);
    EXPECT_FALSE(enemy->enemyTecSkillManager->IsAdversity()) << "full HP";
    // The value 50 is a percentage of full HP: 300 less 150 leaves 150, exactly half, and the
    // threshold is inclusive.
    enemy->TakeDamage(150, EnemyDamageFlags::PlayerSword, false);
    EXPECT_TRUE(enemy->enemyTecSkillManager->IsAdversity()) << "exactly half: at the threshold";

    // By type the value is 0: only Venom works while HP is above 0 (kept as the game has it).
    other->OnEnemyTecSkill(SkillType::Heavy);
    other->OnEnemyTecSkill(SkillType::Venom);
    // Leaves 1 HP, the lowest a living enemy can have. That is still above Heavy's threshold of 0.
    other->TakeDamage(299, EnemyDamageFlags::PlayerSword, false);
    EXPECT_FALSE(other->enemyTecSkillManager->IsHeavy());
    EXPECT_TRUE(other->enemyTecSkillManager->IsVenom());
}

TEST_F(EnemySkillsTest, ImmunityReleasesTheGuardedTypeAndRecoveriesReachTheFieldAndEveryEnemy)
{
    // An effect time of 0 does not end a condition at once: the immunity added below, also with
    // time 0, is still there after the later frames.
    enemy->AddCondition(ConditionType::ConditionSlow, 30, 0.0f, EnemyTargetType::EnemyAll);
    enemy->OnImmunitySkill(SkillType::ImmunityConditionSlow);
    // The repeat must change nothing, as the enemy already has this immunity.
    enemy->OnImmunitySkill(SkillType::ImmunityConditionSlow);
    EXPECT_EQ(Types(*enemy), std::vector<ConditionType> { ConditionType::ImmunityConditionSlow }) << "slow released, one immunity";

    // The same buff goes on both enemies and on the field, so one call has to reach three holders.
    for (auto* each : { enemy, other })
        each->AddCondition(ConditionType::BuffPhysicalDefense, 5, 0.0f, EnemyTargetType::EnemyAll);
    field->AddCondition(ConditionType::BuffPhysicalDefense, 5, 0.0f, 0.0f, EnemyTargetType::EnemyAll, false);
    EnemyController::OnRecoverySkillToAllEnemy(SkillType::ReleaseBuffPhysicalDefense);
    ASSERT_TRUE(Frames(2));
    EXPECT_EQ(Types(*enemy), std::vector<ConditionType> { ConditionType::ImmunityConditionSlow });
    EXPECT_TRUE(Types(*other).empty());
    EXPECT_TRUE(field->conditionDataCollection.empty());

    // One condition inside the recovered range and one outside it, so a recovery that cleared
    // everything would fail.
    other->AddCondition(ConditionType::DebuffPhysicalAttack, 5, 0.0f, EnemyTargetType::EnemyAll);
    other->AddCondition(ConditionType::ConditionPoison, 5, 0.0f, EnemyTargetType::EnemyAll);
    EnemyController::OnMultiRecoverySkillToAllEnemy(SkillType::RecoveryAllDebuff);
    ASSERT_TRUE(Frames(2));
    EXPECT_EQ(Types(*other), std::vector<ConditionType> { ConditionType::ConditionPoison }) << "[200, 300) only";
}

TEST(EnemyFirstSkills, ANewEnemyRunsItsFirstSkillsThenItsFirstTypesOnItself)
{
    SkillWorld world;
    world.AddSkill(4141, 102, R"("effect_value":15,"boss_valid_flag":3)");
    world.Add(world.Tables().EnemyDatas, R"({"enemy_id":4002,"name":"亀","attack_pattern":1,"asset_id":"Enemy_4002","fus_id":"4141","fus_type":"8303"})");
    world.AddLinked(world.Tables().EnemyRankDatas, R"({"erid":40021,"eid":4002,"hp":500})");
    // Tables and setup must be ready before the fight starts, because the new enemy runs its first
    // skills as it enters.
    Data::DB::GetEnemyData(4002)->LazySetup();
    ASSERT_NE(world.FightWith({ { 40021, 0, 0, 1000 } }), nullptr);
    ASSERT_EQ(world.Enemies().size(), 1u);
    auto const& conditions = world.Enemies().front()->conditionDataCollection;
    // The order is part of the check: the buff from the skill list comes first, the immunity from
    // the type list second. No frames are run in between, so both were added during the start.
    ASSERT_EQ(conditions.size(), 2u);
    EXPECT_EQ(conditions[0]->Type, ConditionType::BuffPhysicalDefense);
    EXPECT_EQ(conditions[0]->EffectValue, 15);
    EXPECT_EQ(conditions[1]->Type, ConditionType::ImmunityConditionSlow);
}

}
}

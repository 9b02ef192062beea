/*
 * Checks the damage arithmetic in both directions: the hero's sword, knife and skill hits on an
 * enemy, and an enemy's attacks and skills on the hero. Two tests run tables of rows; a row fills
 * fake stats, calls DamageCalculate and compares whole numbers. For the hero's hits the base
 * damage and the critical decision are worked out apart and joined by GetHitDamage, so a row
 * expects a value before and after the critical. Many rows sit on a rounding edge or at the
 * minimum of 1, so a change of number type or of the order of operations shows up here.
 */
#include "battle/DamageCalculate.h"

#include "battle/PlayerController.h"
#include "battle/testing/BattleFakes.h"
#include "platform/engine/Engine.h"

#include <gtest/gtest.h>

namespace {

using namespace Brenmar::Battle;
using namespace Brenmar::Battle::Testing;
using Brenmar::Data::EnemyAttackType;

// Picks the stats a row fills and the calculation it calls. The two skill kinds share a branch:
// they differ in the type given to MakeSkill and in the enemy's second defence value.
enum class Hit { Sword, Knife, Skill, MagicSkill };

// One hit of the hero on an enemy. `stat` is the physical attack (sword),
// the dexterity (knife) or the skill's effect value (skill), with the
// condition sums for that stat.
struct HitCase {
    char const* name;
    Hit hit;
    std::int32_t stat;
    std::int32_t flat;
    std::int32_t percent;
    // Multiplies the stat itself but not the condition sums: 100 × 3 + 10 flat + 20 % of 100 gives
    // 330, not 390.
    float staminaBonusRate;
    bool toOne;
    bool farPowerUp;
    bool isAutoBattle;
    // A percentage added after defence, read by the sword alone: (100 - 30) × 1.2 = 84.
    std::int32_t bonus;
    std::int32_t defense;
    bool headZone;
    // Damage after defence and before the critical, at least 1 even when defence exceeds the
    // attack.
    std::int32_t base;
    // Base × 1.5 rounded down when the hit is critical, else the base: 105 becomes 157, and 1
    // stays 1.
    std::int32_t dealt;
};

TEST(DamageCalculate, HeroHitsOnAnEnemy)
{
    platform::engine::Engine engine;
    // Rows are filled by position, so a new field in HitCase needs a value at the same place in
    // each row. The knife raid row reads 50 × 2 + 5 = 105, then 157 for the head hit.
    HitCase const cases[] = {
        { "sword, no defence", Hit::Sword, 100, 0, 0, 1, false, false, false, 0, 0, false, 100, 100 },
        { "sword, defence 30 (70 in float, 69 in double)", Hit::Sword, 100, 0, 0, 1, false, false, false, 0, 30, false, 70, 70 },
        { "sword, defence 30, head", Hit::Sword, 100, 0, 0, 1, false, false, false, 0, 30, true, 70, 105 },
        { "sword, auto battle: triple power, never critical", Hit::Sword, 100, 0, 0, 1, false, false, true, 0, 30, true, 210, 210 },
        { "sword, defence 100: at least 1, critical too", Hit::Sword, 100, 0, 0, 1, false, false, false, 0, 100, true, 1, 1 },
        { "sword, defence 150", Hit::Sword, 100, 0, 0, 1, false, false, false, 0, 150, false, 1, 1 },
        { "sword, growth bonus 20 on defence 30 (84, not 83)", Hit::Sword, 100, 0, 0, 1, false, false, false, 20, 30, false, 84, 84 },
        { "sword, critical of 7 floors 10.5", Hit::Sword, 7, 0, 0, 1, false, false, false, 0, 0, true, 7, 10 },
        { "sword, 15 % of 30 floors 4.5", Hit::Sword, 30, 0, 15, 1, false, false, false, 0, 0, false, 34, 34 },
        { "sword, raid with 3 points: base tripled, conditions once", Hit::Sword, 100, 10, 20, 3, false, false, false, 0, 0, false, 330, 330 },
        { "sword, debuffed below 0 still deals 1", Hit::Sword, 10, -30, 0, 1, false, false, false, 0, 0, false, 1, 1 },
        { "sword, attack forced to 1", Hit::Sword, 100, 50, 50, 1, true, false, false, 0, 0, false, 1, 1 },
        { "sword, attack forced to 1, auto battle", Hit::Sword, 100, 0, 0, 1, true, false, true, 0, 0, false, 3, 3 },
        { "knife, defence 30 (35, not 34)", Hit::Knife, 50, 0, 0, 1, false, false, false, 0, 30, false, 35, 35 },
        { "knife, far power-up: 3 × (50 + 10), always critical", Hit::Knife, 50, 0, 20, 1, false, true, false, 0, 0, false, 180, 270 },
        { "knife, far power-up in auto battle: not critical", Hit::Knife, 50, 0, 20, 1, false, true, true, 0, 0, false, 180, 180 },
        { "knife, dexterity forced to 1 beats the power-up", Hit::Knife, 50, 0, 0, 1, true, true, false, 0, 0, false, 1, 1 },
        { "knife, raid with 2 points", Hit::Knife, 50, 5, 0, 2, false, false, false, 0, 0, true, 105, 157 },
        { "physical skill, defence 30", Hit::Skill, 100, 0, 0, 1, false, false, false, 0, 30, false, 70, 70 },
        { "physical skill, raid: tripled before defence", Hit::Skill, 100, 0, 0, 3, false, false, false, 0, 30, false, 210, 210 },
        { "magical skill reads the magical defence", Hit::MagicSkill, 100, 0, 0, 1, false, false, false, 0, 30, false, 50, 50 },
        { "skill, defence 100", Hit::Skill, 100, 0, 0, 1, false, false, false, 0, 100, false, 1, 1 },
    };
    for (auto const& c : cases) {
        // A fresh hero per row keeps condition sums from leaking into the next one.
        FakeHeroStats hero;
        hero.staminaBonusRate = c.staminaBonusRate;
        // The two defences differ in the magical row, 30 and 50, so 100 - 50 = 50 proves which was
        // read; the physical one would give 70.
        FakeEnemy const enemy(c.defense, c.hit == Hit::MagicSkill ? 50 : 0);
        std::int32_t base = 0;
        // Stays false for skills, as that branch asks for no critical; their dealt value equals
        // the base.
        bool critical = false;
        switch (c.hit) {
        case Hit::Sword:
            hero.physicalAttack = c.stat;
            hero.sums.PhysicalAttack = c.flat;
            hero.sums.PhysicalAttackPCT = c.percent;
            hero.sums.IsPhysicalAttackOne = c.toOne;
            base = DamageCalculate::GetPlayerToEnemySwordDamage(enemy, c.isAutoBattle, c.bonus, hero);
            // Roll and mark are held false here, so the head zone alone decides outside auto
            // battle. The two have their own test below.
            critical = DamageCalculate::IsSwordHitCritical(c.isAutoBattle, c.headZone, false, false);
            break;
        case Hit::Knife:
            hero.dexterity = c.stat;
            hero.sums.Dexterity = c.flat;
            hero.sums.DexterityPCT = c.percent;
            hero.sums.IsDexterityOne = c.toOne;
            hero.sums.IsFarAttackPowerUpAndCritical = c.farPowerUp;
            // Auto battle is not passed in, so it can't change a knife's base as it triples a
            // sword's. It enters through the critical: the same 180 is dealt as 270 outside auto
            // battle and as 180 in it.
            base = DamageCalculate::GetPlayerToEnemyThrowKnifeDamage(enemy, hero);
            critical = DamageCalculate::IsKnifeHitCritical(c.isAutoBattle, c.headZone, false, hero);
            break;
        case Hit::Skill:
        case Hit::MagicSkill: {
            // Type 0 makes a physical skill and 1 a magical one. The result is held in a local so
            // that the skill outlives the call that takes it by reference.
            auto const skill = MakeSkill(1, c.hit == Hit::Skill ? 0 : 1, c.stat);
            base = DamageCalculate::GetSkillToEnemyDamage(*skill, 1.0f, enemy, hero);
            break;
        }
        }
        EXPECT_EQ(base, c.base) << c.name;
        // Uses the computed base, not the expected one, so a wrong base usually fails both checks.
        // The row's name in the message tells which case it was, as the loop goes on after a
        // failure.
        EXPECT_EQ(DamageCalculate::GetHitDamage(base, critical), c.dealt) << c.name;
    }
}

// The arguments are auto battle, head, roll and mark. Roll and mark each suffice alone, the head
// alone is covered by the table above, and auto battle overrules the three together.
TEST(DamageCalculate, SwordCriticalNeedsHeadRollOrMarkOutsideAutoBattle)
{
    EXPECT_FALSE(DamageCalculate::IsSwordHitCritical(false, false, false, false));
    EXPECT_TRUE(DamageCalculate::IsSwordHitCritical(false, false, true, false));
    EXPECT_TRUE(DamageCalculate::IsSwordHitCritical(false, false, false, true));
    EXPECT_FALSE(DamageCalculate::IsSwordHitCritical(true, true, true, true));
}

// An enemy's attack on the hero: physical defence 30, magical defence 10
// unless the row says otherwise.
struct TakenCase {
    char const* name;
    // Chooses which attack meets which defence. None adds both parts, each with its own defence
    // and cut: (100 - 30) + (60 - 10) = 120.
    EnemyAttackType type;
    std::int32_t physicalAttack;
    std::int32_t magicalAttack;
    std::int32_t physicalDefense;
    std::int32_t magicalDefense;
    // Percent taken off after the defence: (130 - 30) × 0.7 = 70. Values above 100 count as 100,
    // so damage can't turn negative.
    std::int32_t physicalCut;
    std::int32_t magicalCut;
    bool armorBreak;
    // Doubles the result after the minimum of 1 has been applied, hence 2 for attack 50 on defence
    // 80.
    bool adversity;
    // Replaces the physical defence by 1, so 100 on 80 gives 99 instead of 20.
    bool defenseToOne;
    // Can be 0, unlike the hero's hits: the minimum of 1 guards against defence, not against a
    // full cut or a missing attack.
    std::int32_t expected;
};

TEST(DamageCalculate, EnemyAttacksOnTheHero)
{
    platform::engine::Engine engine;
    // With type None a part without an attack adds nothing, not the minimum of 1: attack 100 and 0
    // with the physical part fully cut gives 0. When the magical attack is 60, the same cut leaves
    // 60 - 10 = 50.
    TakenCase const cases[] = {
        { "attack 50 on defence 80: at least 1", EnemyAttackType::Physics, 50, 0, 80, 10, 0, 0, false, false, false, 1 },
        { "the same under adversity", EnemyAttackType::Physics, 50, 0, 80, 10, 0, 0, false, true, false, 2 },
        { "the same with armour break", EnemyAttackType::Physics, 50, 0, 80, 10, 0, 0, true, false, false, 50 },
        { "armour break and adversity", EnemyAttackType::Physics, 50, 0, 80, 10, 0, 0, true, true, false, 100 },
        { "physical, cut 0", EnemyAttackType::Physics, 100, 0, 30, 10, 0, 0, false, false, false, 70 },
        { "physical, cut 30 (70 in float, 69 in double)", EnemyAttackType::Physics, 130, 0, 30, 10, 30, 0, false, false, false, 70 },
        { "physical, cut 50", EnemyAttackType::Physics, 100, 0, 30, 10, 50, 0, false, false, false, 35 },
        { "physical, cut 100", EnemyAttackType::Physics, 100, 0, 30, 10, 100, 0, false, false, false, 0 },
        { "physical, cut above 100 reads as 100", EnemyAttackType::Physics, 100, 0, 30, 10, 150, 0, false, false, false, 0 },
        { "physics ignores the magical attack", EnemyAttackType::Physics, 100, 100, 30, 10, 0, 0, false, false, false, 70 },
        { "magic, cut 50", EnemyAttackType::Magic, 100, 100, 30, 20, 0, 50, false, false, false, 40 },
        { "magic ignores the physical attack", EnemyAttackType::Magic, 500, 30, 30, 10, 0, 0, false, false, false, 20 },
        { "magic with armour break: no magical defence", EnemyAttackType::Magic, 500, 30, 30, 10, 0, 0, true, false, false, 30 },
        { "type None with armour break: neither defence", EnemyAttackType::None, 100, 60, 30, 10, 0, 0, true, false, false, 160 },
        { "type None attacks with both", EnemyAttackType::None, 100, 60, 30, 10, 0, 0, false, false, false, 120 },
        { "type None, physical cut 100: the magical part counts", EnemyAttackType::None, 100, 60, 30, 10, 100, 0, false, false, false, 50 },
        { "type None, both cut 100", EnemyAttackType::None, 100, 60, 30, 10, 100, 100, false, false, false, 0 },
        { "type None without a magical attack, physical cut 100", EnemyAttackType::None, 100, 0, 30, 10, 100, 0, false, false, false, 0 },
        { "no attack at all", EnemyAttackType::None, 0, 0, 30, 10, 0, 0, false, true, false, 0 },
        { "defence forced to 1", EnemyAttackType::Physics, 100, 0, 80, 10, 0, 0, false, false, true, 99 },
    };
    for (auto const& c : cases) {
        // Hero and attacker are both rebuilt per row, so armour break or a cut set in one row does
        // not reach the next.
        FakeHeroStats hero;
        hero.physicalDefense = c.physicalDefense;
        hero.magicalDefense = c.magicalDefense;
        hero.sums.PhysicalDamageCut = c.physicalCut;
        hero.sums.MagicalDamageCut = c.magicalCut;
        hero.sums.IsPhysicalDefenseOne = c.defenseToOne;
        FakeAttacker attacker;
        attacker.physicalAttack = c.physicalAttack;
        attacker.magicalAttack = c.magicalAttack;
        attacker.isArmorBreak = c.armorBreak;
        attacker.isAdversity = c.adversity;
        EXPECT_EQ(DamageCalculate::GetEnemyToPlayerNormalDamage(&attacker, c.type, hero), c.expected) << c.name;
    }
    FakeHeroStats hero;
    // The attacker is passed as a pointer and may be null, which gives 0 rather than the minimum
    // of 1.
    EXPECT_EQ(DamageCalculate::GetEnemyToPlayerNormalDamage(nullptr, EnemyAttackType::None, hero), 0);
}

// Covers the two ways a skill gets its power: a share of the attacker's attack, or a fixed value
// of its own. Defence then follows the skill's type.
TEST(DamageCalculate, EnemySkillsOnTheHero)
{
    platform::engine::Engine engine;
    FakeHeroStats hero;
    hero.physicalDefense = 10;
    hero.magicalDefense = 20;
    FakeAttacker attacker;
    attacker.physicalAttack = 40;
    // Far too large on purpose: if the magical skill below used the attacker's magical attack, the
    // result would be nowhere near 100 - 20 = 80.
    attacker.magicalAttack = 999;
    // 150 % of the attacker's physical attack 40 = 60, less defence 10.
    EXPECT_EQ(DamageCalculate::GetEnemyToPlayerSkillDamage(&attacker, *MakeSkill(1, 0, 150, 1), hero), 50);
    // A magical skill of value 100 meets the magical defence only.
    EXPECT_EQ(DamageCalculate::GetEnemyToPlayerSkillDamage(&attacker, *MakeSkill(2, 1, 100), hero), 80);
    // Not an attack, or no attacker: nothing.
    EXPECT_EQ(DamageCalculate::GetEnemyToPlayerSkillDamage(&attacker, *MakeSkill(3, 101, 100), hero), 0);
    // This skill has a fixed value and would deal 100 - 10 = 90 with an attacker, so the 0 comes
    // from the null pointer alone.
    EXPECT_EQ(DamageCalculate::GetEnemyToPlayerSkillDamage(nullptr, *MakeSkill(1, 0, 100), hero), 0);
}

}

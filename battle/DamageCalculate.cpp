/*
 * Turns attack values into whole-number damage, in both directions, without keeping any state. The
 * hero's sword, knife and skill hits each work out an attack power and pass it through one shared
 * step that takes off the enemy's percentage defence. A critical is decided and applied
 * separately, on the damage that step returns. Enemy hits are split into a physical and a magical
 * part, and the hero's flat defence comes off each before the percentage cuts.
 */
#include "battle/DamageCalculate.h"

#include "battle/AttackerStats.h"
#include "battle/BattleMath.h"
#include "battle/EnemyDefense.h"
#include "battle/PlayerController.h"
#include "battle/PlayerStats.h"
#include "battle/SkillCalculate.h"
#include "data/SkillData.h"
#include "foundation/BRUtils.h"

#include <algorithm>

namespace Brenmar::Battle {

std::int32_t DamageCalculate::GetPlayerToEnemyDamage(std::int32_t atkPower, EnemyDefense const& enemy, bool isPhysical)
{
    // Defence 30 keeps 0.7, so an attack of 101 gives 70.7, floored to 70. At 100 or more nothing
    // is kept and the minimum of 1 applies.
    float const kept = 1.0f - BRUtils::ConvertIntToPercentageValue(enemy.GetDefense(isPhysical));
    return std::max(BattleMath::Floor(kept * static_cast<float>(atkPower)), 1);
}

std::int32_t DamageCalculate::GetPlayerToEnemySwordDamage(EnemyDefense const& enemy, bool isAutoBattle, std::int32_t bonusAttack, PlayerStats const& hero)
{
    auto const power = PlayerController::GetPhysicalAttackPower(hero);
    // The bonus is added after the tripling: power 100 with bonus 20 strikes with 320 in auto
    // battle and 120 otherwise.
    return GetPlayerToEnemyDamage(bonusAttack + (isAutoBattle ? 3 * power : power), enemy, true);
}

std::int32_t DamageCalculate::GetPlayerToEnemyThrowKnifeDamage(EnemyDefense const& enemy, PlayerStats const& hero)
{
    // The power comes from dexterity, yet the enemy's physical defence is what reduces it.
    return GetPlayerToEnemyDamage(PlayerController::GetDexterityPower(hero), enemy, true);
}

std::int32_t DamageCalculate::GetSkillToEnemyAttackPower(Data::SkillData const& skill, float effectRate, PlayerStats const& hero)
{
    return SkillCalculate::GetSkillEffectValue(skill, effectRate, hero);
}

std::int32_t DamageCalculate::GetSkillToEnemyDamage(Data::SkillData const& skill, float effectRate, EnemyDefense const& enemy, PlayerStats const& hero)
{
    auto const value = GetSkillToEnemyAttackPower(skill, effectRate, hero);
    // Floored here and again after the defence, which can cost a point: 101 at rate 1.5 becomes
    // 151, and defence 30 leaves 105, where a single floor would give 106.
    auto const attack = BattleMath::Floor(hero.StaminaBonusRate() * static_cast<float>(value));
    return GetPlayerToEnemyDamage(attack, enemy, skill.IsPhysicalAttack());
}

bool DamageCalculate::IsSwordHitCritical(bool isAutoBattle, bool isHeadZone, bool isSwipeCritical, bool isZoneCritical)
{
    return !isAutoBattle && (isHeadZone || isSwipeCritical || isZoneCritical);
}

bool DamageCalculate::IsKnifeHitCritical(bool isAutoBattle, bool isHeadZone, bool isZoneCritical, PlayerStats const& hero)
{
    return !isAutoBattle && (isHeadZone || PlayerController::IsFarAttackPowerUpAndCritical(hero) || isZoneCritical);
}

std::int32_t DamageCalculate::GetHitDamage(std::int32_t baseDamage, bool isCritical)
{
    // Has no minimum of its own and relies on a base of at least 1; a critical on a base of 1
    // still deals 1, since 1.5 is floored.
    return BattleMath::Floor((isCritical ? CriticalDamgeRate : NormalDamageRate) * static_cast<float>(baseDamage));
}

std::int32_t DamageCalculate::GetEnemyToPlayerDamage(AttackerStats const& manager, std::int32_t physicalAttack, std::int32_t magicalAttack, PlayerStats const& hero)
{
    auto const physicalCut = PlayerController::PhysicalDamageCut(hero);
    auto const magicalCut = PlayerController::MagicalDamageCut(hero);
    // A part counts only with a non-zero attack and a cut other than 100. When neither counts the
    // hit deals 0, so this must come before the minimum of 1 further down.
    bool const hasPhysical = physicalAttack != 0 && physicalCut != 100;
    bool const hasMagical = magicalAttack != 0 && magicalCut != 100;
    if (!hasPhysical && !hasMagical)
        return 0;
    // Armour break removes the flat defences only; the percentage cuts still apply.
    bool const isArmorBreak = manager.IsArmorBreak();
    auto const physicalDefense = isArmorBreak ? 0 : PlayerController::GetPhysicalDefensePower(hero);
    auto const magicalDefense = isArmorBreak ? 0 : PlayerController::GetMagicalDefensePower(hero);
    // Each part stops at 0 by itself, so spare defence against one does not lower the other: 50
    // against 80 gives 0, and 60 against 20 still gives 40.
    auto const a = static_cast<float>(std::max(physicalAttack - physicalDefense, 0));
    auto const b = static_cast<float>(std::max(magicalAttack - magicalDefense, 0));
    float const through = (1.0f - BRUtils::ConvertIntToPercentageValue(physicalCut)) * a + (1.0f - BRUtils::ConvertIntToPercentageValue(magicalCut)) * b;
    float const factor = manager.IsAdversity() ? 2.0f : 1.0f;
    // The minimum comes before the doubling, so a hit fully absorbed by defence deals 1, or 2
    // under adversity. Flooring last keeps fractions: 10.5 doubled is 21, not 20.
    return BattleMath::Floor(factor * std::max(through, 1.0f));
}

std::int32_t DamageCalculate::GetEnemyToPlayerNormalDamage(AttackerStats const* manager, Data::EnemyAttackType attackType, PlayerStats const& hero)
{
    if (!manager)
        return 0;
    bool const physical = attackType == Data::EnemyAttackType::None || attackType == Data::EnemyAttackType::Physics;
    bool const magical = attackType == Data::EnemyAttackType::None || attackType == Data::EnemyAttackType::Magic;
    // A part the attack type leaves out is passed as 0, which counts as absent; a type matching
    // neither part therefore deals 0.
    return GetEnemyToPlayerDamage(*manager, physical ? manager->PhysicalAttack() : 0, magical ? manager->MagicalAttack() : 0, hero);
}

std::int32_t DamageCalculate::GetEnemyToPlayerSkillDamage(AttackerStats const* manager, Data::SkillData const& skill, PlayerStats const& hero)
{
    if (!manager || !skill.IsAttack())
        return 0;
    auto const value = SkillCalculate::GetSkillEffectValue(skill, 1.0f, manager);
    // The whole value goes to one part: a skill that is not physical is met by the magical defence
    // and cut.
    return GetEnemyToPlayerDamage(*manager, skill.IsPhysicalAttack() ? value : 0, skill.IsPhysicalAttack() ? 0 : value, hero);
}

}

/*
 * Turns a skill's table values into the numbers the battle applies. The effect rate comes first
 * and scales either the value or the time; the value type then decides whether the result is a
 * plain number or a percentage of one of the user's stats. The hero and enemy overloads share the
 * scaling and differ only in the stats they read. Nothing is stored between calls.
 */
#include "battle/SkillCalculate.h"

#include "battle/AttackerStats.h"
#include "battle/BattleMath.h"
#include "battle/PlayerController.h"
#include "battle/PlayerStats.h"
#include "data/master/SkillData.h"

namespace Brenmar::Battle {

using Data::SkillEffectValueType;

namespace {

// Rounds down after scaling: a value of 15 at rate 1.1 is 16.5 and gives 16.
std::int32_t ScaledValue(Data::SkillData const& skill, float effectRate)
{
    return BattleMath::Floor(static_cast<float>(skill.EffectValue()) * effectRate);
}

// The rate goes to one of the two, never both. At rate 2, a value of 30 and 5 seconds become 30
// and 10 seconds if the skill grows its time, otherwise 60 and 5 seconds.
SkillCalculate::EffectValueAndTime ScaledValueAndTime(Data::SkillData const& skill, float effectRate)
{
    if (skill.IsGrowthEffectTime())
        return { skill.EffectValue(), skill.EffectTime() * effectRate };
    return { ScaledValue(skill, effectRate), skill.EffectTime() };
}

}

std::int32_t SkillCalculate::GetSkillEffectValue(Data::SkillData const& skill, float effectRate, PlayerStats const& hero)
{
    return GetPlayerEffectValueByType(ScaledValue(skill, effectRate), skill.EffectValueType(), hero);
}

std::int32_t SkillCalculate::GetSkillEffectValue(Data::SkillData const& skill, float effectRate, AttackerStats const* manager)
{
    auto const value = ScaledValue(skill, effectRate);
    // Without a profile there is no stat to take a percentage of, so even a percentage type
    // returns its scaled number as it is.
    return manager ? GetEnemyEffectValueByType(value, skill.EffectValueType(), *manager) : value;
}

SkillCalculate::EffectValueAndTime SkillCalculate::GetSkillEffectValueAndTime(Data::SkillData const& skill, float effectRate, PlayerStats const& hero)
{
    auto result = ScaledValueAndTime(skill, effectRate);
    // The percentage is taken after scaling: 10 at rate 1.5 is 15 %, which is 150 of 1,000 max HP.
    result.effectValue = GetPlayerEffectValueByType(result.effectValue, skill.EffectValueType(), hero);
    return result;
}

SkillCalculate::EffectValueAndTime SkillCalculate::GetSkillEffectValueAndTime(Data::SkillData const& skill, float effectRate, AttackerStats const* manager)
{
    auto result = ScaledValueAndTime(skill, effectRate);
    if (manager)
        result.effectValue = GetEnemyEffectValueByType(result.effectValue, skill.EffectValueType(), *manager);
    return result;
}

SkillCalculate::EffectValueAndTime SkillCalculate::GetHeroSkillEffectValueAndTime(Data::SkillData const& skill, float effectRate, PlayerStats const* hero)
{
    return hero ? GetSkillEffectValueAndTime(skill, effectRate, *hero) : ScaledValueAndTime(skill, effectRate);
}

// Attack, defences and dexterity are read through PlayerController rather than straight from the
// stats, so conditions count: attack 200 with +10 % is 220, and 50 % of that is 110.
// MagicalAttackPCT has no case here and falls through to the plain value.
std::int32_t SkillCalculate::GetPlayerEffectValueByType(std::int32_t value, SkillEffectValueType type, PlayerStats const& hero)
{
    switch (type) {
    case SkillEffectValueType::PhysicalAttackPCT: return BattleMath::PercentOf(value, PlayerController::PhysicalAttack(hero));
    case SkillEffectValueType::PhysicalDefensePCT: return BattleMath::PercentOf(value, PlayerController::PhysicalDefense(hero));
    case SkillEffectValueType::MagicalDefensePCT: return BattleMath::PercentOf(value, PlayerController::MagicalDefense(hero));
    case SkillEffectValueType::DexterityPCT: return BattleMath::PercentOf(value, PlayerController::Dexterity(hero));
    case SkillEffectValueType::HpPCT: return BattleMath::PercentOf(value, hero.MaxHp());
    default: return value;
    }
}

// Unlike the hero's side this one knows magical attack but not dexterity, so a DexterityPCT of 50
// stays 50.
std::int32_t SkillCalculate::GetEnemyEffectValueByType(std::int32_t value, SkillEffectValueType type, AttackerStats const& manager)
{
    switch (type) {
    case SkillEffectValueType::PhysicalAttackPCT: return BattleMath::PercentOf(value, manager.PhysicalAttack());
    case SkillEffectValueType::PhysicalDefensePCT: return BattleMath::PercentOf(value, manager.PhysicalDefense());
    case SkillEffectValueType::MagicalDefensePCT: return BattleMath::PercentOf(value, manager.MagicalDefense());
    case SkillEffectValueType::MagicalAttackPCT: return BattleMath::PercentOf(value, manager.MagicalAttack());
    case SkillEffectValueType::HpPCT: return BattleMath::PercentOf(value, manager.MaxHp());
    default: return value;
    }
}

}

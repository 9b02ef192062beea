/*
 * Gives each ability effect a fixed int32 number. The numbers are written out and leave gaps (105
 * is followed by 1009, 6002 by 6004), so members can be added or reordered without shifting the
 * others.
 */
#pragma once

#include <cstdint>

namespace Brenmar::Data {

// The effects an ability brings, numbered like the same effects of SkillType.
enum class AbilityType : std::int32_t {
    BuffPhysicalAttack = 101,
    BuffPhysicalDefense = 102,
    BuffMagicalDefense = 103,
    BuffDexterity = 104,
    BuffStamina = 105,
    SwipeCritical = 1009,
    AdditionalHp = 3001,
    DropEnhanceBonus = 3002,
    RaidScoreUp = 3003,
    CallSkill = 3004,
    Revival = 6001,
    RecoveryHealAuto = 6002,
    PhysicalDamageCut = 6004,
    MagicalDamageCut = 6005,
    // Immunities to debuffs take 8201 to 8206, those to conditions 8301 to 8306 and 8401.
    ImmunityDebuffPhysicalAttack = 8201,
    ImmunityDebuffPyhsicalDefense = 8202,
    ImmunityDebuffMagicalDefense = 8203,
    ImmunityDebuffDexterity = 8204,
    ImmunityDeBuffStamina = 8205,
    ImmunityDeBuffMagicalAttack = 8206,
    ImmunityConditionPoison = 8301,
    ImmunityConditionBurn = 8302,
    ImmunityConditionSlow = 8303,
    ImmunityConditionCold = 8304,
    ImmunityConditionRestraint = 8305,
    ImmunityConditionDarkness = 8306,
    ImmunityConditionFrostbite = 8401,
};

}

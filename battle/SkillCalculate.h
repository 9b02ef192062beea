#pragma once

#include "data/Forward.h"
#include "data/master/SkillEffectValueType.h"

#include <cstdint>

namespace Brenmar::Battle {

class AttackerStats;
class PlayerStats;

// A skill's effect value and time at an effect rate. The side is the
// overload: the hero's stats, or an enemy's attacker profile (which may be
// missing, a projectile's skill for example).
class SkillCalculate {
public:
    struct EffectValueAndTime {
        std::int32_t effectValue = 0;
        float effectTime = 0;
    };

    static std::int32_t GetSkillEffectValue(Data::SkillData const& skill, float effectRate, PlayerStats const& hero);
    static std::int32_t GetSkillEffectValue(Data::SkillData const& skill, float effectRate, AttackerStats const* manager);
    // A skill that grows its time scales the time and keeps the value; any other scales the value.
    static EffectValueAndTime GetSkillEffectValueAndTime(Data::SkillData const& skill, float effectRate, PlayerStats const& hero);
    static EffectValueAndTime GetSkillEffectValueAndTime(Data::SkillData const& skill, float effectRate, AttackerStats const* manager);

    // A hero skill's value and time: on the hero's side with a hero, else the bare scaled value.
    static EffectValueAndTime GetHeroSkillEffectValueAndTime(Data::SkillData const& skill, float effectRate, PlayerStats const* hero);

    // floor(value % × the named stat of the user); other types give value unchanged.
    static std::int32_t GetPlayerEffectValueByType(std::int32_t value, Data::SkillEffectValueType type, PlayerStats const& hero);
    static std::int32_t GetEnemyEffectValueByType(std::int32_t value, Data::SkillEffectValueType type, AttackerStats const& manager);
};

}

#pragma once

#include "data/EnemyMotion.h"
#include "data/Forward.h"

#include <cstdint>

namespace Brenmar::Battle {

class AttackerStats;
class EnemyDefense;
class PlayerStats;

// The damage the hero deals and takes. Pure functions of the hero's stats,
// the struck enemy's defence and the attacker's profile.
class DamageCalculate {
public:
    static constexpr float CriticalDamgeRate = 1.5f;
    static constexpr float NormalDamageRate = 1.0f;

    // max(floor((1 − defence %) × atkPower), 1): every hit deals at least 1.
    static std::int32_t GetPlayerToEnemyDamage(std::int32_t atkPower, EnemyDefense const& enemy, bool isPhysical);
    // Before the critical rate; auto battle strikes with three times the power.
    static std::int32_t GetPlayerToEnemySwordDamage(EnemyDefense const& enemy, bool isAutoBattle, std::int32_t bonusAttack, PlayerStats const& hero);
    static std::int32_t GetPlayerToEnemyThrowKnifeDamage(EnemyDefense const& enemy, PlayerStats const& hero);
    static std::int32_t GetSkillToEnemyAttackPower(Data::SkillData const& skill, float effectRate, PlayerStats const& hero);
    // A hero skill on an enemy: scaled by the stamina bonus rate before the defence; never critical.
    static std::int32_t GetSkillToEnemyDamage(Data::SkillData const& skill, float effectRate, EnemyDefense const& enemy, PlayerStats const& hero);

    // Whether a sword or knife hit is critical: never in auto battle.
    static bool IsSwordHitCritical(bool isAutoBattle, bool isHeadZone, bool isSwipeCritical, bool isZoneCritical);
    static bool IsKnifeHitCritical(bool isAutoBattle, bool isHeadZone, bool isZoneCritical, PlayerStats const& hero);
    // floor(rate × baseDamage), the critical or the normal rate.
    static std::int32_t GetHitDamage(std::int32_t baseDamage, bool isCritical);

    static std::int32_t GetEnemyToPlayerDamage(AttackerStats const& manager, std::int32_t physicalAttack, std::int32_t magicalAttack, PlayerStats const& hero);
    // 0 without a manager; type None attacks with both parts.
    static std::int32_t GetEnemyToPlayerNormalDamage(AttackerStats const* manager, Data::EnemyAttackType attackType, PlayerStats const& hero);
    // 0 without a manager or for a skill that is not an attack.
    static std::int32_t GetEnemyToPlayerSkillDamage(AttackerStats const* manager, Data::SkillData const& skill, PlayerStats const& hero);
};

}

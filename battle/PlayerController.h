#pragma once

#include "battle/PlayerConditionStatus.h"

#include <cstdint>

namespace Brenmar::Battle {

class PlayerStats;

// The hero's stat operations: its base status with the condition sums on
// top. Pure functions of what `hero` reports.
class PlayerController {
public:
    using ConditionStatus = PlayerConditionStatus;

    // Knife power factor while the far-attack power-up condition is live.
    static constexpr float DexPowerUpRate = 3.0f;

    // The shown stats: base + flat sum + floor(percentage sum % × base).
    static std::int32_t PhysicalAttack(PlayerStats const& hero);
    static std::int32_t PhysicalDefense(PlayerStats const& hero);
    static std::int32_t MagicalDefense(PlayerStats const& hero);
    static std::int32_t Dexterity(PlayerStats const& hero);

    // Sword and knife power: the base scaled by the stamina bonus rate first.
    static std::int32_t GetPhysicalAttackPower(PlayerStats const& hero);
    static std::int32_t GetDexterityPower(PlayerStats const& hero);
    static std::int32_t GetPhysicalDefensePower(PlayerStats const& hero);
    static std::int32_t GetMagicalDefensePower(PlayerStats const& hero);
    // Percent of enemy damage removed, at most 100.
    static std::int32_t PhysicalDamageCut(PlayerStats const& hero);
    static std::int32_t MagicalDamageCut(PlayerStats const& hero);
    static bool IsFarAttackPowerUpAndCritical(PlayerStats const& hero);
    static bool IsIgnoreFarPhysicalDamage(PlayerStats const& hero);
};

}

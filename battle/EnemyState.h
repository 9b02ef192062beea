/*
 * Gives the states of an enemy and the kinds of a hit as enums with fixed numbers, along with
 * small constexpr helpers to name a state and to combine and test hit bits. The damage values are
 * bits, so one hit can be several kinds at once.
 */
#pragma once

#include <cstdint>

namespace Brenmar::Battle {

enum class EnemyState : std::int32_t {
    None = 0,
    Idle = 1,
    Move = 2,
    Attack = 3,
    SkillAttack = 4,
    DefensibleAttack = 5,
    Damage = 6,
    Dead = 7,
};

constexpr char const* EnemyStateName(EnemyState state)
{
    switch (state) {
    case EnemyState::None: return "None";
    case EnemyState::Idle: return "Idle";
    case EnemyState::Move: return "Move";
    case EnemyState::Attack: return "Attack";
    case EnemyState::SkillAttack: return "SkillAttack";
    case EnemyState::DefensibleAttack: return "DefensibleAttack";
    case EnemyState::Damage: return "Damage";
    case EnemyState::Dead: return "Dead";
    }
    // Reached by a number cast to EnemyState that is none of the above.
    return "?";
}

// The bits of one hit.
enum class EnemyDamageFlags : std::int32_t {
    None = 0,
    PlayerSword = 1,
    PlayerKnife = 2,
    Skill = 4,
    Critical = 8,
    // Critical and PlayerSword together: 8 | 1.
    CriticalPlayerSword = 9,
    CriticalKnife = 10,
    Condition = 16,
};

constexpr EnemyDamageFlags operator|(EnemyDamageFlags a, EnemyDamageFlags b)
{
    return static_cast<EnemyDamageFlags>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}

// True when at least one bit is shared, not all: PlayerSword (1) tested for CriticalPlayerSword
// (9) gives 1 & 9 = 1, so true. Testing for None is false for any hit.
constexpr bool HasFlag(EnemyDamageFlags flags, EnemyDamageFlags flag)
{
    return (static_cast<std::int32_t>(flags) & static_cast<std::int32_t>(flag)) != 0;
}

constexpr bool IsCriticalDamage(EnemyDamageFlags flags) { return HasFlag(flags, EnemyDamageFlags::Critical); }
constexpr bool IsKinfeDamage(EnemyDamageFlags flags) { return HasFlag(flags, EnemyDamageFlags::PlayerKnife); }

}

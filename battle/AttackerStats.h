#pragma once

#include <cstdint>

namespace Brenmar::Battle {

// An enemy's attacker profile: its combat stats with its conditions (or the
// ones frozen when a projectile was fired) and its two technique flags.
class AttackerStats {
public:
    virtual ~AttackerStats() = default;
    virtual std::int32_t PhysicalAttack() const = 0;
    virtual std::int32_t MagicalAttack() const = 0;
    virtual std::int32_t PhysicalDefense() const = 0;
    virtual std::int32_t MagicalDefense() const = 0;
    virtual std::int32_t MaxHp() const = 0;
    virtual bool IsArmorBreak() const = 0;
    virtual bool IsAdversity() const = 0;
};

}

#pragma once

#include <cstdint>

namespace Brenmar::Battle {

// The enemy a hit lands on, as the damage formulas read it.
class EnemyDefense {
public:
    virtual ~EnemyDefense() = default;
    // The enemy's physical or magical defence, a percentage of damage removed; never below 0.
    virtual std::int32_t GetDefense(bool isPhysical) const = 0;
};

}

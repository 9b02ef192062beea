#pragma once

#include <cstdint>

namespace Brenmar::Battle {

// How an enemy's defence met the hero's swipe.
enum class EnemyDefendedType : std::int32_t {
    None = 0,
    Parry = 1,
    Guard = 2,
    BreakParry = 3,
};

}

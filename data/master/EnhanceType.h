#pragma once

#include <cstdint>

namespace Brenmar::Data {

// The hero's five enhanceable stats; also the `type` of the enhancement table.
enum class EnhanceType : std::int32_t {
    Hp = 0,
    PhysicalAttack = 1,
    PhysicalDefense = 2,
    MagicalDefense = 3,
    Dexterity = 4,
};

inline bool IsEnhanceType(std::int32_t type) { return type >= 0 && type <= 4; }

}

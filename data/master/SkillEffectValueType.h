#pragma once

#include <cstdint>

namespace Brenmar::Data {

// What a skill's effect value is measured in: an absolute value, or a
// percentage of that status of the user.
enum class SkillEffectValueType : std::int32_t {
    Default = 0,
    PhysicalAttackPCT = 1,
    PhysicalDefensePCT = 2,
    MagicalDefensePCT = 3,
    DexterityPCT = 4,
    MagicalAttackPCT = 6,
    HpPCT = 7,
};

}

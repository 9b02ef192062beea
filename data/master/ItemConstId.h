#pragma once

#include <cstdint>

namespace Brenmar::Data {

// Item ids the game relies on.
enum class ItemConstId : std::int32_t {
    None = 0,
    RecyclePoint = 1,
    StaminaPortionS = 2,
    StaminaPortionM = 3,
    StaminaPortionL = 4,
    EnhanceMaterial = 5,
    RaidStaminaPortion = 16,
};

}

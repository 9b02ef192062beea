#pragma once

#include <cstdint>

namespace Brenmar::Data {

// Where a held box stands, worked out from its open time on every call.
enum class TreasureBoxStatus : std::int32_t {
    None = 0,
    StillOpen = 1,
    Complete = 2,
    Unlocking = 3,
};

}

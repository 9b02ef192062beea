#pragma once

#include <cstdint>

namespace Brenmar::Data {

// Where a raid boss stands; 0 is never a valid status on the wire.
enum class RaidBossStatus : std::int32_t {
    Undefined = 0,
    Defeat = 1,
    Escape = 2,
    InCombat = 3,
};

}

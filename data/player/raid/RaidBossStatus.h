#pragma once

#include <cstdint>

namespace Brenmar::Data {

enum class RaidBossStatus : std::int32_t {
    Undefined = 0,
    Defeat = 1,
    Escape = 2,
    InCombat = 3,
};

}

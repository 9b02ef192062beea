#pragma once

#include <cstdint>

namespace Brenmar::Data {

// A mission master row's `mtp`.
enum class MissionType : std::int32_t {
    None = -1,
    Daily = 1,
    Weekly = 2,
    Monthly = 3,
    Starter = 4,
    Normal = 5,
    Event = 6,
};

}

#pragma once

#include <cstdint>

namespace Brenmar::Data {

// A player mission record's `flg`.
enum class MissionState : std::int32_t {
    Achived = 1, // done, reward not yet received
    Unachived = 2,
    Received = 3,
};

}

#pragma once

#include <cstdint>

namespace Brenmar::Data {

// How a box is opened; sent as the open request's `op`.
enum class TreasureBoxOpenType : std::int32_t {
    Time = 0,
    Gem = 1,
    Item = 2,
};

}

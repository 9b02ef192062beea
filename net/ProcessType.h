#pragma once

#include <cstdint>

namespace Brenmar::Net {

// What a present receipt takes from: the mailbox or the mission rewards.
enum class ProcessType : std::int32_t {
    Present = 1,
    Mission = 2,
};

}

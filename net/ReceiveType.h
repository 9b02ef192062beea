#pragma once

#include <cstdint>

namespace Brenmar::Net {

// Whether a present receipt takes everything waiting or the ids it names.
enum class ReceiveType : std::int32_t {
    All = 1,
    Single = 2,
};

}

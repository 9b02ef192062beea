#pragma once

#include <cstdint>

namespace Brenmar::Data {

// Whose raid boss it is: the group's shared boss or one player's own.
enum class RaidCategory : std::int32_t {
    Undefined = 0,
    Group = 1,
    Individual = 2,
};

}

#pragma once

#include <cstdint>

namespace Brenmar::Net {

// The four periods of the player ranking.
enum class RankingType : std::int32_t {
    Today = 0,
    Yesterday = 1,
    Weekly = 2,
    LastWeekly = 3,
};

}

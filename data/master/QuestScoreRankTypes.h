#pragma once

#include <cstdint>

namespace Brenmar::Data {

// The score rank of a cleared quest, S best.
enum class QuestScoreRankTypes : std::int32_t {
    Undefined = 0,
    S = 1,
    A = 2,
    B = 3,
    C = 4,
    D = 5,
    E = 6,
};

}

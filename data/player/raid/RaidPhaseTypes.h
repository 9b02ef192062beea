#pragma once

#include <cstdint>

namespace Brenmar::Data {

// Where the raid event stands. Stored: over and being tallied ("集計中");
// Result: the results are out ("結果発表中").
enum class RaidPhaseTypes : std::int32_t {
    Undefined = 0,
    None = 1,
    Live = 2,
    Stored = 3,
    Result = 4,
};

}

#pragma once

#include <cstdint>

namespace Brenmar {

// Percentages of the master data (integers) and the battle's chance rolls,
// drawn from the running game's random source.
class BRUtils {
public:
    // value * 0.01 in double, as float (25 gives 0.25).
    static float ConvertIntToPercentageValue(std::int32_t value);
    // A roll of [0, 100) below `value`; 0 never, 100 or more always.
    static bool isGetProbability(std::int32_t value);
    // value * 100 (float) above a roll of [0, 10000): 0.01 % resolution; 0 never.
    static bool isGetProbability(float value);
};

}

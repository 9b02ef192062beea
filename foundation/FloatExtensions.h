#pragma once

#include <cstdint>
#include <string>

namespace Brenmar {

class FloatExtensions {
public:
    // "mm:ss" of a countdown in seconds: minutes floored, seconds rounded up
    // (in float), 60 seconds carried; "00:00" for 0 or less; minutes not capped.
    static std::string ToStringMMSS(float value);
    // Rounded to `point` decimals (0 to 15), halves away from zero, in double.
    static float GetRound(float self, std::int32_t point);
    static float GetFloor(float self);

    // The double rounding behind GetRound and the size texts.
    static double RoundAwayFromZero(double value, std::int32_t digits);
};

}

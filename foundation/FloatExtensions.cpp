/*
 * Turns countdown seconds into "mm:ss" and rounds numbers with halves away from zero. ToStringMMSS
 * works in float and casts through ToInt, while GetRound widens to double and leaves the work to
 * RoundAwayFromZero.
 */
#include "foundation/FloatExtensions.h"

#include "foundation/TextFormat.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Brenmar {

namespace {
std::int32_t ToInt(float value)
{
    // A float past the int range (or NaN) would be undefined to cast.
    if (!(value > static_cast<float>(std::numeric_limits<std::int32_t>::min())))
        return std::numeric_limits<std::int32_t>::min();
    // As a float the int maximum becomes 2147483648, so whatever passes is below it and fits.
    if (!(value < static_cast<float>(std::numeric_limits<std::int32_t>::max())))
        return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(value);
}
}

std::string FloatExtensions::ToStringMMSS(float value)
{
    // Written as a negation so that NaN lands here too.
    if (!(value > 0))
        return "00:00";
    std::int32_t minutes = ToInt(std::floor(value / 60.0f));
    std::int32_t seconds = ToInt(std::ceil(std::fmod(value, 60.0f)));
    // 59.2 gives 0 minutes and 60 seconds, which carries to "01:00". The test keeps a minute count
    // already at the maximum from overflowing.
    if (minutes < std::numeric_limits<std::int32_t>::max())
        minutes += seconds / 60;
    seconds %= 60;
    return Format("{0:D2}:{1:D2}", minutes, seconds);
}

double FloatExtensions::RoundAwayFromZero(double value, std::int32_t digits)
{
    // Multiply, split off the fraction, step away from zero on a half, divide back.
    static constexpr double powers[] = { 1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15 };
    // Keeps the index inside the table of powers.
    digits = std::clamp(digits, 0, 15);
    // Doubles this large have no fraction left to round; NaN and infinity also leave here
    // unchanged.
    if (!(std::fabs(value) < 1e16))
        return value;
    double const power = powers[digits];
    double scaled = value * power;
    double whole = 0;
    double const fraction = std::modf(scaled, &whole);
    // modf gives both parts the sign of the value: -2.5 splits into -2 and -0.5 and steps to -3.
    // With two digits, 1.125 becomes 112.5, then 113, then 1.13.
    if (std::fabs(fraction) >= 0.5)
        whole += fraction < 0 ? -1.0 : 1.0;
    return whole / power;
}

float FloatExtensions::GetRound(float self, std::int32_t point)
{
    return static_cast<float>(RoundAwayFromZero(static_cast<double>(self), point));
}

float FloatExtensions::GetFloor(float self) { return std::floor(self); }

}

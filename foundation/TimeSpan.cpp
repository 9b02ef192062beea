/*
 * Turns fractional seconds into a span of whole milliseconds, for example 0.0625 s into 62.5, then
 * 63 ms, or 630,000 ticks.
 */
#include "foundation/TimeSpan.h"

#include <cmath>
#include <limits>

namespace Brenmar {

TimeSpan TimeSpan::FromSeconds(double seconds)
{
    // Out-of-range or NaN seconds clamp instead of overflowing the tick count.
    constexpr double limit = static_cast<double>(std::numeric_limits<std::int64_t>::max() / TicksPerMillisecond);
    double milliseconds = std::round(seconds * 1000.0);
    // NaN fails both range comparisons below, so it must become zero before the integer
    // conversion.
    if (std::isnan(milliseconds))
        milliseconds = 0;
    if (milliseconds >= limit)
        milliseconds = limit - 1024;
    if (milliseconds <= -limit)
        milliseconds = -(limit - 1024);
    return TimeSpan(static_cast<std::int64_t>(milliseconds) * TicksPerMillisecond);
}

}

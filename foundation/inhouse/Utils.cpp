/*
 * Turns time spans and byte counts into short display texts by trying units from the largest down.
 * The overloads taking seconds only build a TimeSpan and pass it on.
 */
#include "foundation/inhouse/Utils.h"

#include "foundation/FloatExtensions.h"
#include "foundation/TextFormat.h"

#include <cstdlib>

namespace Pellorin {

using Brenmar::Format;
using Brenmar::TimeSpan;

std::string Utils::GetSecondText(TimeSpan timeSpan)
{
    if (timeSpan.Days() > 0)
        return Format("{0}d {1}:{2}:{3}", timeSpan.Days(), timeSpan.Hours(), timeSpan.Minutes(), timeSpan.Seconds());
    // The parts of a negative span are negative themselves: -3725 s has -1, -2 and -5, shown as
    // "01:02:05".
    std::int32_t const hours = std::abs(timeSpan.Hours());
    std::int32_t const minutes = std::abs(timeSpan.Minutes());
    std::int32_t const seconds = std::abs(timeSpan.Seconds());
    if (hours == 0)
        return Format("{0:D2}:{1:D2}", minutes, seconds);
    return Format("{0:D2}:{1:D2}:{2:D2}", hours, minutes, seconds);
}

std::string Utils::GetSecondText(std::int32_t seconds) { return GetSecondText(TimeSpan::FromSeconds(seconds)); }

std::string Utils::GetRemainTimeText(TimeSpan ts)
{
    // Smaller units are dropped, not rounded in: 3599 s gives 59 minutes. A span of -5 s passes
    // every test and keeps its sign in the seconds.
    if (ts.Days() > 0)
        return Format("{0}日", ts.Days());
    if (ts.Hours() > 0)
        return Format("{0}時間", ts.Hours());
    if (ts.Minutes() > 0)
        return Format("{0}分", ts.Minutes());
    return Format("{0}秒", ts.Seconds());
}

std::string Utils::GetRemainTimeText(std::int32_t seconds) { return GetRemainTimeText(TimeSpan::FromSeconds(seconds)); }

std::string Utils::GetByteString(std::uint64_t size)
{
    using Brenmar::FloatExtensions;
    // The limits are exclusive, so exactly 1,048,576 bytes still reads "1024KB".
    if (size > 1'048'576) {
        float const megabytes = static_cast<float>(size) * 0x1p-20f;
        return Format("{0}MB", FloatExtensions::RoundAwayFromZero(static_cast<double>(megabytes), 2));
    }
    if (size > 1'024)
        return Format("{0}KB", FloatExtensions::RoundAwayFromZero(static_cast<double>(size) / 1024.0, 2));
    return Format("{0}B", size);
}

}

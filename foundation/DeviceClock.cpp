/*
 * Reads the local date and time, from a given source if there is one and otherwise from the
 * engine's device clock through LocalTime.
 */
#include "foundation/DeviceClock.h"

#include "platform/engine/GameService.h"

#include <ctime>

namespace Brenmar {

DateTime DeviceClock::Now() const
{
    if (m_source)
        return m_source();
    return LocalTime(platform::engine::DeviceNow());
}

DateTime DeviceClock::GameNow()
{
    auto* clock = platform::engine::GameService<DeviceClock>();
    // The fallback is a temporary clock without a source.
    return clock ? clock->Now() : DeviceClock().Now();
}

DateTime DeviceClock::LocalTime(std::chrono::system_clock::time_point instant)
{
    // Floored, not truncated, so the fraction is never negative: 1.25 s before 1970 becomes -2 s
    // plus 7,500,000 ticks.
    auto seconds = std::chrono::floor<std::chrono::seconds>(instant);
    std::time_t const time = static_cast<std::time_t>(seconds.time_since_epoch().count());
    std::tm local {};
    if (!localtime_r(&time, &local))
        return DateTime();
    auto const fraction = std::chrono::duration_cast<std::chrono::nanoseconds>(instant - seconds).count() / 100;
    // A leap second reads as the second before it.
    auto value = DateTime::FromParts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
        local.tm_sec > 59 ? 59 : local.tm_sec);
    // None here means a year outside 1 to 9999; the result is then the zero DateTime, as when the
    // conversion fails.
    if (!value)
        return DateTime();
    return *value + TimeSpan(fraction);
}

}

#include "foundation/DeviceClock.h"

#include <chrono>
#include <ctime>

namespace Brenmar {

DateTime DeviceClock::Now() const { return m_source ? m_source() : SystemLocalNow(); }

DateTime DeviceClock::SystemLocalNow()
{
    auto const now = std::chrono::system_clock::now();
    std::time_t const seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local {};
    localtime_r(&seconds, &local);
    auto const sinceSecond = now - std::chrono::system_clock::from_time_t(seconds);
    auto const fraction = std::chrono::duration_cast<std::chrono::nanoseconds>(sinceSecond).count() / 100;
    auto value = DateTime::FromParts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
        local.tm_sec > 59 ? 59 : local.tm_sec);
    if (!value)
        return DateTime();
    return *value + TimeSpan(fraction < 0 ? 0 : fraction);
}

}

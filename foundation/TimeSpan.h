/*
 * Holds a duration as one signed 64-bit tick count, from which the components, totals, arithmetic
 * and ordering are all derived. Whole seconds and days convert by integer multiplication, while
 * fractional seconds take the rounding path defined out of line.
 */
#pragma once

#include <compare>
#include <concepts>
#include <cstdint>

namespace Brenmar {

// A signed length of time in 100 ns ticks, the unit of DateTime. Components
// (Days, Hours, ...) truncate toward zero, so a negative span has negative
// components.
class TimeSpan {
public:
    static constexpr std::int64_t TicksPerMillisecond = 10'000;
    static constexpr std::int64_t TicksPerSecond = 10'000'000;
    static constexpr std::int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr std::int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr std::int64_t TicksPerDay = 24 * TicksPerHour;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(std::int64_t ticks)
        : m_ticks(ticks)
    {
    }

    // Integer arguments pick this overload and stay exact, while float and double go to the
    // rounding one. The product must fit in 64 bits.
    template<std::integral I>
    static constexpr TimeSpan FromSeconds(I seconds)
    {
        return TimeSpan(static_cast<std::int64_t>(seconds) * TicksPerSecond);
    }
    static constexpr TimeSpan FromDays(std::int64_t days) { return TimeSpan(days * TicksPerDay); }
    // Whole milliseconds, rounded half away from zero.
    static TimeSpan FromSeconds(double seconds);

    constexpr std::int64_t Ticks() const { return m_ticks; }
    // The full tick range is under 11 million days, so the narrowing cannot overflow.
    constexpr std::int32_t Days() const { return static_cast<std::int32_t>(m_ticks / TicksPerDay); }
    // The remainder drops whole days and keeps the sign: minus 90 minutes gives Hours -1 and
    // Minutes -30.
    constexpr std::int32_t Hours() const { return static_cast<std::int32_t>(m_ticks / TicksPerHour % 24); }
    constexpr std::int32_t Minutes() const { return static_cast<std::int32_t>(m_ticks / TicksPerMinute % 60); }
    constexpr std::int32_t Seconds() const { return static_cast<std::int32_t>(m_ticks / TicksPerSecond % 60); }
    constexpr std::int32_t Milliseconds() const { return static_cast<std::int32_t>(m_ticks / TicksPerMillisecond % 1000); }
    // Converts before dividing, so the fraction survives: 15,000,000 ticks give 1.5.
    constexpr double TotalSeconds() const { return static_cast<double>(m_ticks) / TicksPerSecond; }
    constexpr double TotalDays() const { return static_cast<double>(m_ticks) / TicksPerDay; }

    constexpr TimeSpan operator-() const { return TimeSpan(-m_ticks); }
    constexpr TimeSpan operator+(TimeSpan other) const { return TimeSpan(m_ticks + other.m_ticks); }
    constexpr TimeSpan operator-(TimeSpan other) const { return TimeSpan(m_ticks - other.m_ticks); }
    // Defaulting this also supplies equality, both on the tick count.
    constexpr auto operator<=>(TimeSpan const&) const = default;

private:
    std::int64_t m_ticks { 0 };
};

}

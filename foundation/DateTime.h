#pragma once

#include "foundation/TimeSpan.h"

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Brenmar {

// The game's date and time: a wall-clock reading without a time zone (the
// server's clock or the device's local clock, whichever the caller took it
// from), counted in 100 ns ticks since 0001-01-01 00:00:00 of the proleptic
// Gregorian calendar. The tick count is exactly a request's "ts" value.
//
// Texts: Parse reads the notations the server and the master data use,
// "yyyy/MM/dd HH:mm:ss", "yyyy-MM-dd HH:mm:ss" and "yyyy-MM-ddTHH:mm:ss"
// (optionally followed by a fraction of a second of up to seven digits), and
// a bare "yyyy/MM/dd" or "yyyy-MM-dd" as midnight. It never consults a locale.
class DateTime {
public:
    static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999; // 9999-12-31 23:59:59.9999999

    constexpr DateTime() = default;
    // Ticks outside 0 .. MaxTicks are clamped.
    static DateTime FromTicks(std::int64_t ticks);
    // None when a component is out of range (month 13, 30 February, hour 24...).
    static std::optional<DateTime> FromParts(std::int32_t year, std::int32_t month, std::int32_t day,
        std::int32_t hour = 0, std::int32_t minute = 0, std::int32_t second = 0, std::int32_t millisecond = 0);
    static std::optional<DateTime> Parse(std::string_view text);

    constexpr std::int64_t Ticks() const { return m_ticks; }
    std::int32_t Year() const;
    std::int32_t Month() const;
    std::int32_t Day() const;
    std::int32_t Hour() const { return static_cast<std::int32_t>(m_ticks / TimeSpan::TicksPerHour % 24); }
    std::int32_t Minute() const { return static_cast<std::int32_t>(m_ticks / TimeSpan::TicksPerMinute % 60); }
    std::int32_t Second() const { return static_cast<std::int32_t>(m_ticks / TimeSpan::TicksPerSecond % 60); }
    std::int32_t Millisecond() const { return static_cast<std::int32_t>(m_ticks / TimeSpan::TicksPerMillisecond % 1000); }
    // 0 Sunday .. 6 Saturday.
    std::int32_t DayOfWeek() const;
    // Midnight of the same day.
    DateTime Date() const { return DateTime(m_ticks - m_ticks % TimeSpan::TicksPerDay); }
    TimeSpan TimeOfDay() const { return TimeSpan(m_ticks % TimeSpan::TicksPerDay); }

    // Results past either end of the calendar are clamped.
    DateTime operator+(TimeSpan span) const;
    DateTime operator-(TimeSpan span) const { return *this + (-span); }
    TimeSpan operator-(DateTime other) const { return TimeSpan(m_ticks - other.m_ticks); }
    DateTime AddSeconds(double seconds) const { return *this + TimeSpan::FromSeconds(seconds); }
    DateTime AddDays(std::int32_t days) const { return *this + TimeSpan::FromDays(days); }
    constexpr auto operator<=>(DateTime const&) const = default;

    // "yyyy/MM/dd HH:mm:ss", the screens' form, which Parse reads back.
    std::string ToString() const;

private:
    constexpr explicit DateTime(std::int64_t ticks)
        : m_ticks(ticks)
    {
    }
    struct Civil {
        std::int32_t year, month, day;
    };
    Civil ToCivil() const;

    std::int64_t m_ticks { 0 };
};

}

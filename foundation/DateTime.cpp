/*
 * Converts between calendar dates, texts and a single count of 100 ns ticks. Text goes through
 * Parse, which splits it into numbers and leaves the range checks to FromParts; that in turn gets
 * a day number from DaysFromCivil and scales it to ticks. The way back runs through ToCivil, which
 * Year, Month, Day and ToString use. The private constructor checks nothing, so FromTicks,
 * FromParts and operator+ keep the count within 0 to MaxTicks before they call it.
 */
#include "foundation/DateTime.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace Brenmar {

namespace {

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
constexpr std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d)
{
    // The year is taken to start in March, so January and February belong to the year before and
    // the leap day falls at the very end.
    y -= m <= 2;
    // Division truncates toward zero, so a negative year is shifted by 399 first to get the floor.
    std::int64_t const era = (y >= 0 ? y : y - 399) / 400;
    unsigned const yoe = static_cast<unsigned>(y - era * 400);
    // March 1 is day 0 here. January 1 gives (153 * 10 + 2) / 5 = 306.
    unsigned const doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    unsigned const doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era of 400 years has 146097 days. For 1970-01-01: era 4, doe 135080, and 584388 + 135080
    // - 719468 = 0.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

// Comes to -719162; subtracting it moves day 0 from 1970-01-01 to 0001-01-01.
constexpr std::int64_t EpochDays = DaysFromCivil(1, 1, 1);

bool IsLeap(std::int32_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// The month must already be 1 to 12, as it indexes the table unchecked.
std::int32_t DaysInMonth(std::int32_t year, std::int32_t month)
{
    static constexpr std::int32_t days[] = { 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 };
    return month == 2 && IsLeap(year) ? 29 : days[month - 1];
}

// Reads exactly `width` digits at `pos`.
bool Digits(std::string_view text, std::size_t& pos, std::size_t width, std::int32_t& out)
{
    // The length is tested before any character is read. On failure neither `pos` nor `out`
    // changes.
    if (pos + width > text.size())
        return false;
    std::int32_t value = 0;
    for (std::size_t i = 0; i < width; ++i) {
        char const c = text[pos + i];
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    out = value;
    pos += width;
    return true;
}

bool Expect(std::string_view text, std::size_t& pos, char c)
{
    if (pos >= text.size() || text[pos] != c)
        return false;
    ++pos;
    return true;
}

}

DateTime DateTime::FromTicks(std::int64_t ticks) { return DateTime(std::clamp<std::int64_t>(ticks, 0, MaxTicks)); }

std::optional<DateTime> DateTime::FromParts(std::int32_t year, std::int32_t month, std::int32_t day,
    std::int32_t hour, std::int32_t minute, std::int32_t second, std::int32_t millisecond)
{
    // DaysInMonth comes last so that the month is known to be in range when it is used as an
    // index.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month))
        return std::nullopt;
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 || millisecond > 999)
        return std::nullopt;
    std::int64_t const days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) - EpochDays;
    return DateTime(days * TimeSpan::TicksPerDay + hour * TimeSpan::TicksPerHour + minute * TimeSpan::TicksPerMinute
        + second * TimeSpan::TicksPerSecond + millisecond * TimeSpan::TicksPerMillisecond);
}

std::optional<DateTime> DateTime::Parse(std::string_view text)
{
    std::size_t pos = 0;
    std::int32_t year, month, day, hour = 0, minute = 0, second = 0;
    if (!Digits(text, pos, 4, year) || pos >= text.size())
        return std::nullopt;
    // The first separator is remembered and must come again between month and day, so "2026/12-26"
    // is refused.
    char const separator = text[pos];
    if (separator != '/' && separator != '-')
        return std::nullopt;
    ++pos;
    if (!Digits(text, pos, 2, month) || !Expect(text, pos, separator) || !Digits(text, pos, 2, day))
        return std::nullopt;
    std::int64_t fraction = 0;
    if (pos < text.size()) {
        // The slash form is the game's own and always has a space; ISO texts may use 'T'.
        bool const timeSeparator = text[pos] == ' ' || (separator == '-' && text[pos] == 'T');
        if (!timeSeparator)
            return std::nullopt;
        ++pos;
        if (!Digits(text, pos, 2, hour) || !Expect(text, pos, ':') || !Digits(text, pos, 2, minute)
            || !Expect(text, pos, ':') || !Digits(text, pos, 2, second))
            return std::nullopt;
        if (pos < text.size()) {
            // After the seconds only a fraction may follow; a trailing space ends in None.
            if (!Expect(text, pos, '.'))
                return std::nullopt;
            std::size_t const start = pos;
            // Each digit is worth a tenth of the one before, down to one tick for the seventh. For
            // ".25": 2 * 1,000,000 + 5 * 100,000 = 2,500,000 ticks.
            std::int64_t scale = TimeSpan::TicksPerSecond;
            while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9' && pos - start < 7) {
                scale /= 10;
                fraction += (text[pos] - '0') * scale;
                ++pos;
            }
            // Refuses a bare "." and anything left over, an eighth digit included.
            if (pos == start || pos != text.size())
                return std::nullopt;
        }
    }
    auto value = FromParts(year, month, day, hour, minute, second);
    if (!value)
        return std::nullopt;
    // At most 9,999,999 ticks are added to a whole second, so even the last second of 9999 stays
    // within MaxTicks.
    return DateTime(value->m_ticks + fraction);
}

DateTime::Civil DateTime::ToCivil() const
{
    // Inverse of DaysFromCivil (H. Hinnant's civil_from_days).
    std::int64_t z = m_ticks / TimeSpan::TicksPerDay + EpochDays + 719468;
    std::int64_t const era = (z >= 0 ? z : z - 146096) / 146097;
    unsigned const doe = static_cast<unsigned>(z - era * 146097);
    // The three corrections take out the leap days, so that the division by 365 gives a year of
    // the era from 0 to 399.
    unsigned const yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    unsigned const doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months counted from March: day 365 gives (1825 + 2) / 153 = 11, which is February, and then
    // d = 365 - 337 + 1 = 29.
    unsigned const mp = (5 * doy + 2) / 153;
    unsigned const d = doy - (153 * mp + 2) / 5 + 1;
    unsigned const m = mp < 10 ? mp + 3 : mp - 9;
    // January and February go back to the calendar year that follows their March-based one.
    std::int64_t const y = static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2);
    return { static_cast<std::int32_t>(y), static_cast<std::int32_t>(m), static_cast<std::int32_t>(d) };
}

std::int32_t DateTime::Year() const { return ToCivil().year; }
std::int32_t DateTime::Month() const { return ToCivil().month; }
std::int32_t DateTime::Day() const { return ToCivil().day; }

std::int32_t DateTime::DayOfWeek() const
{
    // 0001-01-01 was a Monday.
    return static_cast<std::int32_t>((m_ticks / TimeSpan::TicksPerDay + 1) % 7);
}

DateTime DateTime::operator+(TimeSpan span) const
{
    std::int64_t const delta = span.Ticks();
    // Compared by subtraction, because m_ticks + delta could overflow. A negative delta cannot, as
    // m_ticks is never below 0.
    if (delta > 0 && m_ticks > MaxTicks - delta)
        return DateTime(MaxTicks);
    if (delta < 0 && m_ticks + delta < 0)
        return DateTime(0);
    return DateTime(m_ticks + delta);
}

std::string DateTime::ToString() const
{
    // One conversion serves all three date fields. Fractions of a second are dropped from the
    // text, so reading it back gives the whole second.
    auto const civil = ToCivil();
    char text[32];
    std::snprintf(text, sizeof text, "%04d/%02d/%02d %02d:%02d:%02d", civil.year, civil.month, civil.day, Hour(), Minute(), Second());
    return text;
}

}

/*
 * Turns date texts into DateTime values by moving one cursor through the text: the helpers advance
 * it past what they accept, and Parse gives none at the first piece that does not fit. ToDateTime
 * wraps Parse for callers that treat an unreadable text as an error.
 */
#include "data/DateTime.h"

#include "data/MasterText.h"

#include <stdexcept>
#include <string>

namespace Brenmar::Data::DateTimeText {

namespace {

// Reads exactly `digits` digits at `pos`.
bool ReadNumber(std::string_view text, std::size_t& pos, std::size_t minDigits, std::size_t maxDigits, int& out)
{
    std::size_t count = 0;
    int value = 0;
    // Stops at maxDigits even when more digits follow: with a limit of 4, "20261" reads as 2026
    // and leaves the 1, which Parse then rejects as a separator.
    while (pos < text.size() && count < maxDigits && text[pos] >= '0' && text[pos] <= '9') {
        value = value * 10 + (text[pos] - '0');
        ++pos;
        ++count;
    }
    out = value;
    return count >= minDigits;
}

bool Expect(std::string_view text, std::size_t& pos, char c)
{
    if (pos < text.size() && text[pos] == c) {
        ++pos;
        return true;
    }
    return false;
}

}

std::optional<DateTime> Parse(std::string_view text)
{
    text = MasterText::Trim(text);
    std::size_t pos = 0;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!ReadNumber(text, pos, 4, 4, year))
        return std::nullopt;
    // Remembered so that the second separator must match the first: "2026/12-26" is refused.
    char const separator = pos < text.size() ? text[pos] : '\0';
    if (separator != '/' && separator != '-')
        return std::nullopt;
    ++pos;
    if (!ReadNumber(text, pos, 1, 2, month) || !Expect(text, pos, separator) || !ReadNumber(text, pos, 1, 2, day))
        return std::nullopt;
    if (pos < text.size()) {
        if (text[pos] != ' ' && text[pos] != 'T')
            return std::nullopt;
        ++pos;
        if (!ReadNumber(text, pos, 1, 2, hour) || !Expect(text, pos, ':') || !ReadNumber(text, pos, 1, 2, minute))
            return std::nullopt;
        // Expect has already consumed the colon, so "10:20" passes but "10:20:" fails for want of
        // digits.
        if (Expect(text, pos, ':') && !ReadNumber(text, pos, 1, 2, second))
            return std::nullopt;
        if (pos != text.size())
            return std::nullopt;
    }
    using namespace std::chrono;
    year_month_day const date { std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)), std::chrono::day(static_cast<unsigned>(day)) };
    if (!date.ok() || hour > 23 || minute > 59 || second > 59)
        return std::nullopt;
    // No time zone is applied; the fields are counted from the epoch as written.
    return DateTime(sys_days(date).time_since_epoch() + hours(hour) + minutes(minute) + seconds(second));
}

std::optional<DateTime> ToDateTime(std::string_view text)
{
    if (text.empty())
        return std::nullopt;
    auto value = Parse(text);
    if (!value)
        throw std::invalid_argument("not a date and time: '" + std::string(text) + "'");
    return value;
}

}

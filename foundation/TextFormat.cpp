/*
 * Fills format texts such as "{0,8:#,0}" with arguments and writes numbers the way the game's
 * runtime does, without any locale. Apply walks the format text, takes each item apart and has
 * AppendTo write the argument at the end of the output, then pads what was written. AppendTo
 * chooses the notation from the argument's kind and the format, using the digit helpers and the
 * public number methods. Nothing is shared between calls, and a format that cannot be honoured
 * throws FormatError.
 */
#include "foundation/TextFormat.h"

#include "foundation/FormatError.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <type_traits>

namespace Brenmar {

namespace {

constexpr std::int32_t MaxDigits = 99; // the largest precision a format text may ask for

std::string Decimal(std::uint64_t magnitude)
{
    // The largest 64-bit value has 20 digits, so the conversion cannot run out of room and its
    // error code needs no check.
    char buffer[24];
    auto const result = std::to_chars(buffer, buffer + sizeof buffer, magnitude);
    return std::string(buffer, result.ptr);
}

// The plain form, written straight into `out`: HUD numbers are formatted
// every time they change, so no temporaries.
void AppendDecimal(std::string& out, bool negative, std::uint64_t magnitude)
{
    char buffer[24];
    char* first = buffer;
    if (negative)
        *first++ = '-';
    auto const result = std::to_chars(first, buffer + sizeof buffer, magnitude);
    out.append(buffer, result.ptr);
}

// Callers pass bare digits and put the sign in front afterwards, so the width counts digits only:
// -7 with width 3 becomes "-007".
void PadLeft(std::string& digits, std::size_t width, char fill)
{
    if (digits.size() < width)
        digits.insert(0, width - digits.size(), fill);
}

// Splits "D2" into the letter and its optional precision; none for other texts.
bool StandardFormat(std::string_view format, char& letter, std::int32_t& precision)
{
    // False means the text does not start with a letter, and both outputs are then left unset. "D"
    // gives precision -1, which lets each notation choose its own default.
    if (format.empty() || !((format[0] >= 'A' && format[0] <= 'Z') || (format[0] >= 'a' && format[0] <= 'z')))
        return false;
    letter = format[0];
    precision = -1;
    if (format.size() == 1)
        return true;
    std::int32_t value = 0;
    auto const digits = format.substr(1);
    auto const result = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The whole rest must be a number: "F2a" stops early at the 'a', "F-1" parses but is negative,
    // and "D100" is above the limit. All three throw.
    if (result.ec != std::errc() || result.ptr != digits.data() + digits.size() || value < 0 || value > MaxDigits)
        throw FormatError("TextFormat: bad precision in format '" + std::string(format) + "'");
    precision = value;
    return true;
}

std::string GroupDigits(std::string digits)
{
    std::string out;
    out.reserve(digits.size() + digits.size() / 3);
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where the digits still to come are a multiple of three: "1234567" gets
        // one at 6 and at 3 left, giving "1,234,567". The input must hold nothing but digits.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out.push_back(',');
        out.push_back(digits[i]);
    }
    return out;
}

// The integer and fraction digits of |value| with `decimals` places, halves
// away from zero. to_chars gives the exact binary value to plenty of places;
// the last place is then rounded by hand, since to_chars rounds ties to even.
std::string FixedMagnitude(double magnitude, std::int32_t decimals)
{
    // The extra places make sure that a point and a digit after the cut exist, even with 0
    // decimals.
    constexpr std::int32_t Extra = 40;
    // The longest double has 309 integer digits; with the point and 99 + 40 places that makes 449
    // characters, so the buffer suffices while `decimals` stays within MaxDigits.
    char buffer[512];
    auto const result = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::fixed, decimals + Extra);
    if (result.ec != std::errc())
        throw FormatError("TextFormat: number too long to write");
    std::string text(buffer, result.ptr);
    std::size_t const point = text.find('.');
    // The first dropped digit decides: 2.5 to 0 places gives "3". 1.005 to 2 places gives "1.00",
    // because its binary value is slightly below 1.005 and the third digit is a 4.
    bool const roundUp = text[point + 1 + static_cast<std::size_t>(decimals)] >= '5';
    text.resize(decimals > 0 ? point + 1 + static_cast<std::size_t>(decimals) : point);
    if (roundUp) {
        bool carry = true;
        // Adds one to the last kept digit and carries leftwards past the point. 9.96 to 1 place is
        // cut to "9.9", turns into "0.0" with a carry left over, and gets a '1' in front: "10.0".
        for (std::size_t i = text.size(); carry && i > 0;) {
            --i;
            if (text[i] == '.')
                continue;
            if (text[i] == '9') {
                text[i] = '0';
            } else {
                ++text[i];
                carry = false;
            }
        }
        if (carry)
            text.insert(0, 1, '1');
    }
    return text;
}

}

// The negation is done on the unsigned value, so the lowest int64 works too, although its positive
// counterpart does not fit an int64.
std::string TextFormat::Grouped(std::int64_t value)
{
    // Every score and count on screen comes through here: the text is
    // written backwards from the last digit into one buffer.
    std::uint64_t magnitude = value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    char buffer[32]; // 20 digits, 6 separators and the sign
    char* const end = buffer + sizeof buffer;
    char* first = end;
    int digits = 0;
    // The body runs at least once, so 0 is written as "0". For 1234567 the digits 7, 6, 5 go in
    // first, then a comma before the 4.
    do {
        if (digits > 0 && digits % 3 == 0)
            *--first = ',';
        *--first = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
        ++digits;
    } while (magnitude != 0);
    if (value < 0)
        *--first = '-';
    return std::string(first, end);
}

namespace {
// Kept generic because the shortest digits depend on the type: 0.1f gives "0.1", but widened to
// double it would give "0.10000000149011612".
template<typename T>
std::string ShortestOf(T value)
{
    // These must leave first: their texts have no exponent, and the search for 'e' below counts on
    // finding one.
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value < 0 ? "-∞" : "∞";
    // The game's runtime writes the shortest round-trip digits in plain form
    // from 1E-04 up to below 1E+07 (floats) or 1E+15 (doubles), and as "1E+07"
    // outside it; to_chars alone would write 100000 as "1e+05".
    constexpr int PlainDigitsBelow = std::is_same_v<T, float> ? 7 : 15;
    char buffer[64];
    auto const scientific = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    std::string text(buffer, scientific.ptr);
    auto const e = text.find('e');
    int exponent = 0;
    // from_chars does not accept a '+', so it is stepped over: "1e+07" is read from the 0, "1e-05"
    // from the minus sign.
    std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(), exponent);
    // For a float, 123456 has exponent 5 and is written plainly, 1E+07 has exponent 7 and is not;
    // 0.00001 has exponent -5 and becomes "1E-05".
    if (value == 0 || (exponent >= -4 && exponent < PlainDigitsBelow)) {
        auto const plain = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
        return std::string(buffer, plain.ptr);
    }
    text[e] = 'E';
    return text;
}
}

std::string TextFormat::Shortest(float value) { return ShortestOf(value); }
std::string TextFormat::Shortest(double value) { return ShortestOf(value); }

std::string TextFormat::Fixed(double value, std::int32_t decimals)
{
    // NaN and the infinities have no digits to round, so `decimals` does not matter for them.
    if (!std::isfinite(value))
        return Shortest(value);
    if (decimals < 0)
        decimals = 0;
    // Out-of-range counts are clamped here, not refused as in a format text; this also keeps
    // FixedMagnitude within its buffer.
    if (decimals > MaxDigits)
        decimals = MaxDigits;
    // Rounding the absolute value sends halves away from zero on both sides: -2.5 to 0 places
    // gives "-3". A negative zero gets no sign.
    std::string digits = FixedMagnitude(std::fabs(value), decimals);
    // A negative value keeps its sign even when it rounds to zero ("-0.0"), as the game's runtime writes it.
    return (std::signbit(value) && value != 0 ? "-" : "") + digits;
}

// Only appends and never touches what `out` already holds; Apply relies on this to measure and pad
// the new part.
void FormatArgument::AppendTo(std::string& out, std::string_view format) const
{
    bool const integer = m_kind == Kind::Signed || m_kind == Kind::Unsigned;
    bool const negative = m_kind == Kind::Signed && m_signed < 0;
    std::uint64_t const magnitude = m_kind == Kind::Unsigned ? m_unsigned
        : negative                                         ? 0 - static_cast<std::uint64_t>(m_signed)
                                                           : static_cast<std::uint64_t>(m_signed);
    if (m_kind == Kind::Text) {
        out += m_text; // texts ignore formats, as the game's runtime does
        return;
    }
    if (m_kind == Kind::Bool) {
        out += m_unsigned ? "True" : "False";
        return;
    }
    if (format.empty()) {
        // A float is held as a double, so it is cast back to get a float's shortest digits.
        if (integer)
            AppendDecimal(out, negative, magnitude);
        else if (m_kind == Kind::Float)
            out += TextFormat::Shortest(static_cast<float>(m_double));
        else
            out += TextFormat::Shortest(m_double);
        return;
    }
    if (format == "#,0") {
        if (integer) {
            out += (negative ? "-" : "") + GroupDigits(Decimal(magnitude));
        } else {
            std::string fixed = TextFormat::Fixed(m_double, 0);
            // The sign has to come off before grouping, which counts characters: "-123456" would
            // turn into "-,123,456". -1234.5 is rounded to "-1235" and ends as "-1,235".
            bool const minus = !fixed.empty() && fixed[0] == '-';
            if (minus)
                fixed.erase(0, 1);
            out += (minus ? "-" : "") + (std::isfinite(m_double) ? GroupDigits(fixed) : fixed);
        }
        return;
    }
    char letter;
    std::int32_t precision;
    if (!StandardFormat(format, letter, precision))
        throw FormatError("TextFormat: unsupported format '" + std::string(format) + "'");
    switch (letter) {
    case 'D':
    case 'd': {
        if (!integer)
            throw FormatError("TextFormat: format 'D' needs an integer");
        std::string digits = Decimal(magnitude);
        PadLeft(digits, static_cast<std::size_t>(precision < 0 ? 1 : precision), '0');
        out += (negative ? "-" : "") + digits;
        return;
    }
    case 'F':
    case 'f': {
        std::int32_t const decimals = precision < 0 ? 2 : precision;
        // Integers get their zeros as text and never pass through a double, so large values keep
        // every digit: 9007199254740993 with "F1" ends in "993.0".
        if (integer) {
            std::string digits = (negative ? "-" : "") + Decimal(magnitude);
            if (decimals > 0)
                digits += "." + std::string(static_cast<std::size_t>(decimals), '0');
            out += digits;
        } else {
            out += TextFormat::Fixed(m_kind == Kind::Float ? static_cast<double>(static_cast<float>(m_double)) : m_double, decimals);
        }
        return;
    }
    case 'X':
    case 'x': {
        if (!integer)
            throw FormatError("TextFormat: format 'X' needs an integer");
        // Negative values print in two's complement of their own width.
        std::uint64_t bits = m_kind == Kind::Unsigned ? m_unsigned : static_cast<std::uint64_t>(m_signed);
        // Cuts the sign extension to the argument's own width: -1 held in 4 bytes prints as
        // FFFFFFFF. Eight bytes are left alone because a shift by 64 is undefined.
        if (m_bytes < 8)
            bits &= (std::uint64_t(1) << (m_bytes * 8)) - 1;
        char buffer[24];
        auto const result = std::to_chars(buffer, buffer + sizeof buffer, bits, 16);
        std::string digits(buffer, result.ptr);
        // to_chars writes lower-case digits, so only 'X' needs the conversion; elsewhere the
        // letter's case makes no difference.
        if (letter == 'X')
            for (auto& c : digits)
                if (c >= 'a' && c <= 'f')
                    c = static_cast<char>(c - 'a' + 'A');
        PadLeft(digits, static_cast<std::size_t>(precision < 0 ? 1 : precision), '0');
        out += digits;
        return;
    }
    default: throw FormatError("TextFormat: unsupported format '" + std::string(format) + "'");
    }
}

std::string TextFormat::Apply(std::string_view format, std::span<FormatArgument const> arguments)
{
    std::string out;
    out.reserve(format.size() + 16);
    std::size_t i = 0;
    while (i < format.size()) {
        char const c = format[i];
        if (c == '}') {
            if (i + 1 < format.size() && format[i + 1] == '}') {
                out.push_back('}');
                i += 2;
                continue;
            }
            throw FormatError("TextFormat: lone '}' in format");
        }
        if (c != '{') {
            out.push_back(c);
            ++i;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '{') {
            out.push_back('{');
            i += 2;
            continue;
        }
        // An item ends at the first '}' after its '{', so its format part can never contain a
        // closing brace.
        std::size_t const close = format.find('}', i + 1);
        if (close == std::string_view::npos)
            throw FormatError("TextFormat: unclosed '{' in format");
        std::string_view item = format.substr(i + 1, close - i - 1);
        i = close + 1;

        std::string_view spec;
        // The colon must be handled before the comma, since the format may hold commas itself:
        // "0,8:#,0" splits into "#,0" and "0,8", and only then into index 0 and alignment 8.
        if (auto colon = item.find(':'); colon != std::string_view::npos) {
            spec = item.substr(colon + 1);
            item = item.substr(0, colon);
        }
        std::int32_t alignment = 0;
        if (auto comma = item.find(','); comma != std::string_view::npos) {
            auto text = item.substr(comma + 1);
            while (!text.empty() && text.front() == ' ')
                text.remove_prefix(1);
            auto const result = std::from_chars(text.data(), text.data() + text.size(), alignment);
            // The limit bounds the padding and keeps the negation below within range.
            if (result.ec != std::errc() || result.ptr != text.data() + text.size() || alignment > 1000 || alignment < -1000)
                throw FormatError("TextFormat: bad alignment in format item");
            item = item.substr(0, comma);
        }
        // Spaces are accepted after the index but not before it: "{0 }" works, while "{ 0}" fails
        // in from_chars.
        while (!item.empty() && item.back() == ' ')
            item.remove_suffix(1);
        std::size_t index = 0;
        auto const result = std::from_chars(item.data(), item.data() + item.size(), index);
        if (item.empty() || result.ec != std::errc() || result.ptr != item.data() + item.size())
            throw FormatError("TextFormat: bad index in format item");
        if (index >= arguments.size())
            throw FormatError("TextFormat: index " + std::to_string(index) + " has no argument");

        std::size_t const start = out.size();
        arguments[index].AppendTo(out, spec);
        // The width counts bytes of UTF-8, so "∞" takes 3. A value at least as wide as the
        // alignment is never cut.
        std::size_t const written = out.size() - start;
        std::size_t const width = static_cast<std::size_t>(alignment < 0 ? -alignment : alignment);
        if (written < width) {
            // With 42, "{0,5}" puts three spaces in front of the number and "{0,-5}" puts them
            // after it.
            if (alignment > 0)
                out.insert(start, width - written, ' ');
            else
                out.append(width - written, ' ');
        }
    }
    return out;
}

}

#include "data/MasterText.h"

#include "foundation/FormatError.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace Brenmar::Data::MasterText {

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

template<typename T>
T ParseInteger(std::string_view text)
{
    auto trimmed = Trim(text);
    if (!trimmed.empty() && trimmed.front() == '+')
        trimmed.remove_prefix(1);
    T value {};
    auto const* end = trimmed.data() + trimmed.size();
    auto [ptr, error] = std::from_chars(trimmed.data(), end, value);
    if (trimmed.empty() || error != std::errc() || ptr != end)
        throw FormatError("not a number: '" + std::string(text) + "'");
    return value;
}

}

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

std::vector<std::string_view> Split(std::string_view text, char separator)
{
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (true) {
        auto const at = text.find(separator, start);
        if (at == std::string_view::npos) {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

std::int32_t ParseInt32(std::string_view text) { return ParseInteger<std::int32_t>(text); }
std::int64_t ParseInt64(std::string_view text) { return ParseInteger<std::int64_t>(text); }

float ParseFloat(std::string_view text)
{
    auto trimmed = Trim(text);
    if (!trimmed.empty() && trimmed.front() == '+')
        trimmed.remove_prefix(1);
    float value = 0;
    auto const* end = trimmed.data() + trimmed.size();
    auto [ptr, error] = std::from_chars(trimmed.data(), end, value);
    if (trimmed.empty() || error != std::errc() || ptr != end || !std::isfinite(value))
        throw FormatError("not a number: '" + std::string(text) + "'");
    return value;
}

std::int32_t FloorToInt(float value)
{
    if (std::isnan(value))
        return 0;
    float const floored = std::floor(value);
    if (floored <= -2147483648.0f)
        return INT32_MIN;
    if (floored >= 2147483648.0f)
        return INT32_MAX;
    return static_cast<std::int32_t>(floored);
}

std::int32_t ClampToInt32(std::int64_t value)
{
    if (value < INT32_MIN)
        return INT32_MIN;
    if (value > INT32_MAX)
        return INT32_MAX;
    return static_cast<std::int32_t>(value);
}


}

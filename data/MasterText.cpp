#include "data/MasterText.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <stdexcept>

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
        throw std::invalid_argument("not a number: '" + std::string(text) + "'");
    return value;
}

// Digits with ',' every three places, for "{0:#,0}" of an integer argument.
std::optional<std::string> GroupThousands(std::string const& digits)
{
    std::string_view body = digits;
    std::string sign;
    if (!body.empty() && body.front() == '-') {
        sign = "-";
        body.remove_prefix(1);
    }
    if (body.empty() || body.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    std::string out;
    for (std::size_t i = 0; i < body.size(); ++i) {
        if (i > 0 && (body.size() - i) % 3 == 0)
            out.push_back(',');
        out.push_back(body[i]);
    }
    return sign + out;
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

std::string ReplaceNewLine(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out.push_back('\n');
            ++i;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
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
        throw std::invalid_argument("not a number: '" + std::string(text) + "'");
    return value;
}

std::optional<std::vector<std::int32_t>> ToIntArray(std::string_view text, char separator)
{
    if (text.empty())
        return std::nullopt;
    std::vector<std::int32_t> values;
    for (auto piece : Split(text, separator))
        values.push_back(ParseInt32(piece));
    return values;
}

std::string ShortestFloat(float value)
{
    char buffer[32];
    auto [ptr, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (error != std::errc())
        return {};
    return std::string(buffer, ptr);
}

std::string Coloring(std::string_view text, std::optional<std::string_view> color)
{
    if (!color)
        return std::string(text);
    return "<color=" + std::string(*color) + ">" + std::string(text) + "</color>";
}

float GetRound(float value, std::int32_t point)
{
    double const scale = std::pow(10.0, point);
    return static_cast<float>(std::round(static_cast<double>(value) * scale) / scale);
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

std::optional<std::string> Format(std::string_view format, std::vector<std::string> const& args)
{
    std::string out;
    for (std::size_t i = 0; i < format.size(); ++i) {
        char const c = format[i];
        if (c == '}') {
            if (i + 1 < format.size() && format[i + 1] == '}') {
                out.push_back('}');
                ++i;
                continue;
            }
            return std::nullopt;
        }
        if (c != '{') {
            out.push_back(c);
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '{') {
            out.push_back('{');
            ++i;
            continue;
        }
        auto const close = format.find('}', i);
        if (close == std::string_view::npos)
            return std::nullopt;
        auto const item = format.substr(i + 1, close - i - 1);
        auto const colon = item.find(':');
        auto const indexText = Trim(item.substr(0, colon));
        std::size_t index = 0;
        auto [ptr, error] = std::from_chars(indexText.data(), indexText.data() + indexText.size(), index);
        if (indexText.empty() || error != std::errc() || ptr != indexText.data() + indexText.size() || index >= args.size())
            return std::nullopt;
        if (colon == std::string_view::npos) {
            out += args[index];
        } else {
            auto const spec = item.substr(colon + 1);
            if (spec == "#,0") {
                auto grouped = GroupThousands(args[index]);
                out += grouped ? *grouped : args[index];
            } else {
                out += args[index];
            }
        }
        i = close;
    }
    return out;
}

}

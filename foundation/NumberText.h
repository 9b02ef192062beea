#pragma once

#include "foundation/FormatError.h"

#include <charconv>
#include <cmath>
#include <string>
#include <string_view>
#include <type_traits>

namespace Brenmar {

// Reads one number of a master or server text, whatever the device's locale:
// blanks around it and a leading '+' are allowed; anything else, a value out
// of the type's range, or a float that is NaN or infinite throws FormatError.
class NumberText {
public:
    static std::string_view TrimBlanks(std::string_view text)
    {
        while (!text.empty() && IsBlank(text.front()))
            text.remove_prefix(1);
        while (!text.empty() && IsBlank(text.back()))
            text.remove_suffix(1);
        return text;
    }

    template<typename T>
    static T Parse(std::string_view text)
    {
        static_assert(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>);
        auto number = TrimBlanks(text);
        if (!number.empty() && number.front() == '+')
            number.remove_prefix(1);
        T value {};
        auto const* end = number.data() + number.size();
        auto const [stop, error] = std::from_chars(number.data(), end, value);
        bool finite = true;
        if constexpr (std::is_floating_point_v<T>)
            finite = std::isfinite(value);
        if (number.empty() || error != std::errc() || stop != end || !finite)
            throw FormatError("'" + std::string(text) + "' is not a number");
        return value;
    }

private:
    static bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }
};

}

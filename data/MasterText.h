#pragma once

// Parsing helpers of the master records' link texts: cutting at separators
// and reading one number, with the rules the texts need (blanks around a
// number allowed, empty pieces kept). Locale-independent.

#include "foundation/StringExtensions.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Brenmar::Data::MasterText {

std::string_view Trim(std::string_view text);
// Every piece between `separator`s; empty pieces are kept.
std::vector<std::string_view> Split(std::string_view text, char separator);
// Decimal integers with blanks around them allowed and an optional sign; a text
// that is not such a number, or out of range, throws Brenmar::FormatError.
std::int32_t ParseInt32(std::string_view text);
std::int64_t ParseInt64(std::string_view text);
float ParseFloat(std::string_view text);

// floor(value) as an integer, saturated at the int32 range (NaN gives 0):
// downloaded rates must not make the conversion undefined.
std::int32_t FloorToInt(float value);
std::int32_t ClampToInt32(std::int64_t value);

// None for an empty text; else each number between ',' as the enumeration
// (a piece that is no number throws Brenmar::FormatError).
template<typename Enum>
std::optional<std::vector<Enum>> ToEnumArray(std::string_view text)
{
    auto const numbers = StringExtensions::ToIntArray(text, ',');
    if (!numbers)
        return std::nullopt;
    std::vector<Enum> values;
    values.reserve(numbers->size());
    for (auto number : *numbers)
        values.push_back(static_cast<Enum>(number));
    return values;
}

}

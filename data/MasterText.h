#pragma once

// Text helpers of the master records: list and number parsing, line breaks,
// the composite formatter and the shortest float form. Locale-independent.
// They stand in for the foundation room's text helpers until those land.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Brenmar::Data::MasterText {

std::string_view Trim(std::string_view text);
// Every piece between `separator`s; empty pieces are kept.
std::vector<std::string_view> Split(std::string_view text, char separator);
// Every two-character sequence backslash, n becomes a line break.
std::string ReplaceNewLine(std::string_view text);

// Decimal integers with blanks around them allowed and an optional sign; a text
// that is not such a number, or out of range, throws std::invalid_argument.
std::int32_t ParseInt32(std::string_view text);
std::int64_t ParseInt64(std::string_view text);
float ParseFloat(std::string_view text);
// None for an empty text; else each piece parsed (a bad piece throws).
std::optional<std::vector<std::int32_t>> ToIntArray(std::string_view text, char separator = ',');

// The shortest text that reads back as the same float ("1" for 1.0f).
std::string ShortestFloat(float value);
// "<color={0}>{1}</color>"; the text unchanged when there is no colour.
std::string Coloring(std::string_view text, std::optional<std::string_view> color);
// Rounded to `point` decimals, halves away from zero, computed in double.
float GetRound(float value, std::int32_t point);

// floor(value) as an integer, saturated at the int32 range (NaN gives 0):
// downloaded rates must not make the conversion undefined.
std::int32_t FloorToInt(float value);
std::int32_t ClampToInt32(std::int64_t value);

// Composite format: "{0}", "{1}", "{0:#,0}" with the arguments as texts.
// None when the format is broken or names an argument that is not given.
std::optional<std::string> Format(std::string_view format, std::vector<std::string> const& args);

}

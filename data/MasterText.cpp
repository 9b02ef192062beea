/*
 * Cuts link texts into pieces and turns pieces into numbers. Trimming and number parsing are
 * handed to NumberText; splitting and the saturating conversions are done here. Pieces are views
 * into the caller's text, which must outlive them.
 */
#include "data/MasterText.h"

#include "foundation/FormatError.h"
#include "foundation/NumberText.h"

#include <cmath>
#include <cstdint>

namespace Brenmar::Data::MasterText {

std::string_view Trim(std::string_view text) { return NumberText::TrimBlanks(text); }

std::vector<std::string_view> Split(std::string_view text, char separator)
{
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (true) {
        auto const at = text.find(separator, start);
        // The rest is a piece even when empty: "4," gives "4" and "", and an empty text gives one
        // empty piece, so piece 0 exists for every input.
        if (at == std::string_view::npos) {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

std::int32_t ParseInt32(std::string_view text) { return NumberText::Parse<std::int32_t>(text); }
std::int64_t ParseInt64(std::string_view text) { return NumberText::Parse<std::int64_t>(text); }

float ParseFloat(std::string_view text) { return NumberText::Parse<float>(text); }

std::int32_t FloorToInt(float value)
{
    if (std::isnan(value))
        return 0;
    float const floored = std::floor(value);
    if (floored <= -2147483648.0f)
        return INT32_MIN;
    // INT32_MAX has no exact float; the bound is 2^31, hence >=.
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

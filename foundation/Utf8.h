#pragma once

#include <cstddef>
#include <string_view>

namespace Brenmar {

// UTF-8 decoding shared by the JSON writer and the text helpers.
class Utf8 {
public:
    // Length of the sequence at `text[i]` (1 to 4) with its code point in
    // `codePoint`, or 0 when the bytes there are not UTF-8 (truncated,
    // overlong, an encoded surrogate, past U+10FFFF).
    static std::size_t Decode(std::string_view text, std::size_t i, char32_t& codePoint);
    static bool IsValid(std::string_view text);
};

}

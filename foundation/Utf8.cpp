/*
 * Reads one UTF-8 sequence at a time and refuses malformed ones; IsValid walks a whole text by the
 * lengths that Decode returns, so an empty text is valid.
 */
#include "foundation/Utf8.h"

#include <cstdint>

namespace Brenmar {

// `i` must be below text.size(), because the lead byte is read before any length check.
// `codePoint` is written only on success.
std::size_t Utf8::Decode(std::string_view text, std::size_t i, char32_t& codePoint)
{
    auto const byte = static_cast<unsigned char>(text[i]);
    std::size_t const length = byte < 0x80 ? 1 : (byte >> 5) == 0x6 ? 2 : (byte >> 4) == 0xe ? 3 : (byte >> 3) == 0x1e ? 4 : 0;
    if (length == 0 || i + length > text.size())
        return 0;
    // The mask drops the lead byte's length bits: E3 81 82 starts as 3, then the loop makes it
    // 0xC1 and finally 0x3042.
    std::uint32_t code = length == 1 ? byte : byte & (0x7f >> length);
    for (std::size_t k = 1; k < length; ++k) {
        auto const next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xc0) != 0x80)
            return 0;
        code = (code << 6) | (next & 0x3f);
    }
    static constexpr std::uint32_t minimum[] = { 0, 0, 0x80, 0x800, 0x10000 };
    // C0 80 decodes to 0, below the two-byte minimum of 0x80, so it is refused as overlong.
    if (code < minimum[length] || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff))
        return 0;
    codePoint = static_cast<char32_t>(code);
    return length;
}

bool Utf8::IsValid(std::string_view text)
{
    char32_t code;
    for (std::size_t i = 0; i < text.size();) {
        auto const length = Decode(text, i, code);
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}

}

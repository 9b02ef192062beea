/*
 * Walks a text once from front to back and copies it, writing control characters and malformed
 * bytes as escapes. SequenceLength decides whether the bytes at a position form one UTF-8
 * character; Escape takes a well-formed one whole, and otherwise escapes a single byte and tries
 * again at the next.
 */
#include "app/TerminalText.h"

#include <cstdio>

namespace app {

namespace {

// The length of the well-formed UTF-8 sequence at `at`, or 0.
std::size_t SequenceLength(std::string_view text, std::size_t at)
{
    // char may be signed, and a negative value would fail the range checks below.
    auto const byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char const lead = byte(at);
    std::size_t length = 0;
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF)
        length = 3;
    else if (lead >= 0xF0 && lead <= 0xF4)
        length = 4;
    if (length == 0 || at + length > text.size())
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80)
            return 0;
    }
    // Overlong forms and surrogates are not characters.
    unsigned char const second = byte(at + 1);
    // For example, E0 80 80 is overlong, ED A0 80 is the surrogate U+D800, and F4 90 80 80 would
    // be U+110000, past the last code point.
    if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F) || (lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second > 0x8F))
        return 0;
    return length;
}

void AppendHex(std::string& out, char const* format, unsigned value)
{
    // The longest escape written here has six characters, a backslash, a u and four digits, so it
    // fits with its terminator.
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, format, value);
    out += buffer;
}

}

std::string TerminalText::Escape(std::string_view text, std::size_t maxCharacters)
{
    std::string out;
    out.reserve(text.size());
    std::size_t characters = 0;
    for (std::size_t at = 0; at < text.size();) {
        // Tested while text is still left, so a text of exactly the limit gets no dots: with a
        // limit of 3, abc stays as it is and abcd becomes abc followed by the dots. An escaped
        // byte counts as one character.
        if (characters == maxCharacters) {
            out += "...";
            break;
        }
        ++characters;
        auto const lead = static_cast<unsigned char>(text[at]);
        if (lead < 0x80) {
            if (lead == '\n')
                out += "\\n"; // game texts break lines; shown as a C string would
            else if (lead < 0x20 || lead == 0x7F)
                AppendHex(out, "\\x%02x", lead);
            else
                out += static_cast<char>(lead);
            ++at;
            continue;
        }
        std::size_t const length = SequenceLength(text, at);
        if (length == 0) {
            AppendHex(out, "\\x%02x", lead);
            ++at;
            continue;
        }
        // U+0080..U+009F are controls too (a lone CSI among them).
        if (length == 2 && lead == 0xC2 && static_cast<unsigned char>(text[at + 1]) < 0xA0)
            AppendHex(out, "\\u%04x", static_cast<unsigned char>(text[at + 1]));
        else
            out.append(text.substr(at, length));
        at += length;
    }
    return out;
}

}

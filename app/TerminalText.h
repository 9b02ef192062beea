#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace app {

// Text on its way to the terminal. Typed or piped lines and texts from the
// game may hold control characters or escape sequences that would move the
// cursor, recolour or retitle the terminal; they are shown escaped instead.
class TerminalText {
public:
    // A line echoed back is cut to this many characters.
    static constexpr std::size_t EchoLength = 120;

    // Line breaks as \n, other control characters (C0, DEL and the two-byte
    // C1 range) as \xNN or \u00NN, bytes that are not UTF-8 as \xNN;
    // printable UTF-8 is kept.
    // With `maxCharacters`, the text is cut after that many characters
    // (never inside one) and ends with "...".
    static std::string Escape(std::string_view text, std::size_t maxCharacters = std::string::npos);
};

}

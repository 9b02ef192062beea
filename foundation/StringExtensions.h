#pragma once

#include "foundation/DateTime.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Rich-text wrappers, master-text clean-up and parsing, and name widths.
// Numbers and dates are read without any locale: master data and the server
// write '.' decimals and the notations DateTime::Parse documents. A part or a
// date that does not parse throws Brenmar::FormatError, which the record's
// reader turns into a parse error.
class StringExtensions {
public:
    // "<color={0}>{1}</color>"; `str` unchanged when there is no colour.
    static std::string Coloring(std::string_view str, std::optional<std::string_view> color);
    static std::string Black(std::string_view str) { return Coloring(str, "black"); }
    static std::string White(std::string_view str) { return Coloring(str, "white"); }
    static std::string Red(std::string_view str) { return Coloring(str, "red"); }
    static std::string Green(std::string_view str) { return Coloring(str, "green"); }
    static std::string Blue(std::string_view str) { return Coloring(str, "blue"); }
    static std::string EffectColorBlue(std::string_view str) { return Coloring(str, "#2D9CCA"); }
    static std::string EffectColorPink(std::string_view str) { return Coloring(str, "#EE5CB2"); }
    static std::string EffectColorBrown(std::string_view str) { return Coloring(str, "#39292B"); }
    static std::string EffectColorLightBrown(std::string_view str) { return Coloring(str, "#534945"); }
    static std::string EffectColorNavyBlue(std::string_view str) { return Coloring(str, "#2343A1"); }
    // "<size={0}>{1}</size>".
    static std::string Resize(std::string_view str, std::int32_t size);
    static std::string Small(std::string_view str) { return Resize(str, 9); }
    static std::string Medium(std::string_view str) { return Resize(str, 11); }
    static std::string Large(std::string_view str) { return Resize(str, 16); }
    static std::string Bold(std::string_view str);
    static std::string Italic(std::string_view str);
    // A text that players wrote (nicknames, group and raid names), made safe
    // for a rich-text component: every '<' is followed by a zero-width space,
    // so no tag of its own is read while the reader still sees '<'. For
    // display only; never send the result back to the server.
    static std::string EscapeRichText(std::string_view str);

    // Backslash + 'n' (as master texts write a line break) becomes a line break.
    static std::string ReplaceNewLine(std::string_view str);
    // Drops every '\n' and '\r'.
    static std::string RemoveNewLine(std::string_view str);

    // None for an empty text; throws FormatError for a text that is not a date.
    static std::optional<Brenmar::DateTime> ToDateTime(std::string_view self);
    // None for an empty text; else the parts at every `split`, empty parts kept.
    static std::optional<std::vector<std::string>> ToArray(std::string_view self, char split);
    // As ToArray, each part read as a number (spaces around it and a leading
    // '+' allowed); a part that is no number, or out of range, throws FormatError.
    static std::optional<std::vector<std::int32_t>> ToIntArray(std::string_view self, char split);
    static std::optional<std::vector<std::int64_t>> ToLongArray(std::string_view self, char split);
    static std::optional<std::vector<float>> ToFloatArray(std::string_view self, char split);

    // Widths count code points of UTF-8 text; a byte that is not UTF-8 counts
    // as one full-width replacement character.
    // Half-width: up to U+0080, U+F8F0 to U+F8F3 and U+FF61 to U+FF9F.
    static bool IsEM(char32_t c);
    static bool IsEM(std::string_view self);
    // True when a character lies outside the basic plane (emoji and the like).
    static bool IsSurrogate(std::string_view self);
    // Display width in half-width units: 1 per character, 1 more when it is
    // full-width or an upper-case letter.
    static std::int32_t GetByteCount(std::string_view self);

    // Lengths as the phone's text fields count them: UTF-16 units, so a
    // character outside the basic plane counts 2.
    static std::int32_t Utf16Length(std::string_view self);
    // The longest start of `self` within `units` UTF-16 units that ends on a
    // character boundary: a character that would not fit whole is left out.
    static std::string FirstUtf16Units(std::string_view self, std::int32_t units);
    // `self` without the white space around it, Unicode's White_Space set
    // (so the ideographic space U+3000 too), as the phone's trim removes it.
    static std::string_view TrimWhiteSpace(std::string_view self);
    static bool IsWhiteSpace(char32_t c);
};

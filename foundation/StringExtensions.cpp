/*
 * Wraps text in rich-text tags, splits and parses lists and dates, and measures, cuts or trims
 * UTF-8 text by character. The measuring, cutting and trimming share one walker that hands over
 * each code point with the offset just past it, so a cut falls between characters. The number
 * lists take their parts from ToArray, and empty text gives no value, not an empty list.
 */
#include "foundation/StringExtensions.h"

#include "foundation/FormatError.h"
#include "foundation/NumberText.h"
#include "foundation/Utf8.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <type_traits>

namespace {

// Walks the code points of `text`, each with the byte offset just past it; a
// broken sequence (with the continuation bytes that follow its first byte) is
// reported as one U+FFFD.
template<typename Visit>
void ForEachCodePointUpTo(std::string_view text, Visit visit)
{
    for (std::size_t i = 0; i < text.size();) {
        char32_t code = 0;
        auto length = Brenmar::Utf8::Decode(text, i, code);
        if (length == 0) {
            code = U'\uFFFD';
            length = 1;
            // Bytes of the form 10xxxxxx continue a sequence. When Decode rejects the bytes E3 81
            // before an "A", they become one U+FFFD and the walk resumes at "A". The limit of 4 is
            // the longest UTF-8 sequence.
            while (length < 4 && i + length < text.size() && (static_cast<unsigned char>(text[i + length]) & 0xc0) == 0x80)
                ++length;
        }
        // Advanced before the visit, because the visitor receives the offset after the character;
        // returning false stops the walk.
        i += length;
        if (!visit(code, i))
            return;
    }
}

template<typename Visit>
void ForEachCodePoint(std::string_view text, Visit visit)
{
    ForEachCodePointUpTo(text, [&](char32_t code, std::size_t) { return visit(code); });
}

// UTF-16 stores code points above U+FFFF as a surrogate pair.
std::int32_t Utf16Units(char32_t code) { return code > 0xFFFF ? 2 : 1; }

template<typename T>
std::optional<std::vector<T>> ToNumberArray(std::string_view self, char split)
{
    auto parts = StringExtensions::ToArray(self, split);
    if (!parts)
        return std::nullopt;
    std::vector<T> values;
    values.reserve(parts->size());
    // Empty parts are parsed too: "1,,2" leads to three Parse calls.
    for (auto const& part : *parts)
        values.push_back(Brenmar::NumberText::Parse<T>(part));
    return values;
}

}

std::string StringExtensions::Coloring(std::string_view str, std::optional<std::string_view> color)
{
    // Only an absent colour leaves the text untagged; an empty one still produces the tag.
    if (!color)
        return std::string(str);
    return "<color=" + std::string(*color) + ">" + std::string(str) + "</color>";
}

std::string StringExtensions::Resize(std::string_view str, std::int32_t size)
{
    return "<size=" + std::to_string(size) + ">" + std::string(str) + "</size>";
}

std::string StringExtensions::Bold(std::string_view str) { return "<b>" + std::string(str) + "</b>"; }
std::string StringExtensions::Italic(std::string_view str) { return "<i>" + std::string(str) + "</i>"; }

std::string StringExtensions::EscapeRichText(std::string_view str)
{
    static constexpr std::string_view ZeroWidthSpace = "\xE2\x80\x8B";
    std::string escaped;
    escaped.reserve(str.size());
    for (char const c : str) {
        escaped.push_back(c);
        // The invisible U+200B after each "<" separates it from the tag name, so "<b>" no longer
        // reads as a tag. Each one adds three bytes beyond the reserved size.
        if (c == '<')
            escaped += ZeroWidthSpace;
    }
    return escaped;
}

std::string StringExtensions::ReplaceNewLine(std::string_view str)
{
    std::string out;
    out.reserve(str.size());
    for (std::size_t i = 0; i < str.size(); ++i) {
        // Looks for the two characters backslash and "n", as written in data files, not for a real
        // line break. The bounds test lets a backslash at the very end pass through unchanged.
        if (str[i] == '\\' && i + 1 < str.size() && str[i + 1] == 'n') {
            out.push_back('\n');
            ++i;
        } else {
            out.push_back(str[i]);
        }
    }
    return out;
}

std::string StringExtensions::RemoveNewLine(std::string_view str)
{
    std::string out;
    out.reserve(str.size());
    for (char c : str)
        if (c != '\n' && c != '\r')
            out.push_back(c);
    return out;
}

std::optional<Brenmar::DateTime> StringExtensions::ToDateTime(std::string_view self)
{
    // Empty text counts as no date, while text that cannot be parsed throws; callers must expect
    // both outcomes.
    if (self.empty())
        return std::nullopt;
    auto value = Brenmar::DateTime::Parse(self);
    if (!value)
        throw Brenmar::FormatError("StringExtensions: '" + std::string(self) + "' is not a date and time");
    return value;
}

std::optional<std::vector<std::string>> StringExtensions::ToArray(std::string_view self, char split)
{
    if (self.empty())
        return std::nullopt;
    std::vector<std::string> parts;
    std::size_t start = 0;
    // The part after the last separator is stored before the loop ends, so "a,,b," gives "a", "",
    // "b" and "".
    while (true) {
        auto const end = self.find(split, start);
        parts.emplace_back(self.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    return parts;
}

std::optional<std::vector<std::int32_t>> StringExtensions::ToIntArray(std::string_view self, char split)
{
    return ToNumberArray<std::int32_t>(self, split);
}

std::optional<std::vector<std::int64_t>> StringExtensions::ToLongArray(std::string_view self, char split)
{
    return ToNumberArray<std::int64_t>(self, split);
}

std::optional<std::vector<float>> StringExtensions::ToFloatArray(std::string_view self, char split)
{
    return ToNumberArray<float>(self, split);
}

bool StringExtensions::IsEM(char32_t c)
{
    // Width is decided by exclusion: whatever lies outside these ranges counts as wide, including
    // accented Latin letters such as U+00E9 and the U+FFFD that stands for broken bytes.
    bool const halfWidth = c <= 0x80 || (c >= 0xF8F0 && c <= 0xF8F3) || (c >= 0xFF61 && c <= 0xFF9F);
    return !halfWidth;
}

bool StringExtensions::IsEM(std::string_view self)
{
    bool any = false;
    ForEachCodePoint(self, [&](char32_t c) {
        // The walk stops at the first wide character; empty text gives false.
        any = IsEM(c);
        return !any;
    });
    return any;
}

bool StringExtensions::IsSurrogate(std::string_view self)
{
    bool any = false;
    ForEachCodePoint(self, [&](char32_t c) {
        any = c > 0xFFFF;
        return !any;
    });
    return any;
}

// The result is a display weight, not a size in bytes: "aA" followed by U+3042 gives 1 + 2 + 2 =
// 5.
std::int32_t StringExtensions::GetByteCount(std::string_view self)
{
    std::int32_t count = 0;
    ForEachCodePoint(self, [&](char32_t c) {
        // Only A-Z are upper-case among the half-width characters; the rest already count 2.
        count += (IsEM(c) || (c >= U'A' && c <= U'Z')) ? 2 : 1;
        return true;
    });
    return count;
}

std::int32_t StringExtensions::Utf16Length(std::string_view self)
{
    std::int32_t count = 0;
    ForEachCodePoint(self, [&](char32_t c) {
        count += Utf16Units(c);
        return true;
    });
    return count;
}

std::string StringExtensions::FirstUtf16Units(std::string_view self, std::int32_t units)
{
    std::int32_t count = 0;
    std::size_t end = 0;
    ForEachCodePointUpTo(self, [&](char32_t c, std::size_t after) {
        count += Utf16Units(c);
        // A character that does not fit whole is left out: for "a" followed by U+1F600, a limit of
        // 2 keeps only "a", since the pair would make 3. A limit of 0 or less gives empty text.
        if (count > units)
            return false;
        end = after;
        return true;
    });
    return std::string(self.substr(0, end));
}

bool StringExtensions::IsWhiteSpace(char32_t c)
{
    // U+200B is not in the set, so the separators that EscapeRichText inserts are not trimmed.
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028
        || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

// The result points into the caller's text and must not outlive it.
std::string_view StringExtensions::TrimWhiteSpace(std::string_view self)
{
    // The text's span from its first to its last character that is not white space.
    std::size_t begin = self.size();
    // Begin starts at the far end and end at 0, so text of nothing but white space leaves them
    // crossed and the result empty. For " ab " they become 1 and 3.
    std::size_t end = 0;
    std::size_t start = 0;
    ForEachCodePointUpTo(self, [&](char32_t c, std::size_t after) {
        if (!IsWhiteSpace(c)) {
            // Later characters start further on, so the minimum keeps the first one's offset.
            begin = std::min(begin, start);
            end = after;
        }
        // The end of this character is the start of the next; it moves on for white space too.
        start = after;
        return true;
    });
    return begin < end ? self.substr(begin, end - begin) : std::string_view();
}

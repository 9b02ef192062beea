/*
 * Checks the text helpers of StringExtensions against inputs with known results, each test
 * standing by itself with no shared fixture. Tags, line breaks, lists and dates come first, then
 * display widths, UTF-16 cuts and trimming. Escaped player texts are judged by what StripRichTags
 * leaves of them, not by the raw string. The last test parses floats while a test locale object is
 * alive.
 */
#include "foundation/FormatError.h"
#include "foundation/ScopedTestLocale.h"
#include "foundation/StringExtensions.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <locale>

namespace {

using S = StringExtensions;

TEST(StringExtensions, RichTextWrappers)
{
    EXPECT_EQ(S::Coloring("hp", "red"), "<color=red>hp</color>");
    EXPECT_EQ(S::Coloring("hp", std::nullopt), "hp") << "no colour gives the text without tags";
    EXPECT_EQ(S::EffectColorPink("x"), "<color=#EE5CB2>x</color>");
    EXPECT_EQ(S::Large("x"), "<size=16>x</size>");
    EXPECT_EQ(S::Bold(S::Italic("x")), "<b><i>x</i></b>");
}

TEST(StringExtensions, PlayersTextsCannotRestyleARichText)
{
    struct Case {
        char const* name;
        char const* shown;
    };
    // What a rich-text component shows for a wrapped player's name.
    Case const cases[] = {
        { "plain", "plain" },
        { "<color=red>Boss</color>", "<\u200Bcolor=red>Boss<\u200B/color>" },
        { "<b>a<size=40>b", "<\u200Bb>a<\u200Bsize=40>b" },
        { "a<3 >", "a<\u200B3 >" },
        { "", "" },
    };
    // Bold puts a real tag pair around the escaped name, so stripping must take exactly that pair
    // and leave the player's own '<' with its zero-width space.
    for (auto const& c : cases) {
        auto const text = S::Bold(S::EscapeRichText(c.name));
        EXPECT_EQ(platform::ui::Text::StripRichTags(text), c.shown) << c.name;
    }
    EXPECT_EQ(S::EscapeRichText("名前<"), "名前<\u200B") << "UTF-8 around it is kept";
}

TEST(StringExtensions, NewLines)
{
    // The raw literal ends in two backslashes and an 'n': the first backslash stays, the second
    // pairs with the 'n' and becomes the line break.
    EXPECT_EQ(S::ReplaceNewLine(R"(一行目\n二行目\\n)"), "一行目\n二行目\\\n");
    EXPECT_EQ(S::ReplaceNewLine("ends with \\"), "ends with \\");
    EXPECT_EQ(S::RemoveNewLine("a\r\nb\nc"), "abc");
}

TEST(StringExtensions, ListsAndNumbers)
{
    // An empty optional never equals a vector, so these comparisons also prove that a list came
    // back.
    EXPECT_EQ(S::ToIntArray("1,2,3", ','), (std::vector<std::int32_t> { 1, 2, 3 }));
    EXPECT_FALSE(S::ToIntArray("", ',').has_value()) << "an empty text is no list";
    EXPECT_EQ(S::ToIntArray(" 4, +5 ,-6", ','), (std::vector<std::int32_t> { 4, 5, -6 }));
    EXPECT_EQ(S::ToArray("a,,b,", ','), (std::vector<std::string> { "a", "", "b", "" }));
    // 2^53 + 1 has no exact double, so a detour through floating point would give
    // 9007199254740992.
    EXPECT_EQ(S::ToLongArray("9007199254740993", ','), (std::vector<std::int64_t> { 9007199254740993 }));
    EXPECT_EQ(S::ToFloatArray("0.5|1e2|3", '|'), (std::vector<float> { 0.5f, 100.0f, 3.0f }));
    // In turn: an empty part, a letter, one above the int32 maximum, a fraction and a hexadecimal
    // prefix.
    for (auto const* bad : { "1,,2", "1,x", "2147483648", "1.5", "0x10" })
        EXPECT_THROW(S::ToIntArray(bad, ','), Brenmar::FormatError) << bad;
    EXPECT_THROW(S::ToFloatArray("1,5", ';'), Brenmar::FormatError) << "a comma is never a decimal point";
    EXPECT_THROW(S::ToFloatArray("1,nan", ','), Brenmar::FormatError);
    EXPECT_THROW(S::ToFloatArray("inf", ','), Brenmar::FormatError);
}

TEST(StringExtensions, DatesFromMasterTexts)
{
    EXPECT_FALSE(S::ToDateTime("").has_value());
    auto value = S::ToDateTime("2026/12/26 04:05:00");
    // Stops the test here when there is no value, since the next line dereferences it.
    ASSERT_TRUE(value);
    EXPECT_EQ(value->Hour(), 4);
    EXPECT_THROW(S::ToDateTime("tomorrow"), Brenmar::FormatError);
}

struct WidthCase {
    char const* text;
    std::int32_t byteCount;
    bool em;
    bool surrogate;
};

TEST(StringExtensions, NameWidthsCountCodePoints)
{
    // Each character counts 1, plus 1 if it is a capital or full-width: "Ab" is 2 + 1 = 3, and
    // "😀a" is also 2 + 1 = 3.
    WidthCase const cases[] = {
        { "Ab", 3, false, false },
        { "ブレ", 4, true, false },
        { "ｶﾀ", 2, false, false }, // half-width katakana
        { "\x7f\xc2\x80", 2, false, false }, // U+007F and U+0080 are half-width
        { "\xc2\x81", 2, true, false }, // U+0081 is not
        { "\xef\xa3\xb0", 1, false, false }, // U+F8F0
        { "Ａ", 2, true, false }, // full-width capital counts once more, not twice
        { "😀a", 3, true, true },
        { "", 0, false, false },
        { "\xe3\x81", 2, true, false }, // a cut sequence counts as one replacement character
    };
    for (auto const& c : cases) {
        EXPECT_EQ(S::GetByteCount(c.text), c.byteCount) << c.text;
        EXPECT_EQ(S::IsEM(std::string_view(c.text)), c.em) << c.text;
        EXPECT_EQ(S::IsSurrogate(c.text), c.surrogate) << c.text;
    }
    // U+FF9F closes the half-width katakana range, so the next code point is already full-width.
    EXPECT_FALSE(S::IsEM(U'\uFF9F'));
    EXPECT_TRUE(S::IsEM(U'\uFFA0'));
}

// A cut never splits a character: a pair of UTF-16 units stays whole or goes.
TEST(StringExtensions, Utf16CutsEndOnACharacter)
{
    struct Case {
        char const* text;
        std::int32_t units;
        std::int32_t length;
        char const* first;
    };
    // The last text is written as two literals because 'b' is a hexadecimal digit and would
    // otherwise be read into the \x81 escape.
    Case const cases[] = {
        { "abc", 2, 3, "ab" },
        { "😀😀", 3, 4, "😀" }, // the second emoji would need units 3 and 4
        { "😀😀", 4, 4, "😀😀" },
        { "a😀", 1, 3, "a" },
        { "ブレ", 0, 2, "" },
        { "", 5, 0, "" },
        { "a\xe3\x81" "b", 2, 3, "a\xe3\x81" }, // a broken sequence is one character, kept whole
    };
    for (auto const& c : cases) {
        EXPECT_EQ(S::Utf16Length(c.text), c.length) << c.text;
        EXPECT_EQ(S::FirstUtf16Units(c.text, c.units), c.first) << c.text << " within " << c.units;
    }
}

// Unicode white space goes from both ends, a full-width space too; what
// lies between the first and last other character stays.
TEST(StringExtensions, TrimRemovesUnicodeWhiteSpaceAtBothEnds)
{
    struct Case {
        char const* text;
        char const* trimmed;
    };
    Case const cases[] = {
        { "", "" },
        { " \t\n ", "" },
        { "\u3000\u3000", "" },
        { "\u00a0\u2003x", "x" },
        { " ねこ ", "ねこ" },
        { "\u3000ね こ\u3000", "ね こ" },
        { "\u200bx", "\u200bx" }, // a zero-width space is no white space
        { "😀 ", "😀" },
    };
    for (auto const& c : cases)
        EXPECT_EQ(S::TrimWhiteSpace(c.text), c.trimmed) << c.text;
}

TEST(StringExtensions, IgnoresTheGlobalLocale)
{
    // Declared outside the block so that the result can be compared after the locale object is
    // gone.
    std::optional<std::vector<float>> floats;
    {
        Brenmar::ScopedTestLocale locale;
        floats = S::ToFloatArray("1.5,2.25", ',');
    }
    EXPECT_EQ(floats, (std::vector<float> { 1.5f, 2.25f }));
}

}

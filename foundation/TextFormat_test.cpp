/*
 * Checks the composite formatter through the public Format template by comparing whole output
 * strings, so argument wrapping, item parsing and number writing are exercised together. One table
 * covers the accepted forms. The other tests cover the inputs that must throw FormatError and the
 * independence from the process locale.
 */
#include "foundation/FormatError.h"
#include "foundation/ScopedTestLocale.h"
#include "foundation/TextFormat.h"

#include <gtest/gtest.h>

#include <clocale>
#include <locale>

namespace {

using Brenmar::Format;
using Brenmar::FormatError;

struct FormatCase {
    std::string got;
    char const* expected;
};

TEST(TextFormat, WritesTheGameFormats)
{
    // Every Format call runs while this array is built, so an unexpected throw ends the test
    // before any row is compared. The rounding rows depend on the stored binary value: 12.25 is an
    // exact tie and gives 12.3, while 2.675 is stored slightly below the tie and gives 2.67.
    // Hexadecimal uses the argument's own width, so a 32-bit -1 gives eight digits.
    FormatCase const cases[] = {
        { Format("{0}", 42), "42" },
        { Format("{0}/{1}", -7, std::string("x")), "-7/x" },
        { Format("{0} {1}", INT64_MIN, UINT64_MAX), "-9223372036854775808 18446744073709551615" },
        { Format("{1}{0}{1}", "a", "b"), "bab" },
        { Format("{0:#,0}", 1234567), "1,234,567" },
        { Format("{0:#,0}", 0), "0" },
        { Format("{0:#,0}", -1234), "-1,234" },
        { Format("{0:#,0}", INT64_MIN), "-9,223,372,036,854,775,808" },
        { Format("{0:#,0}", 1234.5), "1,235" },
        { Format("{0:D2}:{1:D2}", 5, 100), "05:100" },
        { Format("{0:D2}", -5), "-05" },
        { Format("{0:F1}%", 12.25f), "12.3%" },
        { Format("{0:F1}", 0.05), "0.1" },
        { Format("{0:F1}", 9.96), "10.0" },
        { Format("{0:F2}", 2.675), "2.67" },
        { Format("{0:F}", 1.0), "1.00" },
        { Format("{0:F1}", 3), "3.0" },
        { Format("{0,0:x2}", 10), "0a" },
        { Format("{0:x2}", 255u), "ff" },
        { Format("{0:X4}", 255), "00FF" },
        { Format("{0:x}", std::int32_t(-1)), "ffffffff" },
        { Format("[{0,5}]", 42), "[   42]" },
        { Format("[{0,-5}]", 42), "[42   ]" },
        { Format("{0}", 0.1f), "0.1" },
        { Format("{0}", 100000.0f), "100000" },
        { Format("{0}", 1234567.0f), "1234567" },
        { Format("{0}", 1e7f), "1E+07" },
        { Format("{0}", 0.00001f), "1E-05" },
        { Format("{0}", 0.0001f), "0.0001" },
        { Format("{0}", -2.5e-7f), "-2.5E-07" },
        { Format("{0}", 1e14), "100000000000000" },
        { Format("{0}", 1e15), "1E+15" },
        { Format("{0}", 0.0f), "0" },
        { Format("{0}", 1.0 / 3.0), "0.3333333333333333" },
        { Format("{0}", true), "True" },
        { Format("{{{0}}}", 1), "{1}" },
        { Format("<color={0}>{1}</color>", "red", "ブレン"), "<color=red>ブレン</color>" },
        { Format("{0:D2}", "text"), "text" },
    };
    for (auto const& c : cases)
        EXPECT_EQ(c.got, c.expected);
}

TEST(TextFormat, MissingArgumentsAndBrokenItemsAreFailures)
{
    // Indexes count from zero, so one argument makes index 1 already out of range.
    EXPECT_THROW(Format("{1}", 1), FormatError);
    EXPECT_THROW(Format("{0}"), FormatError);
    EXPECT_THROW(Format("{0", 1), FormatError);
    EXPECT_THROW(Format("0}", 1), FormatError);
    EXPECT_THROW(Format("{x}", 1), FormatError);
    EXPECT_THROW(Format("{0:Q}", 1), FormatError);
    // D takes integers only and refuses 1.5, whereas F accepts an integer, as the "3.0" row above
    // shows.
    EXPECT_THROW(Format("{0:D2}", 1.5), FormatError);
    EXPECT_THROW(Format("{0:Dx}", 1), FormatError);
}

TEST(TextFormat, IgnoresTheGlobalLocale)
{
    // Declared outside the block so that the comparisons run after the test locale object is gone.
    std::string grouped, fixed, shortest;
    {
        Brenmar::ScopedTestLocale locale;
        grouped = Format("{0:#,0}", 1234567);
        fixed = Format("{0:F1}", 1.25);
        shortest = Format("{0}", 0.5f);
    }
    EXPECT_EQ(grouped, "1,234,567");
    EXPECT_EQ(fixed, "1.3");
    EXPECT_EQ(shortest, "0.5");
}

}

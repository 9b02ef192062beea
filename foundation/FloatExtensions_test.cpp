/*
 * Covers the number helpers: countdown texts, rounding, grouped thousands and percentage chances.
 * The first groups compare fixed inputs with exact results. The chance test needs an engine for
 * its random numbers and seeds it, so a run can be repeated.
 */
#include "foundation/BRUtils.h"
#include "foundation/FloatExtensions.h"
#include "foundation/IntegerExtensions.h"
#include "foundation/ScopedTestLocale.h"

#include "platform/engine/Engine.h"

#include <gtest/gtest.h>

#include <limits>
#include <locale>

namespace {

using Brenmar::BRUtils;
using Brenmar::FloatExtensions;
using Brenmar::IntegerExtensions;

TEST(FloatExtensions, ToStringMMSS)
{
    // The cases sit around the carry: 59.2 and 119.5 round up into the next minute, 60 and 61 need
    // no rounding, and 6000 shows that minutes grow past two digits. Zero, negative values and NaN
    // share one text.
    struct Case {
        float value;
        char const* text;
    } const cases[] = {
        { 59.2f, "01:00" },
        { 0.1f, "00:01" },
        { 6000.0f, "100:00" },
        { -5.0f, "00:00" },
        { 0.0f, "00:00" },
        { 60.0f, "01:00" },
        { 119.5f, "02:00" },
        { 61.0f, "01:01" },
        { std::numeric_limits<float>::quiet_NaN(), "00:00" },
    };
    // The value is printed on failure, as the loop runs on through the remaining cases.
    for (auto const& c : cases)
        EXPECT_EQ(FloatExtensions::ToStringMMSS(c.value), c.text) << c.value;
}

TEST(FloatExtensions, GetRoundTakesHalvesAwayFromZero)
{
    // 2.5 and 1.125 are exact in binary, so these are true halves and not values just beside one.
    EXPECT_EQ(FloatExtensions::GetRound(2.5f, 0), 3.0f);
    EXPECT_EQ(FloatExtensions::GetRound(-2.5f, 0), -3.0f);
    EXPECT_EQ(FloatExtensions::GetRound(1.125f, 2), 1.13f);
    EXPECT_EQ(FloatExtensions::GetRound(1.234f, 1), 1.2f);
    // Floor goes down, not toward zero.
    EXPECT_EQ(FloatExtensions::GetFloor(-0.5f), -1.0f);
}

TEST(IntegerExtensions, ToNumStringGroupsThousands)
{
    EXPECT_EQ(IntegerExtensions::ToNumString(1234567), "1,234,567");
    EXPECT_EQ(IntegerExtensions::ToNumString(0), "0");
    EXPECT_EQ(IntegerExtensions::ToNumString(999), "999");
    EXPECT_EQ(IntegerExtensions::ToNumString(-1000), "-1,000");
    EXPECT_EQ(IntegerExtensions::ToNumString(std::int64_t(12345678901)), "12,345,678,901");
    // Three and six digits after a sign are where a comma could wrongly follow the minus.
    EXPECT_EQ(IntegerExtensions::ToNumString(-100), "-100");
    EXPECT_EQ(IntegerExtensions::ToNumString(-999999), "-999,999");
    // The smallest value has no positive counterpart in 64 bits, so grouping by plain negation
    // would overflow.
    EXPECT_EQ(IntegerExtensions::ToNumString(std::numeric_limits<std::int64_t>::min()), "-9,223,372,036,854,775,808");
    EXPECT_EQ(IntegerExtensions::ToNumString(std::numeric_limits<std::int64_t>::max()), "9,223,372,036,854,775,807");
}

TEST(IntegerExtensions, IgnoresTheGlobalLocale)
{
    // Declared outside the block so that the comparison happens after the test locale's scope has
    // ended.
    std::string text;
    {
        Brenmar::ScopedTestLocale locale;
        text = IntegerExtensions::ToNumString(1234567);
    }
    EXPECT_EQ(text, "1,234,567");
}

TEST(BRUtils, Percentages)
{
    EXPECT_EQ(BRUtils::ConvertIntToPercentageValue(25), 0.25f);
    EXPECT_EQ(BRUtils::ConvertIntToPercentageValue(-3), -0.03f);

    platform::engine::Engine engine;
    engine.GetRandom().Seed(7);
    // Repeated because a single draw could pass by luck; 0 and below must never hit, 100 and above
    // always.
    for (int i = 0; i < 200; ++i) {
        EXPECT_FALSE(BRUtils::isGetProbability(0));
        EXPECT_FALSE(BRUtils::isGetProbability(0.0f));
        EXPECT_FALSE(BRUtils::isGetProbability(-1));
        EXPECT_TRUE(BRUtils::isGetProbability(100));
        EXPECT_TRUE(BRUtils::isGetProbability(100.0f));
        EXPECT_TRUE(BRUtils::isGetProbability(150));
    }
    int hits = 0;
    for (int i = 0; i < 2000; ++i)
        hits += BRUtils::isGetProbability(50) ? 1 : 0;
    // 1000 hits are expected with a standard deviation of about 22, so a margin of 150 allows for
    // chance yet catches a skewed draw.
    EXPECT_GT(hits, 850);
    EXPECT_LT(hits, 1150);
}

}

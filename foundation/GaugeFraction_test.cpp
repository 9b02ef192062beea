/*
 * Checks Of and Rounded over one table of value and maximum pairs: halves going to the even
 * hundredth, clamping at both ends, and unusable maxima reading as empty.
 */
#include "foundation/GaugeFraction.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using Brenmar::GaugeFraction;

TEST(GaugeFraction, ValueOverMaxRoundedForTheGaugeAndEmptyWithoutAMaximum)
{
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    constexpr float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float value;
        float max;
        float rounded;
    };
    Case const cases[] = {
        { 5, 8, 0.62f }, // 0.625: the half goes to the even hundredth
        { 7, 8, 0.88f }, // 0.875
        { 2, 3, 0.67f },
        { 9, 7, 1.0f }, // over the top: full, not more
        { -4, 7, 0.0f },
        { 3, 0, 0.0f },
        { 3, -1, 0.0f },
        { nan, 8, 0.0f },
        { 3, nan, 0.0f },
        { 3, inf, 0.0f },
        { 0, 8, 0.0f },
        { 8, 8, 1.0f },
    };
    for (auto const& c : cases) {
        EXPECT_FLOAT_EQ(GaugeFraction::Rounded(c.value, c.max), c.rounded) << c.value << "/" << c.max;
        auto const raw = GaugeFraction::Of(c.value, c.max);
        // A NaN fraction would fail both comparisons, so these also catch a NaN input getting
        // through.
        EXPECT_GE(raw, 0.0f);
        EXPECT_LE(raw, 1.0f);
    }
    // Of keeps the third decimal that Rounded drops for the same 5 of 8.
    EXPECT_FLOAT_EQ(GaugeFraction::Of(5, 8), 0.625f);
}

}

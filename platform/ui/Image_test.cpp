/*
 * Sets fill amounts inside, at and beyond the ends of the range, with NaN and both infinities, and
 * checks what each reads back as.
 */
#include "platform/ui/Image.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(ImageFill, AmountIsHeldWithinWholeAndNothing)
{
    struct Case {
        float given;
        float read;
    };
    float const nan = std::numeric_limits<float>::quiet_NaN();
    float const inf = std::numeric_limits<float>::infinity();
    for (auto const c : { Case { 0.4f, 0.4f }, Case { 0.0f, 0.0f }, Case { 1.0f, 1.0f }, Case { -0.5f, 0.0f }, Case { 1.5f, 1.0f },
             Case { nan, 0.0f }, Case { inf, 1.0f }, Case { -inf, 0.0f } }) {
        // A new image for each case, so no amount carries over.
        platform::ui::Image image;
        image.SetFillAmount(c.given);
        EXPECT_EQ(image.FillAmount(), c.read) << c.given;
    }
}

}

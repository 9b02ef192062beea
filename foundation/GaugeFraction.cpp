#include "foundation/GaugeFraction.h"

#include <algorithm>
#include <cmath>

namespace Brenmar {

float GaugeFraction::Of(float value, float max)
{
    if (!std::isfinite(value) || !std::isfinite(max) || max <= 0.0f)
        return 0.0f;
    return std::clamp(value / max, 0.0f, 1.0f);
}

float GaugeFraction::Rounded(float value, float max)
{
    // Hundredths taken in double, where 0.625f * 100 is exactly 62.5; nearbyint
    // rounds halves to even under the default rounding mode.
    auto const hundredths = std::nearbyint(static_cast<double>(Of(value, max)) * 100.0);
    return static_cast<float>(hundredths / 100.0);
}

}

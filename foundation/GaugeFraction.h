#pragma once

namespace Brenmar {

// The one fraction behind every HP gauge: value / max in [0, 1]. A gauge
// without a usable maximum (0, negative, NaN or infinite) reads empty, so a
// broken boss record never looks unhurt.
class GaugeFraction {
public:
    static float Of(float value, float max);
    // The fraction as the gauges show it: two decimals, halves to even
    // (0.625 -> 0.62, 0.875 -> 0.88).
    static float Rounded(float value, float max);
};

}

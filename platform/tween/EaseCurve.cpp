/*
 * Computes eased progress from closed formulas in float, keeping no state between calls. Evaluate
 * settles both ends itself and passes only values strictly between 0 and 1 to Curve, which picks
 * the formula. Bounce and elastic are written once in their "out" form; the "in" form is its
 * mirror, 1 - f(1 - t), and the "in-out" form joins a half-size copy of each at t = 0.5.
 */
#include "platform/tween/EaseCurve.h"

#include <cmath>

namespace platform::tween {

namespace {

constexpr float Pi = 3.14159265358979f;
constexpr float HalfPi = Pi * 0.5f;
// Sets how far the back curves swing past their ends: with this value OutBack peaks at about 1.1,
// near t = 0.58.
constexpr float BackOvershoot = 1.70158f;

// Four parabolas of equal steepness that meet at height 1. In each later branch t is shifted to
// the middle of its arc, and the added constant is the arc's lowest point. For t = 0.5 the second
// branch gives 7.5625 * 0.04545² + 0.75, about 0.766.
float OutBounce(float t)
{
    if (t < 1.0f / 2.75f)
        return 7.5625f * t * t;
    if (t < 2.0f / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

float Elastic(float t)
{
    // Period 0.3 of the unit, amplitude 1.
    constexpr float period = 0.3f;
    // A quarter period puts the sine at -1 for t = 0, so the result starts at 0. At t = 1 the
    // swing has not quite died out and gives about 1.0005, which is why callers handle the ends
    // apart.
    constexpr float shift = period / 4.0f;
    return std::pow(2.0f, -10.0f * t) * std::sin((t - shift) * (2.0f * Pi) / period) + 1.0f;
}

float Curve(Ease ease, float t)
{
    switch (ease) {
    case Ease::Unset:
        return Curve(EaseCurve::Default, t);
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return 1.0f - std::cos(t * HalfPi);
    case Ease::OutSine:
        return std::sin(t * HalfPi);
    case Ease::InOutSine:
        return -0.5f * (std::cos(Pi * t) - 1.0f);
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return -t * (t - 2.0f);
    case Ease::InOutQuad:
        return t < 0.5f ? 2.0f * t * t : -1.0f + (4.0f - 2.0f * t) * t;
    case Ease::InCubic:
        return t * t * t;
    case Ease::OutCubic: {
        float const u = t - 1.0f;
        return u * u * u + 1.0f;
    }
    case Ease::InOutCubic: {
        if (t < 0.5f)
            return 4.0f * t * t * t;
        float const u = 2.0f * t - 2.0f;
        return 0.5f * u * u * u + 1.0f;
    }
    case Ease::InQuart:
        return t * t * t * t;
    case Ease::OutQuart: {
        float const u = t - 1.0f;
        return 1.0f - u * u * u * u;
    }
    case Ease::InOutQuart: {
        if (t < 0.5f)
            return 8.0f * t * t * t * t;
        float const u = t - 1.0f;
        return 1.0f - 8.0f * u * u * u * u;
    }
    case Ease::InQuint:
        return t * t * t * t * t;
    case Ease::OutQuint: {
        float const u = t - 1.0f;
        return u * u * u * u * u + 1.0f;
    }
    case Ease::InOutQuint: {
        if (t < 0.5f)
            return 16.0f * t * t * t * t * t;
        float const u = 2.0f * t - 2.0f;
        return 0.5f * u * u * u * u * u + 1.0f;
    }
    case Ease::InExpo:
        // The power alone would give 2^-10, about 0.001, at t = 0 and not 0.
        return t == 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f));
    case Ease::OutExpo:
        return t == 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
    case Ease::InOutExpo:
        if (t == 0.0f || t == 1.0f)
            return t;
        return t < 0.5f ? 0.5f * std::pow(2.0f, 20.0f * t - 10.0f) : 1.0f - 0.5f * std::pow(2.0f, -20.0f * t + 10.0f);
    case Ease::InCirc:
        return 1.0f - std::sqrt(1.0f - t * t);
    case Ease::OutCirc: {
        float const u = t - 1.0f;
        return std::sqrt(1.0f - u * u);
    }
    case Ease::InOutCirc: {
        if (t < 0.5f)
            return 0.5f * (1.0f - std::sqrt(1.0f - 4.0f * t * t));
        float const u = 2.0f * t - 2.0f;
        return 0.5f * (std::sqrt(1.0f - u * u) + 1.0f);
    }
    case Ease::InElastic:
        return t == 0.0f || t == 1.0f ? t : 1.0f - Elastic(1.0f - t);
    case Ease::OutElastic:
        return t == 0.0f || t == 1.0f ? t : Elastic(t);
    case Ease::InOutElastic:
        if (t == 0.0f || t == 1.0f)
            return t;
        return t < 0.5f ? 0.5f * (1.0f - Elastic(1.0f - 2.0f * t)) : 0.5f * Elastic(2.0f * t - 1.0f) + 0.5f;
    case Ease::InBack:
        return t * t * ((BackOvershoot + 1.0f) * t - BackOvershoot);
    case Ease::OutBack: {
        float const u = t - 1.0f;
        return u * u * ((BackOvershoot + 1.0f) * u + BackOvershoot) + 1.0f;
    }
    case Ease::InOutBack: {
        // Each half is scaled by 0.5, which would halve the overshoot too; the larger factor
        // brings it back to about a tenth.
        constexpr float s = BackOvershoot * 1.525f;
        if (t < 0.5f) {
            float const u = 2.0f * t;
            return 0.5f * (u * u * ((s + 1.0f) * u - s));
        }
        float const u = 2.0f * t - 2.0f;
        return 0.5f * (u * u * ((s + 1.0f) * u + s) + 2.0f);
    }
    case Ease::InBounce:
        return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce:
        return OutBounce(t);
    case Ease::InOutBounce:
        return t < 0.5f ? 0.5f * (1.0f - OutBounce(1.0f - 2.0f * t)) : 0.5f * OutBounce(2.0f * t - 1.0f) + 0.5f;
    }
    // Reached by numbers that match no enumerator, so bad data still eases with the default curve.
    return Curve(EaseCurve::Default, t);
}

}

float EaseCurve::Evaluate(Ease ease, float t)
{
    // Written as a negation so that NaN, which fails every comparison, also ends up at 0.
    if (!(t > 0.0f))
        return 0.0f;
    if (t >= 1.0f)
        return 1.0f;
    return Curve(ease, t);
}

bool EaseCurve::IsKnown(Ease ease)
{
    // The range test relies on Unset being the first enumerator and InOutBounce the last; a curve
    // added after it needs a new upper bound here.
    auto const value = static_cast<std::int32_t>(ease);
    return value >= static_cast<std::int32_t>(Ease::Unset) && value <= static_cast<std::int32_t>(Ease::InOutBounce);
}

}

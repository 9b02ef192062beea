/*
 * Works out how many screen pixels one canvas unit takes, in one of three modes: a fixed factor,
 * the screen size against a reference, or the screen's dpi. Setters keep the old value when a
 * number is refused. The factor is computed from the current screen on each call, which is how
 * Canvas notices a change.
 */
#include "platform/ui/CanvasScaler.h"

#include "platform/engine/Engine.h"
#include "platform/ui/UiMath.h"

#include <algorithm>
#include <cmath>

namespace platform::ui {

namespace {
constexpr std::string_view Who = "CanvasScaler";
}

void CanvasScaler::SetConstantScaleFactor(float factor)
{
    // The floor keeps the factor positive, as Canvas divides the screen size by it.
    if (AcceptFinite(factor, Who, "scale factor"))
        m_scaleFactor = std::max(0.01f, factor);
}

void CanvasScaler::SetReferenceResolution(engine::Vector2 resolution)
{
    if (AcceptFinite(resolution, Who, "reference resolution"))
        m_referenceResolution = resolution;
}

void CanvasScaler::SetMatchWidthOrHeight(float match)
{
    if (AcceptFinite(match, Who, "match"))
        m_matchWidthOrHeight = match;
}

void CanvasScaler::SetFallbackScreenDpi(float dpi)
{
    if (AcceptFinite(dpi, Who, "fallback dpi"))
        m_fallbackScreenDpi = dpi;
}

float CanvasScaler::ScaleFactor() const
{
    auto const& screen = GetEngine().Screen();
    switch (m_scaleMode) {
    case ScaleMode::ConstantPixelSize:
        return m_scaleFactor;
    case ScaleMode::ScaleWithScreenSize:
        return ScaleWithScreenSizeFactor({ static_cast<float>(screen.width), static_cast<float>(screen.height) },
            m_referenceResolution, m_matchMode, m_matchWidthOrHeight);
    case ScaleMode::ConstantPhysicalSize:
        return PhysicalSizeFactor(screen.dpi, m_fallbackScreenDpi, m_physicalUnit);
    }
    return 1.0f;
}

float CanvasScaler::ScaleWithScreenSizeFactor(engine::Vector2 size, engine::Vector2 reference, ScreenMatchMode mode, float match)
{
    float const rx = size.x / reference.x;
    float const ry = size.y / reference.y;
    switch (mode) {
    case ScreenMatchMode::MatchWidthOrHeight: {
        // The setter stores values outside 0..1 as given, so the clamp happens here.
        float const t = Clamp01(match);
        float const logWidth = std::log2(rx);
        float const logHeight = std::log2(ry);
        // Blending logarithms makes opposite ratios cancel: width ratio 2 and height ratio 0.5 at
        // match 0.5 give 2^0 = 1, where a plain average would give 1.25.
        return std::pow(2.0f, logWidth + (logHeight - logWidth) * t);
    }
    case ScreenMatchMode::Expand:
        // The smaller ratio leaves the canvas at least as large as the reference on both axes;
        // Shrink's larger one leaves it no larger.
        return std::min(rx, ry);
    case ScreenMatchMode::Shrink:
        return std::max(rx, ry);
    }
    return 0.0f;
}

float CanvasScaler::PhysicalSizeFactor(float screenDpi, float fallbackDpi, Unit unit)
{
    // A dpi of exactly 0 counts as unknown.
    float const dpi = screenDpi == 0.0f ? fallbackDpi : screenDpi;
    float perInch = 1.0f;
    switch (unit) {
    case Unit::Centimeters:
        perInch = 2.54f;
        break;
    case Unit::Millimeters:
        perInch = 25.4f;
        break;
    case Unit::Inches:
        perInch = 1.0f;
        break;
    case Unit::Points:
        perInch = 72.0f;
        break;
    case Unit::Picas:
        perInch = 6.0f;
        break;
    }
    // Pixels per unit: 254 dpi in millimeters is 254 / 25.4 = 10.
    return dpi / perInch;
}

}

/*
 * Turns the selected scale mode into one factor and writes it as the view's local scale. Enabling
 * looks up the view and applies the mode, and each frame runs Handle again, so changed settings
 * need no notification. Each mode ends in SetScaleFactor, which drops repeated and non-finite
 * factors.
 */
#include "foundation/SetViewScaler.h"

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Brenmar {

using platform::engine::Vector2;
using platform::ui::CanvasScaler;

void SetViewScaler::scaleFactor(float value)
{
    // std::max returns its first argument when the comparison is false, so a NaN also becomes
    // 0.01.
    m_ScaleFactor = std::max(0.01f, value);
}

void SetViewScaler::referenceResolution(Vector2 value)
{
    auto keepAwayFromZero = [](float component) {
        if (std::fabs(component) < 0.00001f)
            return component < 0.0f ? -0.00001f : 0.00001f;
        return component;
    };
    m_ReferenceResolution = { keepAwayFromZero(value.x), keepAwayFromZero(value.y) };
}

void SetViewScaler::defaultSpriteDPI(float value)
{
    m_DefaultSpriteDPI = std::max(1.0f, value);
}

void SetViewScaler::OnEnable()
{
    // Null when the object has no RectTransform; Handle then does nothing.
    m_View = dynamic_cast<platform::ui::RectTransform*>(&GetTransform());
    Handle();
}

void SetViewScaler::Handle()
{
    if (!m_View)
        return;
    switch (m_UiScaleMode) {
    case ScaleMode::ConstantPixelSize:
        HandleConstantPixelSize();
        break;
    case ScaleMode::ScaleWithScreenSize:
        HandleScaleWithScreenSize();
        break;
    case ScaleMode::ConstantPhysicalSize:
        HandleConstantPhysicalSize();
        break;
    }
}

void SetViewScaler::HandleConstantPixelSize()
{
    SetScaleFactor(m_ScaleFactor);
}

void SetViewScaler::HandleScaleWithScreenSize()
{
    auto const& screen = GetEngine().Screen();
    Vector2 size { static_cast<float>(screen.width), static_cast<float>(screen.height) };
    if (auto const* display = displayView.Get())
        size = display->RectSize();
    SetScaleFactor(CanvasScaler::ScaleWithScreenSizeFactor(size, m_ReferenceResolution, m_ScreenMatchMode, m_MatchWidthOrHeight));
}

void SetViewScaler::HandleConstantPhysicalSize()
{
    SetScaleFactor(CanvasScaler::PhysicalSizeFactor(GetEngine().Screen().dpi, m_FallbackScreenDPI, m_PhysicalUnit));
}

void SetViewScaler::SetScaleFactor(float f)
{
    // The stored factor starts at 1, so a first factor of 1 writes nothing. A NaN equals no number
    // and goes on to the finite test.
    if (f == m_PrevScaleFactor)
        return;
    if (!std::isfinite(f)) {
        // A zero-sized display view or reference gives no factor; keep the last one.
        platform::Log::Warning("SetViewScaler: scale factor is not a finite number; ignored");
        return;
    }
    if (auto* view = m_View.Get())
        view->SetLocalScale({ f, f, f });
    // A rejected factor returns before this, so the next one is still compared with the last
    // accepted value.
    m_PrevScaleFactor = f;
}

}

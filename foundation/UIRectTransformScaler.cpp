/*
 * Scales a rectangle to fit or fill its parent and aligns it there, optionally inside the screen's
 * safe area. The safe area is kept as margins, fractions of the screen size, in one object shared
 * by all scalers. At start the margins are refreshed from the screen before the layout uses them.
 * Later margin changes reach a rectangle only when Apply runs again.
 */
#include "foundation/UIRectTransformScaler.h"

#include "platform/core/Log.h"
#include "platform/engine/GameService.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

using platform::engine::Engine;
using platform::ui::RectTransform;

namespace {
UIRectTransformScaler::Margins* SharedMargins()
{
    return platform::engine::GameService<UIRectTransformScaler::Margins>();
}
}

void UIRectTransformScaler::SetNormalizedMargin(float left, float right, float top, float bottom)
{
    if (!std::isfinite(left) || !std::isfinite(right) || !std::isfinite(top) || !std::isfinite(bottom)) {
        platform::Log::Warning("UIRectTransformScaler: margins are not finite numbers; ignored");
        return;
    }
    // Without the shared object the margins are dropped silently, and NormalizedMargin then
    // reports the default ones.
    if (auto* margins = SharedMargins())
        *margins = { left, right, top, bottom };
}

void UIRectTransformScaler::SetNormalizedMargin()
{
    Engine* engine = platform::engine::GameEngine();
    if (!engine)
        return;
    auto const& screen = engine->Screen();
    if (screen.width <= 0 || screen.height <= 0) {
        platform::Log::Warning("UIRectTransformScaler: the screen has no size; margins left as they were");
        return;
    }
    float const w = static_cast<float>(screen.width);
    float const h = static_cast<float>(screen.height);
    float const xMax = screen.safeAreaX + screen.safeAreaWidth;
    float const yMax = screen.safeAreaY + screen.safeAreaHeight;
    // Safe area y counts from the bottom edge. With height 2000, safeAreaY 100 and safeAreaHeight
    // 1700, yMax is 1800, so top is 0.1 and bottom is 0.05.
    SetNormalizedMargin(screen.safeAreaX / w, (w - xMax) / w, (h - yMax) / h, screen.safeAreaY / h);
}

UIRectTransformScaler::Margins UIRectTransformScaler::NormalizedMargin()
{
    auto const* margins = SharedMargins();
    return margins ? *margins : Margins {};
}

void UIRectTransformScaler::OnStart()
{
    SetNormalizedMargin();
    Apply();
}

float UIRectTransformScaler::CalcScale(ScaleMode mode, float availableWidth, float availableHeight, float width, float height)
{
    // A zero size gives an infinite or NaN ratio. Apply tests only the chosen scale, because a
    // mode may pick the other, finite ratio.
    float const a = availableWidth / width;
    float const b = availableHeight / height;
    switch (mode) {
    case ScaleMode::Horizontal:
        return a;
    case ScaleMode::Vertical:
        return b;
    case ScaleMode::Expand:
        return std::min(a, b);
    case ScaleMode::FullScreen:
        return std::max(a, b);
    }
    return 1.0f;
}

void UIRectTransformScaler::Apply()
{
    // Looked up once and kept. If the transform is not a RectTransform, the pointer stays null and
    // Apply returns below.
    if (!_rectTransform)
        _rectTransform = dynamic_cast<RectTransform*>(&GetTransform());
    RectTransform* own = _rectTransform.Get();
    RectTransform const* parent = own ? own->ParentRect() : nullptr;
    if (!own || !parent)
        return;
    Margins const m = _useSafeArea ? NormalizedMargin() : Margins {};
    platform::engine::Vector2 const parentSize = parent->RectSize();
    float const pw = parentSize.x;
    float const ph = parentSize.y;
    // Anchors and pivot go to the centre because the offsets below are measured from the parent's
    // centre to this rectangle's centre.
    own->SetAnchorMin({ 0.5f, 0.5f });
    own->SetAnchorMax({ 0.5f, 0.5f });
    own->SetPivot({ 0.5f, 0.5f });
    platform::engine::Vector2 const size = own->SizeDelta();
    float const scale = CalcScale(_scaleMode, (1.0f - m.left - m.right) * pw, (1.0f - m.top - m.bottom) * ph, size.x, size.y);
    if (!std::isfinite(scale)) {
        platform::Log::Warning("UIRectTransformScaler: '" + Object().Name() + "' has no size to scale; left as it was");
        return;
    }
    GetTransform().SetLocalScale({ scale, scale, 1.0f });

    // Half the size as displayed, after scaling, since the edges are aligned and not the unscaled
    // rectangle.
    float const hw = size.x * scale / 2.0f;
    float const hh = size.y * scale / 2.0f;
    float y = 0.0f;
    switch (_verticalAnchor) {
    case VerticalAnchor::Bottom:
        // With ph 1000, a scaled height of 400 and a bottom margin of 0.1, y is 200 - 500 + 100 =
        // -200. The lower edge is then at -400, 100 above the parent's.
        y = hh - ph / 2.0f + m.bottom * ph;
        break;
    case VerticalAnchor::Top:
        y = ph / 2.0f - hh - m.top * ph;
        break;
    case VerticalAnchor::Center:
        // Centre of the space between the margins: bottom 0.1 and top 0 give 0.05 of the height, a
        // shift up by half the margin.
        y = ((m.bottom + 1.0f - m.top) / 2.0f - 0.5f) * ph;
        break;
    }
    float x = 0.0f;
    switch (_horizontalAnchor) {
    case HorizontalAnchor::Right:
        x = pw / 2.0f - hw - m.right * pw;
        break;
    case HorizontalAnchor::Left:
        x = hw - pw / 2.0f + m.left * pw;
        break;
    case HorizontalAnchor::Center:
        // Same midpoint rule as vertically: equal left and right margins cancel and give zero.
        x = ((m.left + 1.0f - m.right) / 2.0f - 0.5f) * pw;
        break;
    }
    own->SetAnchoredPosition({ x, y });
}

/*
 * Turns the screen's safe area from pixels into fractional anchors, so that the panel covers the
 * same share of its parent.
 */
#include "foundation/UISafeAreaBounds.h"

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiMath.h"

using platform::ui::RectTransform;

void UISafeAreaBounds::ApplyLayout()
{
    auto const& screen = GetEngine().Screen();
    ApplySafeArea({ screen.safeAreaX, screen.safeAreaY, screen.safeAreaWidth, screen.safeAreaHeight });
}

void UISafeAreaBounds::ApplySafeArea(platform::ui::Rect area)
{
    if (!panel)
        panel = dynamic_cast<RectTransform*>(&GetTransform());
    auto const& screen = GetEngine().Screen();
    bool const finite = platform::ui::IsFinite(area.Min()) && platform::ui::IsFinite(area.Size());
    // Checked before the divisions below, where a zero screen size would give infinite or NaN
    // anchors. Refused input leaves both the anchors and lastSafeArea unchanged.
    if (!panel || !finite || screen.width <= 0 || screen.height <= 0) {
        platform::Log::Warning("UISafeAreaBounds: no panel, no screen size or a broken safe area; left as it was");
        return;
    }
    lastSafeArea = area;
    float const w = static_cast<float>(screen.width);
    float const h = static_cast<float>(screen.height);
    // On a 1000 by 2000 screen, an area at (0, 100) sized 1000 by 1800 gives anchors (0, 0.05) and
    // (1, 0.95).
    panel->SetAnchorMin({ area.x / w, area.y / h });
    panel->SetAnchorMax({ (area.x + area.width) / w, (area.y + area.height) / h });
}

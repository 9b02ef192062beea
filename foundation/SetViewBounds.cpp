/*
 * Lays one rectangle over the canvas above it, with the position converted into the local space of
 * a separate display rectangle. The lookups fill their references on first use and return the
 * stored ones afterwards. The start and frame hooks both hand the canvas rectangle to
 * ApplyScreenArea, whose stored copy keeps later frames idle until that rectangle changes.
 */
#include "foundation/SetViewBounds.h"

#include "platform/engine/Engine.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

namespace Brenmar {

using platform::engine::Vector2;
using platform::ui::RectTransform;

RectTransform* SetViewBounds::View()
{
    // The cast gives null when the object's transform is not a RectTransform; the reference then
    // stays empty and the next call tries again.
    if (!view)
        view = dynamic_cast<RectTransform*>(&GetTransform());
    return view.Get();
}

platform::ui::Canvas* SetViewBounds::ParentCanvas()
{
    if (!parentCanvas)
        parentCanvas = FindInParents<platform::ui::Canvas>(&GetTransform());
    return parentCanvas.Get();
}

RectTransform* SetViewBounds::ParentCanvasRect()
{
    if (!parentCanvasRect) {
        if (auto* canvas = ParentCanvas())
            parentCanvasRect = dynamic_cast<RectTransform*>(&canvas->GetTransform());
    }
    return parentCanvasRect.Get();
}

Vector2 SetViewBounds::ScreenScale()
{
    if (!canvasScaler) {
        if (auto* canvas = ParentCanvas())
            canvasScaler = canvas->GetComponent<platform::ui::CanvasScaler>();
    }
    auto const* scaler = canvasScaler.Get();
    auto const& screen = GetEngine().Screen();
    // The size test also keeps the division below from dividing by zero.
    if (!scaler || screen.width <= 0 || screen.height <= 0)
        return { 1.0f, 1.0f };
    // A reference of 800 x 600 on a 1600 x 1200 screen gives (0.5, 0.5).
    Vector2 const reference = scaler->ReferenceResolution();
    return { reference.x / static_cast<float>(screen.width), reference.y / static_cast<float>(screen.height) };
}

void SetViewBounds::OnStart()
{
    if (auto* canvasRect = ParentCanvasRect(); canvasRect && displayView)
        ApplyScreenArea(*canvasRect);
}

void SetViewBounds::OnFrame()
{
    auto* canvasRect = ParentCanvasRect();
    if (canvasRect && displayView && !(canvasRect->GetRect() == lastScreenArea))
        ApplyScreenArea(*canvasRect);
}

void SetViewBounds::ApplyScreenArea(RectTransform& canvasRect)
{
    RectTransform* display = displayView.Get();
    RectTransform* target = View();
    if (!display || !target)
        return;
    lastScreenArea = canvasRect.GetRect();
    platform::ui::Camera const* camera = platform::ui::Camera::Main();
    Vector2 const screenPoint = platform::ui::RectTransformUtility::WorldToScreenPoint(camera, canvasRect.Position());
    auto const local = platform::ui::RectTransformUtility::ScreenPointToLocalPointInRectangle(*display, screenPoint, camera);
    // The conversion may yield no point; the position then stays as it was while the size still
    // follows the canvas.
    if (local)
        target->SetAnchoredPosition(*local);
    target->SetSizeDelta(lastScreenArea.Size());
}

}

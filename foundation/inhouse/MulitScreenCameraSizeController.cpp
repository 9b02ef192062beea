/*
 * Works out a camera's orthographic size, half the visible height in world units, from the
 * screen's pixels and the design size.
 */
#include "foundation/inhouse/MulitScreenCameraSizeController.h"

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Camera.h"

#include <cmath>

namespace Pellorin {

void MulitScreenCameraSizeController::UpdateCameraSize()
{
    auto* camera = GetComponent<platform::ui::Camera>();
    auto const& screen = GetEngine().Screen();
    // The negated comparisons also turn away NaN, which would pass a plain <= 0 test.
    if (!camera || screen.width <= 0 || screen.height <= 0 || !(developScreenWidth > 0.0f) || !(developScreenHegiht > 0.0f)
        || !(canvasPixelPerUnit > 0.0f)) {
        platform::Log::Warning("MulitScreenCameraSizeController: no camera, screen or design size on '" + Object().Name() + "'; size left as it was");
        return;
    }
    float const w = static_cast<float>(screen.width);
    float const h = static_cast<float>(screen.height);
    float size;
    // With the defaults, a 1080 x 2400 screen gives 1 < 1.25 and a size of 0.005 * 1080 * 2400 /
    // 1080 = 12; a 1080 x 1920 screen gives 9.6.
    if (w / developScreenWidth < h / developScreenHegiht)
        size = 0.5f / canvasPixelPerUnit * developScreenWidth * h / w;
    else
        size = 0.5f / canvasPixelPerUnit * developScreenHegiht;
    camera->SetOrthographicSize(size);
}

}

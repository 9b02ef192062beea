#pragma once

#include "foundation/inhouse/TouchDirectionFlags.h"
#include "foundation/inhouse/TouchInfo.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "platform/ui/Forward.h"

namespace Pellorin {

// The first touch of the current engine's touch screen, as the battle and
// the screens read it.
class TouchUtil {
public:
    // The offset added to a phase while the pointer is over a UI element.
    static constexpr int UITouchInfo = 10;

    // None without a touch; the phase, plus 10 over a UI element.
    static TouchInfo GetTouch();
    // The first touch has just ended (Ended or UIEnded).
    static bool IsTouchScreen();
    // The first touch's screen position (z 0), remembered as TouchPosition;
    // zero without a touch (TouchPosition then stays as it was).
    static platform::engine::Vector3 GetTouchPosition();
    // The last position GetTouchPosition read (zero at start).
    static platform::engine::Vector3 TouchPosition();
    // GetTouchPosition through the camera to the world (at the camera's
    // near distance 0); zero, with a log line, without a camera.
    static platform::engine::Vector3 GetTouchWorldPosition(platform::ui::Camera const* camera);

    // The swipe's direction: None when the points are closer than 0.00001,
    // otherwise the sector of the angle from start to end.
    static TouchDirectionFlags GetTouchDirection(platform::engine::Vector2 start, platform::engine::Vector2 end);
    // 3D points use x and y only.
    static TouchDirectionFlags GetTouchDirection(platform::engine::Vector3 start, platform::engine::Vector3 end);
    // The sector of an angle in degrees, counter-clockwise from +x, in
    // 0..360; each sector includes its upper bound: Right up to 22.5 and
    // above 337.5, RightUp to 67.5, Up to 112.5, … RightDown to 337.5.
    static TouchDirectionFlags DirectionOfAngle(float degrees);
};

}

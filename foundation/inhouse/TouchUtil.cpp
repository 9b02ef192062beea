/*
 * Reads the first touch of the current engine afresh on each call and turns it into a phase code
 * or a position, and separately sorts a swipe into one of eight 45-degree sectors. The one thing
 * kept between calls is the last touched position, which GetTouchPosition writes while there is a
 * touch. GetTouchWorldPosition goes through the same read and so updates it too. The direction
 * methods use their arguments alone and need no engine.
 */
#include "foundation/inhouse/TouchUtil.h"

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameService.h"
#include "platform/ui/Camera.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/TouchInput.h"

#include <cmath>
#include <optional>

namespace Pellorin {

using platform::engine::Engine;
using platform::engine::Vector2;
using platform::engine::Vector3;

namespace {
// The remembered position lives on the engine, so each fresh engine starts at zero.
struct TouchUtilState {
    Vector3 touchPosition;
};

TouchUtilState* State()
{
    return platform::engine::GameService<TouchUtilState>();
}

std::optional<platform::ui::Touch> FirstTouch()
{
    Engine* engine = platform::engine::GameEngine();
    if (!engine)
        return std::nullopt;
    return platform::engine::GameService<platform::ui::TouchInput>(*engine).FirstTouch(*engine);
}
}

TouchInfo TouchUtil::GetTouch()
{
    auto const touch = FirstTouch();
    if (!touch)
        return TouchInfo::None;
    int code = static_cast<int>(touch->phase);
    // The offset keeps the phase readable in the code: Ended over a UI element is 3 + 10 = 13,
    // which is UIEnded.
    if (auto* events = platform::ui::EventSystem::Current(); events && events->IsPointerOverGameObject())
        code += UITouchInfo;
    return static_cast<TouchInfo>(code);
}

bool TouchUtil::IsTouchScreen()
{
    TouchInfo const info = GetTouch();
    return info == TouchInfo::Ended || info == TouchInfo::UIEnded;
}

Vector3 TouchUtil::GetTouchPosition()
{
    auto const touch = FirstTouch();
    if (!touch)
        return {};
    Vector3 const position { touch->position.x, touch->position.y, 0.0f };
    if (auto* state = State())
        state->touchPosition = position;
    return position;
}

Vector3 TouchUtil::TouchPosition()
{
    auto const* state = State();
    return state ? state->touchPosition : Vector3 {};
}

Vector3 TouchUtil::GetTouchWorldPosition(platform::ui::Camera const* camera)
{
    // Checked before the touch is read, so a call without a camera leaves the remembered position
    // as it was.
    if (!camera) {
        platform::Log::Warning("TouchUtil: GetTouchWorldPosition without a camera");
        return {};
    }
    return camera->ScreenToWorldPoint(GetTouchPosition());
}

TouchDirectionFlags TouchUtil::GetTouchDirection(Vector2 start, Vector2 end)
{
    Vector2 const way = end - start;
    // Compares squared lengths, 1e-10 being 0.00001 squared. Without this test a swipe of no
    // length would get angle 0 from atan2 and pass for Right.
    if (way.SqrMagnitude() < 1e-10f)
        return TouchDirectionFlags::None;
    float degrees = std::atan2(way.y, way.x) * (180.0f / 3.14159265358979f);
    // atan2 answers in -180..180, while the sectors run from 0 to 360. A swipe to (0, -10) gives
    // -90, becomes 270 and lands in Down.
    if (degrees < 0.0f)
        degrees += 360.0f;
    return DirectionOfAngle(degrees);
}

TouchDirectionFlags TouchUtil::GetTouchDirection(Vector3 start, Vector3 end)
{
    return GetTouchDirection(Vector2 { start.x, start.y }, Vector2 { end.x, end.y });
}

TouchDirectionFlags TouchUtil::DirectionOfAngle(float degrees)
{
    // Right lies across the 0/360 seam and needs a test at both ends. The later tests check only
    // their upper bound and rely on the earlier ones having returned, so their order must stay
    // ascending.
    if (degrees <= 22.5f || degrees > 337.5f)
        return TouchDirectionFlags::Right;
    if (degrees <= 67.5f)
        return TouchDirectionFlags::RightUp;
    if (degrees <= 112.5f)
        return TouchDirectionFlags::Up;
    if (degrees <= 157.5f)
        return TouchDirectionFlags::LeftUp;
    if (degrees <= 202.5f)
        return TouchDirectionFlags::Left;
    if (degrees <= 247.5f)
        return TouchDirectionFlags::LeftDown;
    if (degrees <= 292.5f)
        return TouchDirectionFlags::Down;
    return TouchDirectionFlags::RightDown;
}

}

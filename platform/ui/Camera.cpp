/*
 * Converts points between world, viewport and screen space from the camera's transform, its
 * projection settings and the engine's screen size. World to screen and back both go through the
 * viewport, and z carries the depth along the forward axis, so a round trip needs that depth kept.
 * Transform and screen are read afresh for each conversion.
 */
#include "platform/ui/Camera.h"

#include "platform/engine/GameService.h"
#include "platform/ui/UiMath.h"

#include <cmath>

namespace platform::ui {

using engine::Vector2;
using engine::Vector3;

namespace {
constexpr float DegToRad = 3.14159265358979f / 180.0f;
constexpr std::string_view Who = "Camera";

engine::ScreenInfo const* Screen()
{
    engine::Engine* engine = engine::GameEngine();
    return engine ? &engine->Screen() : nullptr;
}
}

Camera* Camera::Main()
{
    engine::Engine* engine = engine::GameEngine();
    if (!engine)
        return nullptr;
    for (Camera* camera : engine->FindObjectsOfType<Camera>()) {
        if (camera->IsActiveAndEnabled() && camera->Object().Tag() == MainCameraTag)
            return camera;
    }
    return nullptr;
}

void Camera::SetOrthographicSize(float size)
{
    if (AcceptFinite(size, Who, "orthographic size"))
        m_orthographicSize = size;
}

void Camera::SetFieldOfView(float degrees)
{
    if (AcceptFinite(degrees, Who, "field of view"))
        m_fieldOfView = degrees;
}

void Camera::SetNearClipPlane(float distance)
{
    if (AcceptFinite(distance, Who, "near clip plane"))
        m_nearClipPlane = distance;
}

float Camera::PixelWidth() const
{
    auto const* screen = Screen();
    return screen ? static_cast<float>(screen->width) : 0.0f;
}

float Camera::PixelHeight() const
{
    auto const* screen = Screen();
    return screen ? static_cast<float>(screen->height) : 0.0f;
}

float Camera::Aspect() const
{
    if (m_aspect)
        return *m_aspect;
    float const height = PixelHeight();
    // A zero height, which is also what a missing engine yields, gives 1 instead of a division by
    // zero.
    return height > 0.0f ? PixelWidth() / height : 1.0f;
}

void Camera::SetAspect(float aspect)
{
    // Zero and negative ratios leave the old setting in place, since WorldToViewportPoint divides
    // by the aspect.
    if (AcceptFinite(aspect, Who, "aspect") && aspect > 0.0f)
        m_aspect = aspect;
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const
{
    // Translation is undone before rotation; ViewportToWorldPoint applies them in the opposite
    // order.
    Vector3 const local = GetTransform().Rotation().Inverse() * (world - GetTransform().Position());
    float const aspect = Aspect();
    if (m_orthographic) {
        // The size is half the visible height: size 5 shows 10 units, so local y = 5 lands at 5 /
        // 10 + 0.5 = 1, the top edge.
        float const height = 2.0f * m_orthographicSize;
        if (height == 0.0f)
            return { 0.5f, 0.5f, local.z };
        return { local.x / (height * aspect) + 0.5f, local.y / height + 0.5f, local.z };
    }
    float const tangent = std::tan(m_fieldOfView * DegToRad * 0.5f);
    // A point in the camera's own plane has no projection, so the centre at depth 0 stands in for
    // it.
    if (local.z == 0.0f || tangent == 0.0f)
        return { 0.5f, 0.5f, 0.0f };
    // At depth z, half the view is z * tangent high. A point behind the camera keeps its negative
    // z, and that sign mirrors its x and y.
    return { local.x / (local.z * tangent * aspect) * 0.5f + 0.5f, local.y / (local.z * tangent) * 0.5f + 0.5f, local.z };
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const
{
    float const aspect = Aspect();
    Vector3 local;
    if (m_orthographic) {
        float const height = 2.0f * m_orthographicSize;
        local = { (viewport.x - 0.5f) * height * aspect, (viewport.y - 0.5f) * height, viewport.z };
    } else {
        float const tangent = std::tan(m_fieldOfView * DegToRad * 0.5f);
        local = { (viewport.x - 0.5f) * 2.0f * viewport.z * tangent * aspect, (viewport.y - 0.5f) * 2.0f * viewport.z * tangent, viewport.z };
    }
    return GetTransform().Rotation() * local + GetTransform().Position();
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const
{
    return { viewport.x * PixelWidth(), viewport.y * PixelHeight(), viewport.z };
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const
{
    float const width = PixelWidth();
    float const height = PixelHeight();
    return { width > 0.0f ? screen.x / width : 0.0f, height > 0.0f ? screen.y / height : 0.0f, screen.z };
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const
{
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const
{
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ScreenPointToRay(Vector2 screen) const
{
    Vector3 const viewport = ScreenToViewportPoint({ screen.x, screen.y, 0.0f });
    Vector3 const nearPoint = ViewportToWorldPoint({ viewport.x, viewport.y, m_nearClipPlane });
    if (m_orthographic)
        return { nearPoint, GetTransform().Rotation() * Vector3::Forward() };
    // The same viewport point one unit deeper: the line through both gives the direction, which in
    // perspective differs across the screen.
    Vector3 const farPoint = ViewportToWorldPoint({ viewport.x, viewport.y, m_nearClipPlane + 1.0f });
    return { nearPoint, (farPoint - nearPoint).Normalized() };
}

}

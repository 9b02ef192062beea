/*
 * Treats a rectangle as a plane with a rotation, position and scale, so that screen points can be
 * matched to it. A screen point becomes a ray, the ray is cut with the plane, and the hit is taken
 * back to local units, where it can be tested against GetRect(). Calls that take a RectTransform
 * work out its Placement first, while a walk down a tree can pass on one it already has.
 */
#include "platform/ui/RectTransformUtility.h"

#include "platform/ui/Camera.h"
#include "platform/ui/RectTransform.h"

#include <cmath>

namespace platform::ui {

using engine::Vector2;
using engine::Vector3;


using Placement = RectTransformUtility::Placement;

Placement Placement::Of(engine::Transform const& transform)
{
    return { transform.Rotation(), transform.Position(), transform.LossyScale() };
}

// With an unrotated parent at (100, 50) and scale 2, a local position of (10, 0) lands at (120,
// 50).
Placement Placement::Child(engine::Transform const& child) const
{
    // The engine's own formulas, in the same order, so the results match its
    // Position(), Rotation() and LossyScale() exactly.
    // Most UI is unrotated; an identity rotation changes nothing, exactly.
    engine::Quaternion const local = child.LocalRotation();
    bool const unrotated = rotation == engine::Quaternion::Identity();
    Vector3 const scaled = Vector3::Scale(scale, child.LocalPosition());
    return { unrotated ? local : (local == engine::Quaternion::Identity() ? rotation : rotation * local),
        (unrotated ? scaled : rotation * scaled) + position, Vector3::Scale(scale, child.LocalScale()) };
}

namespace {
std::optional<Vector3> RayOnPlane(Placement const& at, Vector2 screen, Camera const* camera)
{
    // Without a camera the ray runs along z, so its x and y stay those of the screen point and the
    // start depth does not change where it hits.
    Ray ray = camera ? camera->ScreenPointToRay(screen) : Ray { { screen.x, screen.y, -1000.0f }, Vector3::Forward() };
    Vector3 const normal = at.rotation * Vector3::Forward();
    float const facing = Vector3::Dot(ray.direction, normal);
    // A ray almost parallel to the plane would be divided by nearly zero below.
    if (std::fabs(facing) < 1e-6f)
        return std::nullopt;
    float const distance = Vector3::Dot(at.position - ray.origin, normal) / facing;
    return ray.origin + ray.direction * distance;
}
}

std::optional<Vector3> RectTransformUtility::ScreenPointToWorldPointInRectangle(RectTransform const& rect, Vector2 screen, Camera const* camera)
{
    return RayOnPlane(Placement::Of(rect), screen, camera);
}

std::optional<Vector2> RectTransformUtility::ScreenPointToLocalPoint(Placement const& at, Vector2 screen, Camera const* camera)
{
    // Only x and y are returned, so z can be left at 0. At position (100, 50) with scale 2, screen
    // point (140, 70) gives (20, 10).
    if (!camera && at.rotation == engine::Quaternion::Identity()) {
        // An unrotated overlay element: straight in along +z.
        Vector3 const local = Vector3::InverseScale({ screen.x - at.position.x, screen.y - at.position.y, 0.0f }, at.scale);
        return Vector2 { local.x, local.y };
    }
    auto const world = RayOnPlane(at, screen, camera);
    if (!world)
        return std::nullopt;
    // Undoes the placement in reverse: position first, then rotation, then scale.
    Vector3 const local = Vector3::InverseScale(at.rotation.Inverse() * (*world - at.position), at.scale);
    return Vector2 { local.x, local.y };
}

std::optional<Vector2> RectTransformUtility::ScreenPointToLocalPointInRectangle(RectTransform const& rect, Vector2 screen, Camera const* camera)
{
    return ScreenPointToLocalPoint(Placement::Of(rect), screen, camera);
}

bool RectTransformUtility::RectangleContainsScreenPoint(RectTransform const& rect, Vector2 screen, Camera const* camera)
{
    auto const local = ScreenPointToLocalPointInRectangle(rect, screen, camera);
    // No hit on the plane counts as outside.
    return local && rect.GetRect().Contains(*local);
}

Vector2 RectTransformUtility::WorldToScreenPoint(Camera const* camera, Vector3 world)
{
    if (!camera)
        return { world.x, world.y };
    Vector3 const screen = camera->WorldToScreenPoint(world);
    return { screen.x, screen.y };
}

}

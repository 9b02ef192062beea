#include "platform/ui/RectTransformUtility.h"

#include "platform/ui/Camera.h"
#include "platform/ui/RectTransform.h"

#include <cmath>

namespace platform::ui {

using engine::Vector2;
using engine::Vector3;

std::optional<Vector3> RectTransformUtility::ScreenPointToWorldPointInRectangle(RectTransform const& rect, Vector2 screen, Camera const* camera)
{
    Ray ray = camera ? camera->ScreenPointToRay(screen) : Ray { { screen.x, screen.y, -1000.0f }, Vector3::Forward() };
    Vector3 const normal = rect.Rotation() * Vector3::Forward();
    float const facing = Vector3::Dot(ray.direction, normal);
    if (std::fabs(facing) < 1e-6f)
        return std::nullopt;
    float const distance = Vector3::Dot(rect.Position() - ray.origin, normal) / facing;
    return ray.origin + ray.direction * distance;
}

std::optional<Vector2> RectTransformUtility::ScreenPointToLocalPointInRectangle(RectTransform const& rect, Vector2 screen, Camera const* camera)
{
    auto const world = ScreenPointToWorldPointInRectangle(rect, screen, camera);
    if (!world)
        return std::nullopt;
    Vector3 const local = rect.InverseTransformPoint(*world);
    return Vector2 { local.x, local.y };
}

bool RectTransformUtility::RectangleContainsScreenPoint(RectTransform const& rect, Vector2 screen, Camera const* camera)
{
    auto const local = ScreenPointToLocalPointInRectangle(rect, screen, camera);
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

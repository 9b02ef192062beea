#pragma once

#include "platform/engine/Quaternion.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "platform/engine/Forward.h"
#include "platform/ui/Forward.h"

#include <optional>

namespace platform::ui {

// Conversions between screen points and rectangles. A null camera stands
// for an overlay canvas, where world units are screen pixels and touches go
// straight in along +z.
class RectTransformUtility {
public:
    // A transform's world rotation, position and scale, as the engine works
    // them out through the parents; walks down a tree can carry it from
    // parent to child instead of walking up again for every object.
    struct Placement {
        engine::Quaternion rotation;
        engine::Vector3 position;
        engine::Vector3 scale { engine::Vector3::One() };

        static Placement Of(engine::Transform const& transform);
        // The placement of a child with these local values.
        Placement Child(engine::Transform const& child) const;
    };
    static std::optional<engine::Vector2> ScreenPointToLocalPoint(Placement const& at, engine::Vector2 screen, Camera const* camera);

    // Where the ray through the screen point meets the rectangle's plane, in
    // world space; none when the ray runs along the plane.
    static std::optional<engine::Vector3> ScreenPointToWorldPointInRectangle(RectTransform const& rect, engine::Vector2 screen, Camera const* camera);
    // The same point in the rectangle's local units (pivot at the origin).
    static std::optional<engine::Vector2> ScreenPointToLocalPointInRectangle(RectTransform const& rect, engine::Vector2 screen, Camera const* camera);
    static bool RectangleContainsScreenPoint(RectTransform const& rect, engine::Vector2 screen, Camera const* camera);
    static engine::Vector2 WorldToScreenPoint(Camera const* camera, engine::Vector3 world);
};

}

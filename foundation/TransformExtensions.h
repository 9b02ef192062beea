#pragma once

#include "platform/engine/Forward.h"

#include <string_view>

namespace Brenmar {

// Setters of a transform's position, rotation and scale, one coordinate or
// all, and two walks over its children. The transform must exist: a missing
// one gives a log line and nothing else (FindChildRecursive gives null).
// Values that are not finite are refused with a log line.
class TransformExtensions {
public:
    static void SetPosition(platform::engine::Transform* self, float x, float y, float z);
    static void SetLocalPosition(platform::engine::Transform* self, float x, float y, float z);
    static void SetLocalScale(platform::engine::Transform* self, float x, float y, float z);
    static void SetPositionX(platform::engine::Transform* self, float x);
    static void SetPositionY(platform::engine::Transform* self, float y);
    static void SetPositionZ(platform::engine::Transform* self, float z);
    static void SetLocalPositionX(platform::engine::Transform* self, float x);
    static void SetLocalPositionY(platform::engine::Transform* self, float y);
    static void SetLocalPositionZ(platform::engine::Transform* self, float z);
    static void SetLocalScaleX(platform::engine::Transform* self, float x);
    static void SetLocalScaleY(platform::engine::Transform* self, float y);
    static void SetLocalScaleZ(platform::engine::Transform* self, float z);
    // x and y, keeping z.
    static void SetPositionVec2(platform::engine::Transform* self, platform::engine::Vector2 pos);
    static void SetLocalPositionVec2(platform::engine::Transform* self, platform::engine::Vector2 pos);
    // The raw quaternion components (no normalisation).
    static void SetLocalRotation(platform::engine::Transform* self, float x, float y, float z, float w);
    // x, y and z, keeping w.
    static void SetLocalRotation(platform::engine::Transform* self, float x, float y, float z);
    static void SetLocalRotationX(platform::engine::Transform* self, float x);
    static void SetLocalRotationY(platform::engine::Transform* self, float y);
    static void SetLocalRotationZ(platform::engine::Transform* self, float z);
    static void SetLocalRotationW(platform::engine::Transform* self, float w);

    // `isLocal`: local position zero, local rotation identity, local scale
    // one. Otherwise world position zero, world rotation identity, and the
    // local scale divided axis by axis by the world scale, so that the world
    // scale becomes one.
    static void Reset(platform::engine::Transform* self, bool isLocal);
    // The direct child named exactly `name` (only direct children, despite
    // the name, as the callers rely on), or null.
    static platform::engine::Transform* FindChildRecursive(platform::engine::Transform* self, std::string_view name);
    // Destroys, at the end of the frame, the object of every active
    // descendant; inactive children and what is below them stay.
    static void ReleaseAllChildren(platform::engine::Transform* self);
};

}

#pragma once

#include "platform/engine/Forward.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Vector3.h"

#include <string>

namespace Brenmar {

// Operations on a component's scene object and transform. A missing target
// (or a missing `obj`) does nothing and reads as false or the zero vector.
// Positions, scales and sizes that are not finite are refused with a log line.
class ComponentExtensions {
public:
    template<typename T>
    static bool HasComponent(platform::engine::Component const* self)
    {
        return self && self->Object().GetComponent<T>() != nullptr;
    }
    // On its object or any descendant, inactive ones included.
    template<typename T>
    static bool HasComponentInChildren(platform::engine::Component const* self)
    {
        return self && self->Object().GetComponentInChildren<T>(platform::engine::IncludeInactive::Yes) != nullptr;
    }
    static bool IsActiveSelf(platform::engine::Component const* self);
    // With `ifNeeded`, only an object that is inactive now is changed.
    static platform::engine::Component* UpdateActive(platform::engine::Component* self, bool active, bool ifNeeded = false);
    static platform::engine::Component* UpdateName(platform::engine::Component* self, std::string name);
    // Destroys its object after `delay` seconds (0: at the end of this frame).
    static void Release(platform::engine::Component* self, float delay = 0.0f);

    static platform::engine::Vector3 GetPosition(platform::engine::Component const* self);
    static platform::engine::Vector3 GetLocalPosition(platform::engine::Component const* self);
    static void UpdatePosition(platform::engine::Component* self, platform::engine::Vector3 pos);
    static void UpdateLocalPosition(platform::engine::Component* self, platform::engine::Vector3 pos);
    static void UpdatePositionX(platform::engine::Component* self, float value);
    static void UpdatePositionY(platform::engine::Component* self, float value);
    static void UpdatePositionZ(platform::engine::Component* self, float value);
    static void UpdateLocalPositionX(platform::engine::Component* self, float value);
    static void UpdateLocalPositionY(platform::engine::Component* self, float value);
    static void UpdateLocalPositionZ(platform::engine::Component* self, float value);
    static void UpdateLocalScale(platform::engine::Component* self, platform::engine::Vector3 scale);

    // The size of its rectangle transform; nothing on an object without one.
    static void UpdateSizeDelta(platform::engine::Component* self, float width, float height);
    static void UpdateSizeDeltaW(platform::engine::Component* self, float width);
    static void UpdateSizeDeltaH(platform::engine::Component* self, float height);

    // Makes the target's transform a child of `obj`'s.
    static void SetParentObject(platform::engine::Component* self, platform::engine::Component* obj, bool worldPositionStays);
    static void SetParentObject(platform::engine::Component* self, platform::engine::SceneObject* obj, bool worldPositionStays);
    // Makes `obj`'s transform a child of the target's.
    static void AddChildrenObject(platform::engine::Component* self, platform::engine::Component* obj, bool worldPositionStays);
    static void AddChildrenObject(platform::engine::Component* self, platform::engine::SceneObject* obj, bool worldPositionStays);
};

}

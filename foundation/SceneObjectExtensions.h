#pragma once

#include "platform/engine/GameService.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Vector3.h"

#include <string_view>

namespace Brenmar {

// Operations on a scene object. A missing target (or `obj`) does nothing
// and reads as false. Positions and scales that are not finite are refused
// with a log line.
class SceneObjectExtensions {
public:
    // `obj` becomes a child of the target, always keeping its world placement
    // (the flag has no effect, as the callers expect).
    static void AddChildrenObject(platform::engine::SceneObject* self, platform::engine::SceneObject* obj, bool worldPositionStays);
    // The target becomes a child of `obj`, keeping its world placement (the flag has no effect).
    static void SetParentObject(platform::engine::SceneObject* self, platform::engine::SceneObject* obj, bool worldPositionStays);
    static void Release(platform::engine::SceneObject* self, float delay = 0.0f);

    template<typename T>
    static bool HasComponent(platform::engine::SceneObject const* self)
    {
        return self && self->GetComponent<T>() != nullptr;
    }
    // On the object or any descendant, inactive ones included.
    template<typename T>
    static bool HasComponentInChildren(platform::engine::SceneObject const* self)
    {
        return self && self->GetComponentInChildren<T>(platform::engine::IncludeInactive::Yes) != nullptr;
    }

    static void UpdatePosition(platform::engine::SceneObject* self, platform::engine::Vector3 pos);
    static void UpdateLocalPosition(platform::engine::SceneObject* self, platform::engine::Vector3 pos);
    static void UpdateLocalScale(platform::engine::SceneObject* self, platform::engine::Vector3 scale);
    // For an object with a rectangle transform: size 0 × 0, local position
    // zero, local scale one; other objects are left as they are.
    static void ResetRectTransform(platform::engine::SceneObject* self);
    static void SetAnchoredPosition(platform::engine::SceneObject* self, float posX, float posY);

    // A copy of the template under `parent` (at the scene root when none),
    // keeping its template placement as world placement with
    // `worldPositionStays`, else as local placement under the parent; the
    // copy's component of type T, or null (the copy is then destroyed).
    template<typename T>
    static T* Instantiate(std::string_view templateName, platform::engine::SceneObject* parent, bool worldPositionStays)
    {
        auto* engine = platform::engine::GameEngine();
        if (!engine)
            return nullptr;
        if (!parent || !worldPositionStays)
            return engine->Instantiate<T>(templateName, parent);
        T* made = engine->Instantiate<T>(templateName, nullptr);
        if (made) {
            platform::engine::SceneObject* root = &made->Object();
            while (root->Parent())
                root = root->Parent();
            root->SetParent(parent, platform::engine::KeepWorld::Yes);
        }
        return made;
    }
};

}

#pragma once

#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"

#include <string_view>

namespace Brenmar {

// The generic look-ups the layout components carry: the component of kind T
// on the transform's object or its nearest ancestor that has one; with a
// tag, only objects whose tag contains that text count. None for none.
class ParentLookup {
public:
    template<typename T>
    static T* FindInParents(platform::engine::Transform const* transform)
    {
        return transform ? transform->Object().template GetComponentInParent<T>() : nullptr;
    }
    template<typename T>
    static T* FindInParentsWithTag(platform::engine::Transform const* transform, std::string_view tag)
    {
        return transform ? transform->Object().template GetComponentInParent<T>(tag) : nullptr;
    }
};

}

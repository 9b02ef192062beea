#pragma once

#include <string_view>
#include <typeindex>

namespace platform::engine {
class SceneObject;
}

namespace Brenmar::Data {

// The object templates assigned to the store in the editor. The engine's
// implementation finds a template by name that carries a component of the
// given type and instantiates it; tests register a fake.
class TemplateSource {
public:
    virtual ~TemplateSource() = default;
    // The component of `type` on the first template named `name` that carries one; null when none.
    virtual void* FindComponent(std::string_view name, std::type_index type) = 0;
    // A new copy of that template under `parent`; its component of `type`, or null when none matches.
    virtual void* Instantiate(std::string_view name, std::type_index type, platform::engine::SceneObject* parent, bool worldPositionStays) = 0;
};

}

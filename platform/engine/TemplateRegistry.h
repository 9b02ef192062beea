#pragma once

#include "platform/engine/Forward.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace platform::engine {

// Builds a fresh object tree under `parent` (null: at the root of the target
// scene) and returns its root. Stands in for object templates assigned in
// the editor: instantiating one builds a new copy.
using TemplateBuilder = std::function<SceneObject*(Engine&, SceneObject* parent)>;

class TemplateRegistry {
public:
    void Register(std::string name, TemplateBuilder builder);
    bool IsRegistered(std::string_view name) const;
    // The builder, or null when none is registered under that name.
    TemplateBuilder const* Find(std::string_view name) const;

private:
    std::map<std::string, TemplateBuilder, std::less<>> m_builders;
};

}

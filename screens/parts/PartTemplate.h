#pragma once

#include "platform/engine/Forward.h"

#include <string_view>

namespace Brenmar::Menu {

// A copy of one of the package's part templates ("Menu/Icons/CardUnitIcon"),
// under `parent`; null with a log line when the package lacks it or it
// cannot be built. The caller binds its objects by name path
// (platform::assets::TemplateBinding).
class PartTemplate {
public:
    static platform::engine::SceneObject* Instantiate(platform::engine::Engine& engine, std::string_view path, platform::engine::SceneObject* parent);
};

}

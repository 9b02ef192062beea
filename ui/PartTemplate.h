#pragma once

#include "platform/assets/ObjectTemplate.h"
#include "platform/engine/Forward.h"

#include <boost/json/object.hpp>

#include <memory>
#include <string_view>

namespace Brenmar::Menu {

// The package's templates of screens, dialogs and their parts
// ("Menu/TitleMenu", "Menu/Icons/CardUnitIcon"), with the foundation's and
// the framework's component readers registered. A missing or broken template
// is null with a log line naming the path; the caller binds the copy's
// objects by name path (platform::assets::TemplateBinding), with the paths
// as named constants beside the template's name.
class PartTemplate {
public:
    static std::shared_ptr<platform::assets::ObjectTemplate const> Find(platform::engine::Engine& engine, std::string_view path);
    // A copy under `parent`, or null.
    static platform::engine::SceneObject* Instantiate(platform::engine::Engine& engine, std::string_view path, platform::engine::SceneObject* parent);
    // A screen's settings kept beside its tree (the `key` block of the
    // template's root): values such as intervals, never a bind path; empty
    // when absent.
    static boost::json::object const& Settings(platform::assets::ObjectTemplate const& description, std::string_view key);
};

}

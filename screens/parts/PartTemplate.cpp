/*
 * Loads a part template by path and copies it under a parent, turning any failed lookup into a
 * logged null.
 */
#include "screens/parts/PartTemplate.h"

#include "platform/assets/LocalStore.h"
#include "platform/assets/ObjectTemplate.h"
#include "platform/core/Log.h"

#include <string>

namespace Brenmar::Menu {

platform::engine::SceneObject* PartTemplate::Instantiate(platform::engine::Engine& engine, std::string_view path, platform::engine::SceneObject* parent)
{
    auto asset = platform::assets::LocalStore::Of(engine).Load(path);
    // An asset of another type ends in the same error as a missing one.
    auto description = asset ? asset->As<platform::assets::ObjectTemplate>() : nullptr;
    if (!description) {
        platform::Log::Error("PartTemplate: the package has no template '" + std::string(path) + "'");
        return nullptr;
    }
    return description->Instantiate(engine, parent);
}

}

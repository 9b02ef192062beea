/*
 * Loads templates from the local store, copies them into a scene and reads settings from their
 * root. Instantiate goes through Find, which registers both sets of component readers before a
 * copy can be built.
 */
#include "ui/PartTemplate.h"

#include "foundation/TemplateComponents.h"
#include "platform/assets/LocalStore.h"
#include "platform/core/Log.h"
#include "platform/engine/GameService.h"
#include "ui/MenuTemplateComponents.h"

#include <string>

namespace Brenmar::Menu {

std::shared_ptr<platform::assets::ObjectTemplate const> PartTemplate::Find(platform::engine::Engine& engine, std::string_view path)
{
    TemplateComponents::Register(engine);
    MenuTemplateComponents::Register(engine);
    auto asset = platform::engine::GameService<platform::assets::LocalStore>(engine).Load(path);
    // A failed load and an asset that is not an ObjectTemplate end in the same null and the same
    // log line.
    auto description = asset ? asset->As<platform::assets::ObjectTemplate>() : nullptr;
    if (!description)
        platform::Log::Error("PartTemplate: the package has no template '" + std::string(path) + "'");
    return description;
}

platform::engine::SceneObject* PartTemplate::Instantiate(platform::engine::Engine& engine, std::string_view path, platform::engine::SceneObject* parent)
{
    auto description = Find(engine, path);
    return description ? description->Instantiate(engine, parent) : nullptr;
}

boost::json::object const& PartTemplate::Settings(platform::assets::ObjectTemplate const& description, std::string_view key)
{
    // Static, so that a reference to it stays valid after the return. A block that is found
    // belongs to the description, which the caller must keep alive while using it.
    static boost::json::object const none;
    auto const* block = description.Root().if_contains(key);
    return block && block->is_object() ? block->as_object() : none;
}

}

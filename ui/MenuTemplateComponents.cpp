/*
 * Adds readers for three components to the engine's shared ComponentReaders, each of which only
 * attaches its component and ignores the JSON it is given.
 */
#include "ui/MenuTemplateComponents.h"

#include "platform/assets/ComponentReaders.h"
#include "platform/engine/GameService.h"
#include "platform/engine/SceneObject.h"
#include "ui/DialogBg.h"
#include "ui/DialogCanvas.h"
#include "ui/MenuCanvas.h"

namespace Brenmar::Menu {

namespace {

// These carry no fields: the framework finds them on the objects it binds.
template<typename T>
platform::assets::ComponentReaders::Reader Plain()
{
    return [](platform::engine::SceneObject& object, boost::json::object const&, platform::assets::TemplateContext&) {
        object.AddComponent<T>();
    };
}

}

void MenuTemplateComponents::Register(platform::engine::Engine& engine)
{
    auto& readers = platform::engine::GameService<platform::assets::ComponentReaders>(engine);
    // MenuCanvas stands for the whole set: it is registered first and together with the others, so
    // finding it means an earlier call has already run.
    if (readers.Find("MenuCanvas"))
        return;
    readers.Register("MenuCanvas", Plain<MenuCanvas>());
    readers.Register("DialogCanvas", Plain<DialogCanvas>());
    readers.Register("DialogBg", Plain<DialogBg>());
}

}

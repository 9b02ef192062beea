#include "ui/MenuHeaderFooter.h"

#include "platform/engine/Engine.h"

namespace Brenmar::Menu {

MenuHeaderFooter* MenuHeaderFooter::Current()
{
    auto* engine = platform::engine::Engine::Current();
    return engine ? engine->Services().Get<MenuHeaderFooter>() : nullptr;
}

}

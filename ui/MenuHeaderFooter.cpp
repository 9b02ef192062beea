/*
 * Looks the registered implementation up on every call and caches nothing.
 */
#include "ui/MenuHeaderFooter.h"

#include "platform/engine/GameService.h"

namespace Brenmar::Menu {

MenuHeaderFooter* MenuHeaderFooter::Current()
{
    return platform::engine::InstalledService<MenuHeaderFooter>();
}

}

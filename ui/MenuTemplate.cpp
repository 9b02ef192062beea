/*
 * Starts this screen through MenuBase with its own MenuInfo, and registers a scene that builds the
 * layout into a Parts value nothing else reads.
 */
#include "ui/MenuTemplate.h"

#include "ui/MenuLayout.h"

namespace Brenmar::Menu {

void MenuTemplate::StartMenu(MenuTransition transition, LoadedCallback onLoaded)
{
    MenuBase::StartMenu(MenuInfo(), transition, std::move(onLoaded));
}

platform::engine::Routine MenuTemplate::OnPrepare()
{
    // The co_return makes this body a coroutine, one that finishes without waiting.
    co_return;
}

void MenuTemplate::RegisterScene(platform::engine::Engine& engine)
{
    engine.RegisterScene(ClassName, [](platform::engine::Engine& e, platform::engine::Scene&) {
        MenuLayout::Parts parts;
        MenuLayout::Build<MenuTemplate>(e, parts);
    });
}

}

/*
 * Runs the farm menu, whose rest button covers the screen and then uncovers it. RegisterScene
 * builds the menu and binds the button; m_isResting ignores further taps until the uncovering
 * ends.
 */
#include "screens/parts/FarmMenu.h"

#include "platform/assets/TemplateBinding.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Ref.h"
#include "ui/MenuController.h"
#include "ui/MenuLayout.h"
#include "ui/PartTemplate.h"

namespace Brenmar::Menu {

void FarmMenu::StartMenu(MenuTransition transition, LoadedCallback onLoaded)
{
    MenuBase::StartMenu(MenuInfo(), transition, std::move(onLoaded));
}

void FarmMenu::OnRestButtonTapped()
{
    if (m_isResting)
        return;
    m_isResting = true;
    platform::engine::Ref<FarmMenu> self(this);
    // The two fades are chained: the uncovering starts when the cover is complete. It runs even if
    // the menu has gone by then, so the screen doesn't stay covered; just the flag reset needs the
    // menu.
    MenuController::FadeIn(std::nullopt, RestCoverSeconds, [self] {
        MenuController::FadeOut(std::nullopt, RestUncoverSeconds, [self] {
            if (auto* menu = self.Get())
                menu->m_isResting = false;
        });
    });
}

// Uncovers only, and leaves m_isResting as it is.
void FarmMenu::Rest() { MenuController::FadeOut(std::nullopt, RestUncoverSeconds); }

void FarmMenu::RegisterScene(platform::engine::Engine& engine)
{
    engine.RegisterScene(ClassName, [](platform::engine::Engine& e, platform::engine::Scene&) {
        MenuLayout::Parts parts;
        auto& menu = MenuLayout::Build<FarmMenu>(e, parts);
        auto* root = PartTemplate::Instantiate(e, TemplatePath, parts.contents);
        if (!root)
            return;
        auto* self = &menu;
        platform::assets::TemplateBinding::OnClick(root, Bind::ButtonRest, [self] { self->OnRestButtonTapped(); });
    });
}

}

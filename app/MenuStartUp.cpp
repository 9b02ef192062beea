/*
 * Reports whether a menu controller exists and opens the title screen without a transition.
 */
#include "app/MenuStartUp.h"

#include "screens/title/TitleMenu.h"
#include "ui/MenuController.h"

namespace app {

bool MenuStartUp::IsMenuControllerValid() const
{
    return Brenmar::Menu::MenuController::Instance() != nullptr;
}

void MenuStartUp::StartTitleMenu()
{
    Brenmar::Menu::TitleMenu::StartMenu(Brenmar::Menu::MenuTransition::None);
}

}

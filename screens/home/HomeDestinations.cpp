#include "screens/home/HomeDestinations.h"

#include "screens/home/HomeMenu.h"
#include "screens/other/EditFavoriteIconDialog.h"
#include "screens/other/OtherMenu.h"

namespace Brenmar::Menu {

void HomeDestinations::OpenHomeMenu(MenuTransition transition, LoadedCallback onLoaded)
{
    HomeMenu::StartMenu(transition, std::move(onLoaded));
}

void HomeDestinations::OnEnablePreBattleSceneFlag(MenuBase& menu)
{
    if (auto* home = dynamic_cast<HomeMenu*>(&menu))
        home->OnEnablePreBattleSceneFlag();
}

void HomeDestinations::OpenOtherMenu() { OtherMenu::StartMenu(); }

// The header's chooser: nothing waits for its closing work.
void HomeDestinations::OpenEditFavoriteIconDialog() { EditFavoriteIconDialog::Open(); }

}

#include "screens/home/HomeDestinations.h"

#include "screens/home/HomeMenu.h"
#include "screens/ranking/RankingMenu.h"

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

// The ranking family's entries.
void HomeDestinations::OpenRankingMenu() { RankingMenu::StartMenu(); }

}

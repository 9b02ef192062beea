#include "screens/home/HomeScreens.h"

#include "platform/engine/Engine.h"
#include "screens/home/BonusUpDialog.h"
#include "screens/home/CostumeDialog.h"
#include "screens/home/HomeMenu.h"
#include "screens/parts/MenuDestinations.h"

namespace Brenmar::Menu {

namespace {

class HomeDestinations : public MenuDestinations {
public:
    void OpenHomeMenu(MenuTransition transition, LoadedCallback onLoaded) override { HomeMenu::StartMenu(transition, std::move(onLoaded)); }
    void OnEnablePreBattleSceneFlag(MenuBase& menu) override
    {
        if (auto* home = dynamic_cast<HomeMenu*>(&menu))
            home->OnEnablePreBattleSceneFlag();
    }
};

}

void HomeScreens::Register(platform::engine::Engine& engine)
{
    HomeMenu::RegisterScene(engine);
    CostumeDialog::RegisterScene(engine);
    BonusUpDialog::RegisterScene(engine);
    engine.Services().Emplace<MenuDestinations, HomeDestinations>();
}

}

#include "screens/home/HomeScreens.h"

#include "platform/engine/Engine.h"
#include "screens/home/BonusUpDialog.h"
#include "screens/home/CostumeDialog.h"
#include "screens/home/HomeMenu.h"
#include "screens/home/HomeView.h"
#include "screens/parts/MenuDestinations.h"
#include "screens/parts/ScreenViews.h"
#include "screens/quest/QuestPanelView.h"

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
    // The home screen carries the quest selection panel.
    ScreenViews::Register(engine, "home", HomeView::Describe);
    ScreenViews::Register(engine, "quest", QuestPanelView::Describe);
    engine.Services().Emplace<MenuDestinations, HomeDestinations>();
}

}

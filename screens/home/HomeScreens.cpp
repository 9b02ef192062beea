/*
 * Makes the home family available to the engine in one call: it registers the scenes of the home
 * screen and its dialogs, then the functions that describe home and the quest panel in text, and
 * last the service that holds home's menu destinations.
 */
#include "screens/home/HomeScreens.h"

#include "platform/engine/Engine.h"
#include "screens/home/BonusUpDialog.h"
#include "screens/home/CostumeDialog.h"
#include "screens/home/HomeDestinations.h"
#include "screens/home/HomeMenu.h"
#include "screens/home/HomeView.h"
#include "screens/parts/MenuDestinations.h"
#include "screens/parts/ScreenViews.h"
#include "screens/quest/QuestInfoDialog.h"
#include "screens/quest/QuestPanelView.h"
#include "screens/quest/QuestSkipDialog.h"
#include "screens/quest/RecoveryStaminaDialog.h"

namespace Brenmar::Menu {

void HomeScreens::Register(platform::engine::Engine& engine)
{
    HomeMenu::RegisterScene(engine);
    CostumeDialog::RegisterScene(engine);
    BonusUpDialog::RegisterScene(engine);
    QuestSkipDialog::RegisterScene(engine);
    RecoveryStaminaDialog::RegisterScene(engine);
    QuestInfoDialog::RegisterScene(engine);
    // The home screen carries the quest selection panel.
    ScreenViews::Register(engine, "home", HomeView::Describe);
    ScreenViews::Register(engine, "quest", QuestPanelView::Describe);
    // Stored under the MenuDestinations type, so callers can ask for that without knowing
    // HomeDestinations.
    engine.Services().Emplace<MenuDestinations, HomeDestinations>();
}

}

/*
 * Registers the ranking screen's scene and adds its describing function to the screen views under
 * the name "ranking".
 */
#include "screens/ranking/RankingScreens.h"

#include "screens/parts/ScreenViews.h"
#include "screens/ranking/RankingMenu.h"
#include "screens/ranking/RankingView.h"

namespace Brenmar::Menu {

void RankingScreens::Register(platform::engine::Engine& engine)
{
    RankingMenu::RegisterScene(engine);
    ScreenViews::Register(engine, "ranking", RankingView::Describe);
}

}

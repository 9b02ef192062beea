/*
 * Makes three registrations on one engine: the menu's scene, the row's view template and, under
 * the key "missions", the text description.
 */
#include "screens/missions/MissionScreens.h"

#include "screens/missions/MissionMenu.h"
#include "screens/missions/MissionPanel.h"
#include "screens/missions/MissionsView.h"
#include "screens/parts/ScreenViews.h"

namespace Brenmar::Menu {

void MissionScreens::Register(platform::engine::Engine& engine)
{
    MissionMenu::RegisterScene(engine);
    MissionPanel::RegisterTemplate(engine);
    ScreenViews::Register(engine, "missions", MissionsView::Describe);
}

}

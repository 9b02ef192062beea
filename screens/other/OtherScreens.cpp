/*
 * Registers four scenes with the engine and adds the description lines under the name "other". It
 * has to run before a tap in OtherMenu can open the item list or the option dialog registered
 * here.
 */
#include "screens/other/OtherScreens.h"

#include "platform/engine/Engine.h"
#include "screens/other/EditFavoriteIconDialog.h"
#include "screens/other/ItemListMenu.h"
#include "screens/other/OptionDialog.h"
#include "screens/other/OtherMenu.h"
#include "screens/other/OtherView.h"
#include "screens/parts/ScreenViews.h"

namespace Brenmar::Menu {

void OtherScreens::Register(platform::engine::Engine& engine)
{
    OtherMenu::RegisterScene(engine);
    ItemListMenu::RegisterScene(engine);
    OptionDialog::RegisterScene(engine);
    EditFavoriteIconDialog::RegisterScene(engine);
    ScreenViews::Register(engine, "other", OtherView::Describe);
}

}

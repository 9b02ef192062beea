/*
 * Registers the scenes of the collection, the two detail screens and the farm menu on the engine,
 * then adds the view's describing function under "picturebook" so these screens can be reported as
 * text.
 */
#include "screens/picturebook/PictureBookScreens.h"

#include "screens/parts/FarmMenu.h"
#include "screens/parts/ScreenViews.h"
#include "screens/picturebook/EnemyInfoMenu.h"
#include "screens/picturebook/PictureBookMenu.h"
#include "screens/picturebook/PictureBookView.h"
#include "screens/picturebook/UnitInfoMenu.h"

namespace Brenmar::Menu {

void PictureBookScreens::Register(platform::engine::Engine& engine)
{
    PictureBookMenu::RegisterScene(engine);
    UnitInfoMenu::RegisterScene(engine);
    EnemyInfoMenu::RegisterScene(engine);
    FarmMenu::RegisterScene(engine);
    ScreenViews::Register(engine, "picturebook", PictureBookView::Describe);
}

}

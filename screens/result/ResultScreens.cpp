/*
 * Registers the scenes of the four result dialogs with the engine, then hands ResultView::Describe
 * to ScreenViews under the name "result", so that the dialogs can be opened and described.
 */
#include "screens/result/ResultScreens.h"

#include "screens/parts/ScreenViews.h"
#include "screens/result/BattleOptionDialog.h"
#include "screens/result/BattleRaidResultDialog.h"
#include "screens/result/BattleResultDialog.h"
#include "screens/result/BattleScoreResultDialog.h"
#include "screens/result/ResultView.h"

namespace Brenmar::Menu {

void ResultScreens::Register(platform::engine::Engine& engine)
{
    BattleResultDialog::RegisterScene(engine);
    BattleScoreResultDialog::RegisterScene(engine);
    BattleOptionDialog::RegisterScene(engine);
    BattleRaidResultDialog::RegisterScene(engine);
    ScreenViews::Register(engine, "result", ResultView::Describe);
}

}

/*
 * Registers the editing screens with the engine in one call: screens and dialogs as scenes, list
 * entries and panels as templates, and last the text view of the hero's slots.
 */
#include "screens/edit/EditScreens.h"

#include "platform/engine/Engine.h"
#include "screens/edit/EditPartyMenu.h"
#include "screens/edit/EditView.h"
#include "screens/edit/EnhanceInfoDialog.h"
#include "screens/edit/EditWardaneController.h"
#include "screens/edit/EditEquipMenu.h"
#include "screens/edit/EditSkillMenu.h"
#include "screens/edit/EditWardaneMenu.h"
#include "screens/edit/EnhanceEquipIcon.h"
#include "screens/edit/EnhanceResultDialog.h"
#include "screens/edit/EnhanceSkillIcon.h"
#include "screens/edit/EnhanceUnitIcon.h"
#include "screens/edit/StatusInfoDialog.h"
#include "screens/edit/EnhanceConfirmDialog.h"
#include "screens/edit/EnhanceStatusIcon.h"
#include "screens/edit/EnhanceLevelCapDialog.h"
#include "screens/edit/RankUpMissionPanel.h"
#include "screens/parts/ScreenViews.h"

namespace Brenmar::Menu {

// Registration has to come before these screens are opened, since they create their parts from
// what is registered here.
void EditScreens::Register(platform::engine::Engine& engine)
{
    EditWardaneMenu::RegisterScene(engine);
    EditWardaneController::RegisterTemplate(engine);
    StatusInfoDialog::RegisterScene(engine);
    EnhanceInfoDialog::RegisterScene(engine);
    EditSkillMenu::RegisterScene(engine);
    EditEquipMenu::RegisterScene(engine);
    // The card enhancement entries and the effect after a rank-up.
    EnhanceUnitIcon::RegisterTemplate(engine);
    // EditSkillMenu builds its list from these entries and leaves a skill out, with an error in
    // the log, when it cannot create one.
    EnhanceSkillIcon::RegisterTemplate(engine);
    EnhanceEquipIcon::RegisterTemplate(engine);
    EnhanceResultDialog::RegisterScene(engine);
    EditPartyMenu::RegisterScene(engine);
    // The hero's status enhancement and rank dialog.
    EnhanceStatusIcon::RegisterTemplate(engine);
    EnhanceConfirmDialog::RegisterScene(engine);
    RankUpMissionPanel::RegisterTemplate(engine);
    EnhanceLevelCapDialog::RegisterScene(engine);
    // Passes the function itself, not its result, so the description can be made at the time it is
    // asked for.
    ScreenViews::Register(engine, "edit", EditView::Describe);
}

}

/*
 * Turns a request for a screen into the StartMenu or Open call of the class that shows it. The
 * methods keep no state of their own, and arguments are moved or passed straight through. The two
 * dialogs opened with a closing callback wrap it to fit the callback type that the dialog expects.
 */
#include "screens/home/HomeDestinations.h"

#include "screens/edit/EditPartyMenu.h"
#include "screens/edit/EditWardaneMenu.h"
#include "screens/edit/EnhanceLevelCapDialog.h"
#include "screens/home/HomeMenu.h"
#include "screens/picturebook/EnemyInfoMenu.h"
#include "screens/picturebook/PictureBookMenu.h"
#include "screens/picturebook/UnitInfoMenu.h"
#include "screens/ranking/RankingMenu.h"
#include "screens/missions/MissionMenu.h"
#include "screens/presents/MailBoxDialog.h"
#include "screens/other/EditFavoriteIconDialog.h"
#include "screens/other/OtherMenu.h"
#include "screens/quest/RecoveryStaminaDialog.h"

namespace Brenmar::Menu {

// The callback is moved on to HomeMenu::StartMenu and is not called here.
void HomeDestinations::OpenHomeMenu(MenuTransition transition, LoadedCallback onLoaded)
{
    HomeMenu::StartMenu(transition, std::move(onLoaded));
}

// Any menu may be passed: the cast yields null for one that is not a HomeMenu, and the call then
// does nothing.
void HomeDestinations::OnEnablePreBattleSceneFlag(MenuBase& menu)
{
    if (auto* home = dynamic_cast<HomeMenu*>(&menu))
        home->OnEnablePreBattleSceneFlag();
}

void HomeDestinations::OpenPictureBookMenu() { PictureBookMenu::StartMenu(true, MenuTransition::Fade); }

void HomeDestinations::OpenUnitInfoMenu(std::shared_ptr<Data::UnitInfo> unit) { UnitInfoMenu::StartMenu(std::move(unit)); }

void HomeDestinations::OpenEnemyInfoMenu(std::shared_ptr<Data::EnemyData> enemy, int slayCount)
{
    EnemyInfoMenu::StartMenu(std::move(enemy), slayCount);
}
// The ranking family's entries.
void HomeDestinations::OpenRankingMenu() { RankingMenu::StartMenu(); }
// The mission family's entry.
void HomeDestinations::OpenMissionMenu() { MissionMenu::StartMenu(); }

void HomeDestinations::OpenMailBoxDialog(std::function<void()> onClosed)
{
    // The dialog's callback receives a dialog pointer that onClosed does not take, so this lambda
    // drops it. The check matters because calling an empty std::function throws.
    MailBoxDialog::Open(nullptr, false, {}, {}, [onClosed = std::move(onClosed)](MailBoxDialog*) {
        if (onClosed)
            onClosed();
    });
}
void HomeDestinations::OpenOtherMenu() { OtherMenu::StartMenu(); }

// The header's chooser: nothing waits for its closing work.
void HomeDestinations::OpenEditFavoriteIconDialog() { EditFavoriteIconDialog::Open(); }

// The header's refill: nothing waits for its closing.
void HomeDestinations::OpenRecoveryStaminaDialog() { RecoveryStaminaDialog::OpenDialog(); }

// The footer's hero entry.
void HomeDestinations::OpenEditWardaneMenu() { EditWardaneMenu::StartMenu(); }
void HomeDestinations::OpenEditPartyMenu() { EditPartyMenu::StartMenu(); }
void HomeDestinations::OpenEnhanceLevelCapDialog(bool isRankUp, std::function<void()> onClosed)
{
    // isRankUp travels in the dialog data, while the callback is wrapped as for the mail box, so
    // an empty onClosed is allowed here too.
    EnhanceLevelCapDialog::Open(std::make_shared<EnhanceLevelCapDialogData>(isRankUp), false, {}, {},
        [onClosed = std::move(onClosed)](EnhanceLevelCapDialog*) {
            if (onClosed)
                onClosed();
        });
}

}

#pragma once

#include "screens/parts/MenuDestinations.h"

namespace Brenmar::Menu {

// The one installed MenuDestinations: every screen family of this room adds
// the entries it builds here; the raid's destinations derive from it.
class HomeDestinations : public MenuDestinations {
public:
    void OpenHomeMenu(MenuTransition transition, LoadedCallback onLoaded) override;
    void OnEnablePreBattleSceneFlag(MenuBase& menu) override;
    // The picture book and its detail screens.
    void OpenPictureBookMenu() override;
    void OpenUnitInfoMenu(std::shared_ptr<Data::UnitInfo> unit) override;
    void OpenEnemyInfoMenu(std::shared_ptr<Data::EnemyData> enemy, int slayCount) override;
    // The ranking family's entries.
    void OpenRankingMenu() override;
    // The missions screen.
    void OpenMissionMenu() override;
    // The present box; `onClosed` once it has closed.
    void OpenMailBoxDialog(std::function<void()> onClosed) override;
    // The player's own settings.
    void OpenOtherMenu() override;
    void OpenEditFavoriteIconDialog() override;
    // The quest family's stamina refill.
    void OpenRecoveryStaminaDialog() override;
    // The hero status screen, the footer's hero entry.
    void OpenEditWardaneMenu() override;
    // The party editor, the footer's party entry.
    void OpenEditPartyMenu() override;
    // The hero rank dialog; `onClosed` once it has closed.
    void OpenEnhanceLevelCapDialog(bool isRankUp, std::function<void()> onClosed) override;
};

}

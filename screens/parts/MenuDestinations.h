#pragma once

#include "platform/assets/Forward.h"
#include "screens/parts/Forward.h"
#include "ui/Forward.h"
#include "ui/MenuTransition.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace Brenmar::Menu {

// The screens and dialogs the header, footer, card icons and battle hand-off
// open, which come with their own screen families. Each family installs its
// entries here when it lands; until then the plain form pushes a screen by
// its scene name, and a screen or dialog this build does not have gets one
// warning naming it (a dialog's closing is called at once, so a waiting
// chain goes on).
class MenuDestinations {
public:
    using LoadedCallback = std::function<void(MenuBase*)>;

    virtual ~MenuDestinations() = default;

    virtual void OpenOtherMenu();
    virtual void OpenShopMenu(bool isShowItem);
    virtual void OpenHomeMenu(MenuTransition transition, LoadedCallback onLoaded);
    virtual void OpenEditPartyMenu();
    virtual void OpenEditWardaneMenu();
    virtual void OpenTreasureBoxMenu();
    virtual void OpenUnitInfoMenu(std::shared_ptr<Data::UnitInfo> unit);
    virtual void OpenEnemyInfoMenu(std::shared_ptr<Data::EnemyData> enemy, int slayCount);
    virtual void OpenRecoveryStaminaDialog();
    virtual void OpenEditFavoriteIconDialog();
    virtual void OpenEnhanceLevelCapDialog(bool isRankUp, std::function<void()> onClosed);
    // The home screen's pre-battle flag (nothing on another screen).
    virtual void OnEnablePreBattleSceneFlag(MenuBase& home);
    // The home screen's side menu and raid road.
    virtual void OpenMissionMenu();
    virtual void OpenRankingMenu();
    virtual void OpenPictureBookMenu();
    virtual void OpenMailBoxDialog(std::function<void()> onClosed);
    virtual void OpenRaidMainMenu();
    // The raid's description pages from their loaded asset; `onClosed` however the dialog closes.
    virtual void OpenRaidDescriptionDialog(std::shared_ptr<platform::assets::ObjectTemplate const> descriptionAsset, std::function<void()> onClosed);
    // `onClosed(true)` when the player confirmed the entry.
    virtual void OpenRaidEntryDialog(std::int32_t raidId, std::function<void(bool isConfirmed)> onClosed);

    // The installed entries, or the plain form.
    static MenuDestinations& Current();
};

}

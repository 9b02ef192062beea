#pragma once

#include "screens/parts/MenuDestinations.h"

namespace Brenmar::Menu {

// The one installed MenuDestinations: every screen family of this room adds
// the entries it builds here; the raid's destinations derive from it.
class HomeDestinations : public MenuDestinations {
public:
    void OpenHomeMenu(MenuTransition transition, LoadedCallback onLoaded) override;
    void OnEnablePreBattleSceneFlag(MenuBase& menu) override;
    // The player's own settings.
    void OpenOtherMenu() override;
    void OpenEditFavoriteIconDialog() override;
};

}

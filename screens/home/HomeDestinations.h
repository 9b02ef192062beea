#pragma once

#include "screens/parts/MenuDestinations.h"

namespace Brenmar::Menu {

// The one installed MenuDestinations: every screen family of this room adds
// the entries it builds here; the raid's destinations derive from it.
class HomeDestinations : public MenuDestinations {
public:
    void OpenHomeMenu(MenuTransition transition, LoadedCallback onLoaded) override;
    void OnEnablePreBattleSceneFlag(MenuBase& menu) override;
    // The present box; `onClosed` once it has closed.
    void OpenMailBoxDialog(std::function<void()> onClosed) override;
};

}

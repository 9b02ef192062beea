#pragma once

#include "foundation/StartUpMenus.h"

namespace app {

// App's way into the screen stack at start-up: the stack of the first
// scene, and the title opened with no transition.
class MenuStartUp : public Brenmar::StartUpMenus {
public:
    bool IsMenuControllerValid() const override;
    void StartTitleMenu() override;
};

}

#pragma once

namespace Brenmar {

// What App needs of the screen layer at start-up, which sits above this room:
// whether the screen stack (`MenuController`) is valid, and the title
// screen's opening (`TitleMenu.StartMenu` with transition None and no
// callback). The screens register their implementation in the engine's
// services at start-up; with none registered there is no screen stack.
class StartUpMenus {
public:
    virtual ~StartUpMenus() = default;
    virtual bool IsMenuControllerValid() const = 0;
    virtual void StartTitleMenu() = 0;
};

}

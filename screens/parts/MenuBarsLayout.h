#pragma once

#include "platform/engine/Forward.h"

namespace Brenmar::Menu {

class MenuHeader;
class MenuFooter;

// The header and footer of the first scene, laid out by the package's
// templates "Menu/Bars/MenuHeader" and "Menu/Bars/MenuFooter" and bound to
// them by name, placed above the screens under the overlay root (so the
// battle's hand-off hides them with the menus). Both start hidden; each
// screen's show order shows them or not. A bar whose template is missing is
// null, logged. Install puts the real bars behind the framework's and the
// player records' seams.
class MenuBarsLayout {
public:
    struct Bars {
        MenuHeader* header;
        MenuFooter* footer;
    };

    static Bars Build(platform::engine::Engine& engine, platform::engine::SceneObject& parent);
    static void Install(platform::engine::Engine& engine);
};

}

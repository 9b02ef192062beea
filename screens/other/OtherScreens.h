#pragma once

#include "platform/engine/Forward.h"

namespace Brenmar::Menu {

// What the first scene needs of the player's own settings: the other menu,
// the item list, the player information dialog and the favourite icon
// chooser registered, and the clipboard's `look` line.
class OtherScreens {
public:
    static void Register(platform::engine::Engine& engine);
};

}

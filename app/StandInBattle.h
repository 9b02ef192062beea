#pragma once

#include "platform/engine/Forward.h"

namespace app {

// Until the battle lands: a "Battle" scene with nothing in it, and an entry
// that takes the quest and ends it at once as a retire, covering the display
// and handing back to the menus as the battle would.
class StandInBattle {
public:
    static void Register(platform::engine::Engine& engine);
};

}

#pragma once

#include "platform/engine/Forward.h"

namespace app {

// Until the battle lands: a "Battle" scene with three buttons that end the
// quest the ways a battle would. StandInPause stops time and opens the pause
// dialog (a confirmed retire ends the quest as a retire); StandInClear sends
// a fixed quest log, applies the answer's profile and shows the result
// dialog, then the score breakdown when asked for; StandInRetire ends it at
// once as a retire. Each covers the display and hands back to the menus.
class StandInBattle {
public:
    static void Register(platform::engine::Engine& engine);
};

}

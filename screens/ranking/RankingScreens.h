#pragma once

#include "platform/engine/Forward.h"

namespace Brenmar::Menu {

// What the first scene needs of the ranking family: its screen's scene and
// its `look` lines registered.
class RankingScreens {
public:
    static void Register(platform::engine::Engine& engine);
};

}

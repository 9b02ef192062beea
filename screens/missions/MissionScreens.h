#pragma once

#include "platform/engine/Forward.h"

namespace Brenmar::Menu {

// What the first scene needs of the mission family: its screen's scene, its
// row template and its `look` lines registered.
class MissionScreens {
public:
    static void Register(platform::engine::Engine& engine);
};

}

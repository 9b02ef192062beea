#pragma once

#include "platform/engine/Forward.h"

namespace app {

// The first scene: App and one object per manager the menus, the data layer
// and the request road use. It stays loaded for the whole run; everything
// else loads next to it. The road's links up into the framework and the
// store are installed by whoever runs the scene (RoadLinks).
class FirstScene {
public:
    static constexpr char const* Name = "Main";

    static void Register(platform::engine::Engine& engine);
};

}

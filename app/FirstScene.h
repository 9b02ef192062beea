#pragma once

#include "platform/engine/Forward.h"

namespace app {

// The first scene: App and the managers the menus and the data layer use.
// It stays loaded for the whole run; everything else loads next to it.
// (The managers join it as their rooms land.)
class FirstScene {
public:
    static constexpr char const* Name = "Main";

    static void Register(platform::engine::Engine& engine);
};

}

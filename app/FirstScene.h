#pragma once

#include "platform/engine/Forward.h"

namespace app {

// The first scene: App and one object per manager the menus, the data layer
// and the request road use. It stays loaded for the whole run; everything
// else loads next to it. Registering it also installs, in the engine, what
// the lower rooms call upwards: the road's dialogs and store questions, the
// master records' asset loads and App's way to the title.
class FirstScene {
public:
    static constexpr char const* Name = "Main";

    static void Register(platform::engine::Engine& engine);
};

}

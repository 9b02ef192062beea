#pragma once

#include "platform/engine/Forward.h"

namespace Brenmar::Menu {

// What the first scene needs of the home family: its screen and dialog
// scenes and its `look` lines (with the quest panel's) registered, and its
// entries of MenuDestinations installed.
class HomeScreens {
public:
    static void Register(platform::engine::Engine& engine);
};

}

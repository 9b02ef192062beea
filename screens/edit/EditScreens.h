#pragma once

#include "platform/engine/Forward.h"

namespace Brenmar::Menu {

// What the first scene needs of the editing screens: the hero status
// screen, its tab bar's template, the status explanation, the card
// rank-up dialog, the card enhancement entries' templates and the effect
// dialog registered, and the `look` line of the hero's slots.
class EditScreens {
public:
    static void Register(platform::engine::Engine& engine);
};

}

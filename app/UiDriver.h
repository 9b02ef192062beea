#pragma once

#include "platform/engine/Forward.h"

namespace app {

class Driver;

// Wires the UI into the terminal driver: taps, swipes and typing go
// through the UI's touch routing (so a covered or switched-off button
// cannot be used), and the screen print shows texts, controls and their
// state instead of bare class names.
class UiDriver {
public:
    static void Install(Driver& driver, platform::engine::Engine& engine);
};

}

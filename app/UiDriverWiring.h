#pragma once

#include "app/Forward.h"
#include "platform/engine/Forward.h"

namespace app {

// Lets the terminal driver work the UI stand-in: taps and swipes go through
// the touch routing (so a covered button cannot be tapped), typing into the
// focused field, and the screen print shows texts and buttons as the player
// sees them.
class UiDriverWiring {
public:
    static void Connect(Driver& driver, platform::engine::Engine& engine);
};

}

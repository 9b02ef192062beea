#pragma once

#include "platform/engine/Forward.h"

namespace app {

class Driver;

// Wires the UI into the terminal driver: taps (by name, path or point),
// swipes and typing go through the UI's touch routing (so a covered or
// switched-off button cannot be used; a covered tap says what took it),
// `look` shows the player's view (PlayerView), `tree` shows texts and
// controls instead of bare class names, and an input counts as settled
// once no screen change, dialog opening or closing, fade, picture load,
// scrolling or request (the connecting panel) runs.
class UiDriver {
public:
    static void Install(Driver& driver, platform::engine::Engine& engine);
};

}

#pragma once

#include "platform/engine/Forward.h"

#include <string>
#include <vector>

namespace Brenmar::Menu {

// The driver's lines for the player's own settings: what the clipboard
// holds once something was copied to it.
class OtherView {
public:
    static std::vector<std::string> Describe(platform::engine::Engine& engine);
};

}

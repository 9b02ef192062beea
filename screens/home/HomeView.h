#pragma once

#include "platform/engine/Forward.h"

#include <string>
#include <vector>

namespace Brenmar::Menu {

// The driver's lines for the home screen while it is the current screen:
// the receptionist (her costume, model and animation, or the load pending)
// and the last line she spoke.
class HomeView {
public:
    static std::vector<std::string> Describe(platform::engine::Engine& engine);
};

}

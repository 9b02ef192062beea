#pragma once

#include "platform/engine/Forward.h"

#include <string>
#include <vector>

namespace Brenmar::Menu {

// The driver's lines for the missions screen while it is the current screen:
// the tab shown, the badges and receive-all, then the shown list's rows in
// display order with their reward caption, progress, state and time left.
class MissionsView {
public:
    static std::vector<std::string> Describe(platform::engine::Engine& engine);
};

}

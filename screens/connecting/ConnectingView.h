#pragma once

#include "platform/engine/Forward.h"

#include <string>
#include <vector>

namespace Brenmar::Menu {

// The driver's line for the connecting screen: the help slide it shows and
// where it stands among the slides.
class ConnectingView {
public:
    static std::vector<std::string> Describe(platform::engine::Engine& engine);
};

}

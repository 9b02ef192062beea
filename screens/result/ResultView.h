#pragma once

#include "platform/engine/Forward.h"

#include <string>
#include <vector>

namespace Brenmar::Menu {

// The driver's lines for the result dialogs while one is on screen: the
// pictures the texts do not say (the stamp, the box, the digits and the rank
// stamp), the gauge, and how far the parts have shown.
class ResultView {
public:
    static std::vector<std::string> Describe(platform::engine::Engine& engine);
};

}

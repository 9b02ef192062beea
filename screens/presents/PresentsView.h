#pragma once

#include "platform/engine/Forward.h"

#include <string>
#include <vector>

namespace Brenmar::Menu {

// The driver's lines for the present family: the received rewards
// dialog's frame and every row it holds (those out of sight too), and
// which list of the present box is shown with its count.
class PresentsView {
public:
    static std::vector<std::string> Describe(platform::engine::Engine& engine);
};

}

#pragma once

#include "platform/engine/Forward.h"

#include <string>
#include <vector>

namespace Brenmar::Menu {

// The driver's line for the opening story: the page it shows, of how many,
// and that page's picture.
class OpeningView {
public:
    static std::vector<std::string> Describe(platform::engine::Engine& engine);
};

}

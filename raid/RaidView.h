#pragma once

#include "platform/engine/Forward.h"

#include <string>
#include <vector>

namespace Brenmar::Menu {

// The driver's lines for the raid's parts on screen: the description's page,
// each BP gauge with the time to the next point, the recovery dialog's BP
// before and after, and the spawn announcement; the help list's and the
// battle history's rows, tab and refresh button.
class RaidView {
public:
    static std::vector<std::string> Describe(platform::engine::Engine& engine);
};

}

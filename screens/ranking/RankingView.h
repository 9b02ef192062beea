#pragma once

#include "platform/engine/Forward.h"

#include <string>
#include <vector>

namespace Brenmar::Menu {

// The driver's lines for the ranking screen while it is the current screen:
// the ranking shown, then the player's own row and each listed row with the
// place as drawn (its picture or its text), name, rank, score and icon.
class RankingView {
public:
    static std::vector<std::string> Describe(platform::engine::Engine& engine);
};

}

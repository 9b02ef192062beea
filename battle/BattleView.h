#pragma once

#include "platform/engine/Forward.h"

#include <string>
#include <vector>

namespace Brenmar::Battle {

// The `look` lines of a running battle: its state and section, the pause,
// the clock, the warning banner and the auto-battle toggle. None without a
// battle.
class BattleView {
public:
    static std::vector<std::string> Describe(platform::engine::Engine& engine);
};

}

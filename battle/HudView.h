#pragma once

#include "platform/engine/Forward.h"

#include <string>
#include <vector>

namespace Brenmar::Battle {

// The `look` lines of the battle's HUD: the hero's skill charge, the
// party's skill uses, the condition icons with their fill and count, and a
// cut-in while one plays.
class HudView {
public:
    static std::vector<std::string> Describe(platform::engine::Engine& engine);
};

}

#pragma once

#include "platform/engine/Forward.h"

#include <string>
#include <vector>

namespace Brenmar::Menu {

// The driver's lines for the shared parts a player sees: the header's level,
// stamina, gems, rank plate and favourite icon, the footer's selected tab and
// badges (each only while shown), and every card icon on the screen with its
// picture, rarity and rank or count. ScreenViews adds each family's lines.
class ScreenPartsView {
public:
    static std::vector<std::string> Describe(platform::engine::Engine& engine);
};

}

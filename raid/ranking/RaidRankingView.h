#pragma once

#include "platform/engine/Forward.h"

#include <string>
#include <vector>

namespace Brenmar::Menu {

// The driver's lines for the raid's ranking screen: the tab shown, the own
// line, the rows in sight (or the tallying and empty marks) and the reward
// bands with their slots.
class RaidRankingView {
public:
    static void Describe(platform::engine::Engine& engine, std::vector<std::string>& lines);
};

}

#pragma once

#include "platform/engine/Forward.h"

#include <string>
#include <vector>

namespace Brenmar::Menu {

// The driver's lines for a shown quest selection panel: its menu, the top
// entries with the nearest event end, the group pages, event rows and
// chapter pages with their marks and countdowns, the one in front marked ">".
class QuestPanelView {
public:
    static std::vector<std::string> Describe(platform::engine::Engine& engine);
};

}

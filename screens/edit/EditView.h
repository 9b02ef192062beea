#pragma once

#include "platform/engine/Forward.h"

#include <string>
#include <vector>

namespace Brenmar::Menu {

// The driver's lines for the editing screens: the cards in the hero's slots
// as the status screen shows them (its icons show pictures only).
class EditView {
public:
    static std::vector<std::string> Describe(platform::engine::Engine& engine);
};

}

#pragma once

#include "platform/engine/Forward.h"

#include <string>
#include <vector>

namespace Brenmar::Menu {

// The driver's lines for the picture book and its detail screens while one
// is the current screen: each grid icon's effect and colour factors; the
// portrait, its colour and scale, the voice clip; the enemy's model with its
// scale and position and the picture's alpha.
class PictureBookView {
public:
    static std::vector<std::string> Describe(platform::engine::Engine& engine);
};

}

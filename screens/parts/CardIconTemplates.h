#pragma once

#include "platform/engine/Forward.h"

namespace Brenmar::Menu {

// The card icons' object templates, laid out in code like the framework's
// scenes: each is named like its icon class and carries the icon with its
// UI fields and, last and on top, a button (a long press after 0.4 s)
// whose tap and long press reach the icon through CardIconButton. Also
// registers the icons' info dialog scene.
class CardIconTemplates {
public:
    static void Register(platform::engine::Engine& engine);
};

}

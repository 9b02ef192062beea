#pragma once

#include "platform/engine/Forward.h"

namespace Brenmar::Menu {

// What the first scene needs of the present family: the present box and
// the received rewards dialog scenes, and the reward icon's template that
// these, the mission rows and the box result build their icons from.
class PresentScreens {
public:
    static void Register(platform::engine::Engine& engine);
};

}

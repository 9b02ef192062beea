#pragma once

#include "platform/engine/Forward.h"

namespace Brenmar::Menu {

// What the first scene needs of the result family: the result, score
// breakdown and pause dialogs' scenes and their `look` lines.
class ResultScreens {
public:
    static void Register(platform::engine::Engine& engine);
};

}

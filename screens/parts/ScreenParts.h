#pragma once

#include "platform/engine/Forward.h"

namespace Brenmar::Menu {

// What the first scene needs of the shared screen parts: their templates and
// dialog scene registered, and their implementations of the lower rooms'
// seams installed (the header and footer for the show order and the
// records' redraws, the reward lists' detail views).
class ScreenParts {
public:
    static constexpr char const* OpeningEffectPath = "Menu/Vfx_BattleOp";

    static void Register(platform::engine::Engine& engine);
};

}

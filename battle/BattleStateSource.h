#pragma once

#include "platform/engine/Forward.h"

namespace Brenmar::Battle {

// What the conditions' timers ask of the battle manager: whether the battle is
// in play (state InBattle and the battle timer not paused). The battle manager
// registers its implementation in the engine's services.
class BattleStateSource {
public:
    virtual ~BattleStateSource() = default;
    virtual bool IsStateInBattle() const = 0;

    // The registered source's answer; false with none, since then no battle runs.
    static bool IsStateInBattle(platform::engine::Engine& engine);
};

}

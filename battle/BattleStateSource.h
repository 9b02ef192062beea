#pragma once

#include "platform/engine/Forward.h"

#include <memory>

namespace Brenmar::Battle {

// What the conditions' timers ask of the battle manager: whether the battle is
// in play (state InBattle and the battle timer not paused). The battle manager
// registers its implementation in the engine's services.
class BattleStateSource : public std::enable_shared_from_this<BattleStateSource> {
public:
    virtual ~BattleStateSource() = default;
    virtual bool IsStateInBattle() const = 0;

    // The registered source's answer; false with none, since then no battle runs.
    static bool IsStateInBattle(platform::engine::Engine& engine);
    // A source kept by a caller that asks every frame: the weak handle says
    // whether it still lives, the pointer reaches it without taking a share.
    struct Held {
        std::weak_ptr<BattleStateSource const> owner;
        BattleStateSource const* source { nullptr };
    };
    // The same for a caller that asks every frame: the source found is kept
    // in `held` and looked up again only once it is gone (the engine's
    // services hold the only owner, so a replaced source is gone). Inline, as
    // every live condition's timer asks it each frame.
    static bool IsStateInBattle(platform::engine::Engine& engine, Held& held)
    {
        // Single-threaded: a source not expired now stays alive through the call.
        if (!held.owner.expired()) [[likely]]
            return held.source->IsStateInBattle();
        return FindAndAsk(engine, held);
    }

private:
    static bool FindAndAsk(platform::engine::Engine& engine, Held& held);
};

}

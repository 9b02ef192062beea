#include "battle/BattleStateSource.h"

#include "platform/engine/Engine.h"

namespace Brenmar::Battle {

bool BattleStateSource::IsStateInBattle(platform::engine::Engine& engine)
{
    auto const* source = engine.Services().Get<BattleStateSource>();
    return source && source->IsStateInBattle();
}

bool BattleStateSource::IsStateInBattle(platform::engine::Engine& engine, std::weak_ptr<BattleStateSource const>& held)
{
    // Single-threaded: a source not expired now stays alive through the call.
    if (held.expired()) {
        auto const* source = engine.Services().Get<BattleStateSource>();
        if (!source)
            return false;
        held = source->weak_from_this();
    }
    auto const* source = held.lock().get();
    return source && source->IsStateInBattle();
}

}

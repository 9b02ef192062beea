/*
 * Answers whether the battle is in play through the source registered in the engine's services,
 * and fills a caller's handle so that later calls can skip the lookup.
 */
#include "battle/BattleStateSource.h"

#include "platform/engine/Engine.h"

namespace Brenmar::Battle {

bool BattleStateSource::IsStateInBattle(platform::engine::Engine& engine)
{
    auto const* source = engine.Services().Get<BattleStateSource>();
    return source && source->IsStateInBattle();
}

bool BattleStateSource::FindAndAsk(platform::engine::Engine& engine, Held& held)
{
    held.source = engine.Services().Get<BattleStateSource>();
    if (!held.source)
        return false;
    held.owner = held.source->weak_from_this();
    if (held.owner.expired()) {
        // Not owned by a shared pointer: asked each time, never kept.
        auto const* source = held.source;
        // Cleared so that no bare pointer outlives this call.
        held.source = nullptr;
        return source->IsStateInBattle();
    }
    return held.source->IsStateInBattle();
}

}

#include "battle/BattleStateSource.h"

#include "platform/engine/Engine.h"

namespace Brenmar::Battle {

bool BattleStateSource::IsStateInBattle(platform::engine::Engine& engine)
{
    auto const* source = engine.Services().Get<BattleStateSource>();
    return source && source->IsStateInBattle();
}

}

#include "foundation/BattleManagerState.h"

#include "platform/engine/Engine.h"

namespace Brenmar {

bool BattleManagerState::IsBattleManagerValid()
{
    auto* engine = platform::engine::Engine::Current();
    auto* state = engine ? engine->Services().Get<BattleManagerState>() : nullptr;
    return state && state->IsValid();
}

}

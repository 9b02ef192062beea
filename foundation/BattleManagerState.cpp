/*
 * Looks the registered state up anew on each call and stores no answer.
 */
#include "foundation/BattleManagerState.h"

#include "platform/engine/GameService.h"

namespace Brenmar {

bool BattleManagerState::IsBattleManagerValid()
{
    auto* state = platform::engine::InstalledService<BattleManagerState>();
    return state && state->IsValid();
}

}

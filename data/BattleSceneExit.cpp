/*
 * Unloads the battle scene by its name, handing the callback on, and finds the installed hand-off
 * or the plain form.
 */
#include "data/BattleSceneExit.h"

#include "foundation/SceneManagerUtil.h"
#include "platform/engine/GameService.h"

namespace Brenmar::Data {

void BattleSceneExit::UnloadForceBattleScene(std::function<void()> onUnloaded)
{
    SceneManagerUtil::Unload("Battle", std::move(onUnloaded));
}

BattleSceneExit& BattleSceneExit::Current()
{
    return platform::engine::InstalledOrNone<BattleSceneExit>();
}

}

#pragma once

#include <functional>

namespace Brenmar::Data {

// How the logout ends a running battle, through the menus' hand-off in a
// room above: cover the display, unload the battle scene, bring the menus
// back, then `onUnloaded` (which opens the title). The screens install the
// hand-off at start-up; the plain form has no menus to bring back and only
// unloads the scene.
class BattleSceneExit {
public:
    virtual ~BattleSceneExit() = default;
    virtual void UnloadForceBattleScene(std::function<void()> onUnloaded);

    // The installed hand-off, or the plain form.
    static BattleSceneExit& Current();
};

}

#pragma once

#include "foundation/inhouse/SingletonSceneBehaviour.h"

namespace Brenmar::Battle {

// The battle-wide pause: time scale 0 and the flag IsPause, used by skill
// cut-ins, the hero's revival, the pause dialog, the help page and the
// unload. The flags belong to the running game (its engine), not to the
// scene, so a fresh engine starts unpaused; the battle resets them when it
// loads and its unload (the forced one too) unpauses.
class BattleTimer : public Pellorin::SingletonSceneBehaviour<BattleTimer> {
public:
    struct Flags {
        bool IsPause { false };
        bool IsPauseBySkill { false };
    };

    static void Pause(bool isSkill);
    static void Unpause();
    static bool IsPause();
    static bool IsPauseBySkill();
    // Back to the start values, with the time scale at 1 (the battle's load).
    static void Reset();
};

}

#pragma once

#include "platform/engine/Forward.h"
#include "platform/engine/Routine.h"

#include <functional>

namespace Brenmar {

class SceneBehaviourExtensions {
public:
    // Runs `action` after `seconds` on the owner's frame loop, as a routine of
    // the owner (stopping the handle cancels it; it ends without the action
    // once the owner is inactive, disabled or destroyed). Timing: a timer
    // from 0; at each step, once it has reached `seconds` the action runs,
    // else the frame's time step (unscaled with `isUnscaledTime`, else scaled)
    // is added and the routine waits a frame. The first step runs at once and
    // already adds the current frame's step. Exactly 0 (or a negative delay)
    // runs the action at once. Nothing happens, and no handle is returned,
    // when the owner is not active and enabled or `seconds` is not a number
    // (the last with a log line).
    static platform::engine::RoutineHandle DelayAction(
        platform::engine::Component* owner, float seconds, std::function<void()> action, bool isUnscaledTime = false);
};

}

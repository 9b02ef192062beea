#include "foundation/SceneBehaviourExtensions.h"

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"

#include <cmath>

namespace Brenmar {

using namespace platform::engine;

namespace {

// The owner outlives its routines, so the raw pointer is safe here. It is
// active and enabled whenever this runs: DelayAction starts it only then, and
// the runner ends an owner's routines the moment it stops being so (asking
// its object again each frame would cost a cache miss per delay).
Routine DelayRoutine(Component* owner, float seconds, std::function<void()> action, bool isUnscaledTime)
{
    float elapsed = 0.0f;
    Time const& time = owner->GetEngine().GetTime();
    for (;;) {
        if (elapsed >= seconds) {
            if (action)
                action();
            co_return;
        }
        elapsed += isUnscaledTime ? time.UnscaledDeltaTime() : time.DeltaTime();
        co_await NextFrame();
    }
}

}

RoutineHandle SceneBehaviourExtensions::DelayAction(Component* owner, float seconds, std::function<void()> action, bool isUnscaledTime)
{
    if (!owner || !owner->IsActiveAndEnabled())
        return {};
    if (std::isnan(seconds)) {
        platform::Log::Warning("SceneBehaviourExtensions.DelayAction: the delay is not a number; the action is dropped");
        return {};
    }
    if (seconds == 0.0f) {
        if (action)
            action();
        return {};
    }
    return owner->StartRoutine(DelayRoutine(owner, seconds, std::move(action), isUnscaledTime));
}

}

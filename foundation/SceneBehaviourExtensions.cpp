#include "foundation/SceneBehaviourExtensions.h"

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"

#include <cmath>

namespace Brenmar {

using namespace platform::engine;

namespace {

// The owner outlives its routines, so the raw pointer is safe here.
Routine DelayRoutine(Component* owner, float seconds, std::function<void()> action, bool isUnscaledTime)
{
    float elapsed = 0.0f;
    for (;;) {
        if (elapsed >= seconds) {
            if (action)
                action();
            co_return;
        }
        if (!owner->IsActiveAndEnabled())
            co_return;
        Time const& time = owner->GetEngine().GetTime();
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

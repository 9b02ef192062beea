#include "foundation/SceneBehaviourExtensions.h"

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"

#include <cmath>
#include <cstdint>

namespace Brenmar {

using namespace platform::engine;

namespace {

// The owner outlives its routines, so the raw pointer is safe here. It is
// active and enabled whenever this runs: DelayAction starts it only then, and
// the runner ends an owner's routines the moment it stops being so (asking
// its object again each frame would cost a cache miss per delay).
//
// A delay that is not over sleeps through the frames that would only add the
// same step and find it still not over; woken sooner by a change of the step,
// it adds the step of each frame it slept through, so the sum and the firing
// frame are those of a delay stepped every frame.
Routine DelayRoutine(Component* owner, float seconds, std::function<void()> action, bool isUnscaledTime)
{
    // How far one sleep looks ahead: each frame of it costs one addition up front.
    constexpr int MostQuietFrames = 128;
    float elapsed = 0.0f;
    Time const& time = owner->GetEngine().GetTime();
    for (;;) {
        if (elapsed >= seconds) {
            if (action)
                action();
            co_return;
        }
        float const step = isUnscaledTime ? time.UnscaledDeltaTime() : time.DeltaTime();
        elapsed += step;
        int quiet = 0;
        float ahead = elapsed;
        while (quiet < MostQuietFrames && !(ahead >= seconds)) {
            ahead += step;
            ++quiet;
        }
        if (quiet == 0) {
            co_await NextFrame();
            continue;
        }
        std::int64_t const asleep = time.FrameCount();
        co_await WaitSteadyFrames(quiet + 1);
        auto const slept = time.FrameCount() - asleep - 1;
        if (slept == quiet) {
            elapsed = ahead;
        } else {
            for (std::int64_t frame = 0; frame < slept; ++frame)
                elapsed += step;
        }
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

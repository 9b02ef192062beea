/*
 * Implements the condition side of waiting: an awaiter first tests its condition in place, and
 * only if that fails moves it into the shared routine state. The runner then calls IsSatisfied on
 * that state for conditions, while timed waits come due through its queues.
 */
#include "platform/engine/Routine.h"

#include "platform/engine/Time.h"

namespace platform::engine {

bool RoutineWait::IsSatisfied(Time const& time) const
{
    // A wait begun in frame 10 is first tested in frame 11.
    if (time.FrameCount() <= suspendFrame)
        return false;
    switch (kind) {
    case Kind::None:
        return true;
    case Kind::Frame:
        return time.FrameCount() >= untilFrame;
    case Kind::ScaledSeconds:
        return time.ScaledTime() >= deadline;
    case Kind::UnscaledSeconds:
        return time.UnscaledTime() >= deadline;
    case Kind::SteadyFrames:
        // Widening float to double is exact, so an unchanged step compares equal.
        return time.FrameCount() >= untilFrame || time.DeltaTime() != steadyStep || static_cast<double>(time.UnscaledDeltaTime()) != deadline;
    case Kind::Condition:
        return !condition || condition();
    }
    return true;
}

bool RoutineWaitAwaiter::ConditionHolds() const { return !m_condition || m_condition(); }

void RoutineWaitAwaiter::Suspend(std::coroutine_handle<> waiting, RoutineState& state)
{
    // The innermost frame resumes, not the routine awaiting it.
    state.leaf = waiting;
    auto& wait = state.wait;
    wait.kind = RoutineWait::Kind::Condition;
    wait.condition = std::move(m_condition);
    if (state.time)
        wait.suspendFrame = state.time->FrameCount();
}

RoutineWaitAwaiter detail::ConditionWait(std::function<bool()> condition) { return RoutineWaitAwaiter(std::move(condition)); }

RoutineWaitAwaiter detail::InvertedConditionWait(std::function<bool()> condition)
{
    // Wrapping an empty function would throw when called; left empty, it counts as already over.
    if (!condition)
        return ConditionWait({});
    return ConditionWait([condition = std::move(condition)] { return !condition(); });
}

NamedRoutineWait WaitUntilCondition(std::function<bool()> condition)
{
    return NamedRoutineWait(detail::ConditionWait(std::move(condition)));
}

NamedRoutineWait WaitWhileCondition(std::function<bool()> condition)
{
    return NamedRoutineWait(detail::InvertedConditionWait(std::move(condition)));
}

}

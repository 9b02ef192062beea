#include "platform/engine/Routine.h"

#include "platform/engine/Time.h"

namespace platform::engine {

bool RoutineWait::IsSatisfied(Time const& time) const
{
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
    case Kind::Condition:
        return !condition || condition();
    }
    return true;
}

bool RoutineWaitAwaiter::ConditionHolds() const { return !m_wait.condition || m_wait.condition(); }

void RoutineWaitAwaiter::Suspend(std::coroutine_handle<> waiting, RoutineState& state)
{
    state.leaf = waiting;
    auto& wait = state.wait;
    if (m_wait.condition || wait.condition) {
        wait = std::move(m_wait);
    } else {
        // The common waits (a frame, a time) own nothing: copy their fields
        // and leave the empty condition alone, which is most of a frame wait's cost.
        wait.kind = m_wait.kind;
        wait.frames = m_wait.frames;
        wait.seconds = m_wait.seconds;
    }
    if (!state.time)
        return;
    wait.suspendFrame = state.time->FrameCount();
    wait.untilFrame = wait.suspendFrame + wait.frames;
    if (wait.kind == RoutineWait::Kind::ScaledSeconds)
        wait.deadline = state.time->ScaledTime() + static_cast<double>(wait.seconds);
    else if (wait.kind == RoutineWait::Kind::UnscaledSeconds)
        wait.deadline = state.time->UnscaledTime() + static_cast<double>(wait.seconds);
}


RoutineWaitAwaiter WaitSeconds(float seconds)
{
    RoutineWait wait;
    wait.kind = RoutineWait::Kind::ScaledSeconds;
    wait.seconds = seconds;
    return RoutineWaitAwaiter(std::move(wait));
}

RoutineWaitAwaiter WaitSecondsRealtime(float seconds)
{
    RoutineWait wait;
    wait.kind = RoutineWait::Kind::UnscaledSeconds;
    wait.seconds = seconds;
    return RoutineWaitAwaiter(std::move(wait));
}

RoutineWaitAwaiter detail::ConditionWait(std::function<bool()> condition)
{
    RoutineWait wait;
    wait.kind = RoutineWait::Kind::Condition;
    wait.condition = std::move(condition);
    return RoutineWaitAwaiter(std::move(wait));
}

RoutineWaitAwaiter detail::InvertedConditionWait(std::function<bool()> condition)
{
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

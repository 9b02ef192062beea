#include "platform/engine/Component.h"

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"

#include <string>

namespace platform::engine {

namespace {

// A delayed action is a routine of its owner, so it shares the owner's fate.
Routine DelayedAction(float seconds, TimeKind time, std::function<void()> action)
{
    // One suspension point: clang 14's coroutine splitting crashes on two
    // alternative awaits of this wait here.
    co_await (time == TimeKind::Scaled ? WaitSeconds(seconds) : WaitSecondsRealtime(seconds));
    if (action)
        action();
}

}

Component::~Component()
{
    // Freed without its destruction steps (what an engine's shutdown leaves):
    // no step list or routine may keep it.
    if (m_object && !m_destroyed)
        GetEngine().Lifecycle().Forget(*this);
}

void Component::SetEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    GetEngine().Lifecycle().Refresh(*this);
}

RoutineHandle Component::StartRoutine(Routine routine)
{
    if (!IsActiveAndEnabled()) {
        platform::Log::Warning("Component: a routine cannot start on '" + m_object->Path() + "', which is not active and enabled");
        return {};
    }
    return GetEngine().Routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) { GetEngine().Routines().Stop(handle); }

void Component::StopAllRoutines() { GetEngine().Routines().StopAllOf(this); }

bool Component::IsRoutineRunning(RoutineHandle handle) const { return GetEngine().Routines().IsRunning(handle); }

RoutineHandle Component::RunAfter(float seconds, std::function<void()> action, TimeKind time)
{
    return StartRoutine(DelayedAction(seconds, time, std::move(action)));
}

void Component::AddDestroyedListener(std::function<void()> listener)
{
    if (listener)
        m_destroyedListeners.push_back(std::move(listener));
}

}

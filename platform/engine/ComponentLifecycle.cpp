#include "platform/engine/ComponentLifecycle.h"

#include "platform/engine/Component.h"
#include "platform/engine/RoutineRunner.h"
#include "platform/engine/SceneObject.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <exception>
#include <string>

namespace platform::engine {

namespace {

[[gnu::noinline, gnu::cold]] void LogStepError(Component& component, char const* step, std::exception_ptr const& error)
{
    try {
        std::rethrow_exception(error);
    } catch (std::exception const& e) {
        platform::Log::Error(std::string("Engine: ") + step + " of '" + component.Object().Path() + "' failed: " + e.what());
    } catch (...) {
        platform::Log::Error(std::string("Engine: ") + step + " of '" + component.Object().Path() + "' failed");
    }
}

// An error escaping a component's step is logged with the step and the
// object, and the frame goes on: one broken component must not stop the game.
// The logging is out of line, so a walk's step is one call in a guarded region.
template<typename Function>
inline void Guarded(Component& component, char const* step, Function&& function)
{
    try {
        function();
    } catch (...) {
        LogStepError(component, step, std::current_exception());
    }
}

// Walks a snapshot of `list` pushed on `stack`. A step that shows another
// object walks it above this level and pops back to where this level ends;
// positions, not pointers into the stack, survive its growing.
template<typename T, typename List, typename Step>
void WalkSnapshot(std::vector<T*>& stack, List const& list, Step&& step)
{
    std::size_t const base = stack.size();
    for (auto const& entry : list)
        stack.push_back(entry.get());
    std::size_t const end = stack.size();
    for (std::size_t i = base; i < end; ++i)
        step(*stack[i]);
    stack.resize(base);
}

// Takes a pending list for its walk; the list goes on with the spare's storage.
std::vector<Ref<Component>> TakePending(std::vector<Ref<Component>>& pending, ScratchList<Ref<Component>>& spare)
{
    std::vector<Ref<Component>> taken = std::move(pending);
    pending = spare.Take();
    return taken;
}

}

}

namespace platform::engine {

ComponentLifecycle::ComponentLifecycle(RoutineRunner& routines)
    : m_routines(routines)
{
}

void ComponentLifecycle::EndBuild()
{
    if (m_buildDepth == 0 || --m_buildDepth > 0)
        return;
    // Creation steps of the build, in the order the components were added.
    auto pending = TakePending(m_pendingCreation, m_spareCreation);
    for (auto const& ref : pending) {
        if (Component* component = ref.Get())
            Refresh(*component);
    }
    m_spareCreation.Give(pending);
}

void ComponentLifecycle::Added(Component& component)
{
    component.m_sequence = m_nextSequence++;
    Refresh(component);
}

void ComponentLifecycle::Reissued(Component& component)
{
    // Retiring ran its destruction steps, which took it out of every list.
    component.m_created = false;
    component.m_live = false;
    component.m_started = false;
    component.m_destroyed = false;
    component.m_listed = 0;
    Added(component);
}

void ComponentLifecycle::Relist(Component& component)
{
    std::uint8_t wanted = 0;
    if (component.m_live && !component.m_destroyed && !component.Object().IsDestroying()) {
        wanted = component.m_steps & ApplicationPauseBit;
        if (component.m_started)
            wanted |= component.m_steps & FrameLoopBits;
    }
    if (wanted == component.m_listed)
        return;
    SetListed(component, FixedStepBit, m_fixed, wanted);
    SetListed(component, FrameStepBit, m_frame, wanted);
    SetListed(component, LateFrameStepBit, m_lateFrame, wanted);
    SetListed(component, ApplicationPauseBit, m_pause, wanted);
}

void ComponentLifecycle::SetListed(Component& component, std::uint8_t bit, StepList& list, std::uint8_t wanted)
{
    bool const listed = component.m_listed & bit;
    if (listed == static_cast<bool>(wanted & bit))
        return;
    if (listed) {
        list.Remove(component.m_sequence);
        component.m_listed &= static_cast<std::uint8_t>(~bit);
    } else {
        list.Insert(component, component.m_sequence);
        component.m_listed |= bit;
    }
}

void ComponentLifecycle::Forget(Component& component)
{
    component.m_live = false;
    component.m_destroyed = true;
    Relist(component);
    m_routines.StopAllOf(&component);
}

void ComponentLifecycle::Refresh(Component& component)
{
    if (component.m_destroyed)
        return;
    SceneObject& object = component.Object();
    if (!component.m_created) {
        if (IsBuilding()) {
            m_pendingCreation.emplace_back(&component);
            return;
        }
        if (!object.ActiveInHierarchy() || object.IsDestroying())
            return;
        Create(component);
        if (component.m_destroyed)
            return;
    }
    bool const shouldBeLive = component.m_created && component.m_enabled && object.ActiveInHierarchy();
    if (shouldBeLive && !component.m_live) {
        component.m_live = true;
        Relist(component);
        Guarded(component, "OnEnable", [&] { component.OnEnable(); });
        if (!component.m_started)
            QueueStart(component);
    } else if (!shouldBeLive && component.m_live) {
        component.m_live = false;
        Relist(component);
        m_routines.StopAllOf(&component);
        Guarded(component, "OnDisable", [&] { component.OnDisable(); });
    }
}

void ComponentLifecycle::Create(Component& component)
{
    component.m_created = true;
    Guarded(component, "OnCreate", [&] { component.OnCreate(); });
}

void ComponentLifecycle::RefreshTree(SceneObject& object)
{
    // Snapshots: a step may add components or children; those get their own
    // steps. They are kept on two stacks of this walk, so a recycled list row
    // shown again allocates nothing.
    WalkSnapshot(m_walkComponents, object.m_components, [this](Component& component) { Refresh(component); });
    WalkSnapshot(m_walkChildren, object.m_children, [this](SceneObject& child) { RefreshTree(child); });
}

void ComponentLifecycle::Destroying(Component& component)
{
    if (component.m_destroyed)
        return;
    component.m_destroyed = true;
    Relist(component);
    if (component.m_live) {
        component.m_live = false;
        Guarded(component, "OnDisable", [&] { component.OnDisable(); });
    }
    m_routines.StopAllOf(&component);
    if (component.m_created)
        Guarded(component, "OnDestroy", [&] { component.OnDestroy(); });
    auto listeners = std::move(component.m_destroyedListeners);
    component.m_destroyedListeners.clear();
    for (auto& listener : listeners)
        Guarded(component, "a destroyed listener", listener);
}

void ComponentLifecycle::QueueStart(Component& component) { m_pendingStart.emplace_back(&component); }

void ComponentLifecycle::RunStarts()
{
    // Components that become live during these start steps start next frame.
    auto pending = TakePending(m_pendingStart, m_spareStart);
    for (auto const& ref : pending) {
        Component* component = ref.Get();
        // A component that is not live now is queued again when it becomes live.
        if (!component || component->m_started || !component->m_live || component->Object().IsDestroying())
            continue;
        component->m_started = true;
        Relist(*component);
        Guarded(*component, "OnStart", [&] { component->OnStart(); });
    }
    m_spareStart.Give(pending);
}

void ComponentLifecycle::RunFixedSteps()
{
    m_fixed.Walk(m_nextSequence, [](Component& component) { Guarded(component, "OnFixedStep", [&] { component.OnFixedStep(); }); });
}

void ComponentLifecycle::RunFrameSteps()
{
    m_frame.Walk(m_nextSequence, [](Component& component) { Guarded(component, "OnFrame", [&] { component.OnFrame(); }); });
}

void ComponentLifecycle::RunLateFrameSteps()
{
    m_lateFrame.Walk(m_nextSequence, [](Component& component) { Guarded(component, "OnLateFrame", [&] { component.OnLateFrame(); }); });
}

void ComponentLifecycle::SendApplicationPause(bool paused)
{
    // Up to the last component that existed when the news came.
    m_pause.Walk(m_nextSequence,
        [paused](Component& component) { Guarded(component, "OnApplicationPause", [&] { component.OnApplicationPause(paused); }); });
}

void ComponentLifecycle::DropDestroyed()
{
    m_fixed.Compact();
    m_frame.Compact();
    m_lateFrame.Compact();
    m_pause.Compact();
}

}

#pragma once

#include "platform/engine/Forward.h"
#include "platform/engine/Ref.h"

#include <cstddef>
#include <vector>

namespace platform::engine {

// Runs the components' steps (the order is documented in Component.h).
// Frame walks go over the components in creation order, up to the last one
// that existed when the walk began: components added during a walk join the
// next one. Entries of destroyed components are dropped after the frame's
// destroy flush.
class ComponentLifecycle {
public:
    explicit ComponentLifecycle(RoutineRunner& routines);

    // A scene or template build: creation steps wait until the outermost
    // build ends, then run in the order the components were added.
    void BeginBuild() { ++m_buildDepth; }
    void EndBuild();
    bool IsBuilding() const { return m_buildDepth > 0; }

    void Added(Component& component);
    // Re-evaluates creation and the enable state of one component, or of
    // every component of an object and its children after an active change.
    void Refresh(Component& component);
    void RefreshTree(SceneObject& object);
    // Runs the destroy side of the lifecycle: disable (when live), end its
    // routines, OnDestroy (when created), destroyed listeners.
    void Destroying(Component& component);

    void RunStarts();
    void RunFixedSteps();
    void RunFrameSteps();
    void RunLateFrameSteps();
    // Tells every live component, started or not, of an application pause.
    void SendApplicationPause(bool paused);
    void DropDestroyed();

    std::size_t ComponentCount() const { return m_components.size(); }

private:
    void Create(Component& component);
    void QueueStart(Component& component);
    template<typename Step>
    void Walk(Step step);

    RoutineRunner& m_routines;
    int m_buildDepth { 0 };
    std::vector<Ref<Component>> m_pendingCreation;
    std::vector<Ref<Component>> m_pendingStart;
    std::vector<Ref<Component>> m_components;
};

}

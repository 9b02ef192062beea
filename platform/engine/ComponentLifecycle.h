#pragma once

#include "platform/engine/Forward.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ScratchList.h"
#include "platform/engine/StepList.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform::engine {

// Runs the components' steps (the order is documented in Component.h).
//
// Each per-frame step, and the pause news, has its own list (StepList) of
// the components whose class overrides that step (StepsOf) and that take it
// now: live (created, enabled, on an active object), not being destroyed,
// and for the frame-loop steps started. Every change of those states moves
// the component in or out at once (Relist), so a walk visits only what it
// calls. Walks go in creation order, up to the last component that existed
// when the walk began: components added during a walk join the next one; a
// component destroyed or disabled during a walk is skipped; one enabled
// during a walk is visited if its place is still ahead. Holes left by
// destroyed components are dropped in the destroy flush.
class ComponentLifecycle {
public:
    explicit ComponentLifecycle(RoutineRunner& routines);

    // A scene or template build: creation steps wait until the outermost
    // build ends, then run in the order the components were added.
    void BeginBuild() { ++m_buildDepth; }
    void EndBuild();
    bool IsBuilding() const { return m_buildDepth > 0; }

    void Added(Component& component);
    // A retired component (Engine::Reissue) made new: not created, started
    // or live, the next creation number, then as Added.
    void Reissued(Component& component);
    // Re-evaluates creation and the enable state of one component, or of
    // every component of an object and its children after an active change.
    void Refresh(Component& component);
    void RefreshTree(SceneObject& object);
    // Runs the destroy side of the lifecycle: disable (when live), end its
    // routines, OnDestroy (when created), destroyed listeners.
    void Destroying(Component& component);

    // Puts the component into the step lists its state calls for now, and
    // takes it out of the others; called after every change of that state.
    void Relist(Component& component);
    // A component freed without its destruction steps (engine shutdown):
    // out of every list, its routines ended.
    void Forget(Component& component);

    void RunStarts();
    void RunFixedSteps();
    void RunFrameSteps();
    void RunLateFrameSteps();
    // Tells every live component, started or not, of an application pause.
    void SendApplicationPause(bool paused);
    // Drops the lists' holes; the destroy flush calls it.
    void DropDestroyed();

    // How many components a step visits now (the tests' view of the lists).
    std::size_t FixedStepCount() const { return m_fixed.Size(); }
    std::size_t FrameStepCount() const { return m_frame.Size(); }
    std::size_t LateFrameStepCount() const { return m_lateFrame.Size(); }

private:
    void Create(Component& component);
    void QueueStart(Component& component);
    void SetListed(Component& component, std::uint8_t bit, StepList& list, std::uint8_t wanted);

    RoutineRunner& m_routines;
    int m_buildDepth { 0 };
    std::uint64_t m_nextSequence { 1 };
    std::vector<Ref<Component>> m_pendingCreation;
    std::vector<Ref<Component>> m_pendingStart;
    // The storage of the last lists walked, given back to the next ones, so
    // queueing a few starts or creations each frame allocates nothing.
    ScratchList<Ref<Component>> m_spareCreation;
    ScratchList<Ref<Component>> m_spareStart;
    // RefreshTree's snapshots, one stretch per level being walked.
    std::vector<Component*> m_walkComponents;
    std::vector<SceneObject*> m_walkChildren;
    StepList m_fixed;
    StepList m_frame;
    StepList m_lateFrame;
    StepList m_pause;
};

}

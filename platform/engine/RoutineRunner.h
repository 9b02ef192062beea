#pragma once

#include "platform/engine/Routine.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace platform::engine {

class Component;
class Time;

// Owns the started routines and resumes them once per frame, in the order
// they were started.
//
// - A frame visits only the routines whose wait can be over: those waiting
//   for this frame or for a time that has come (kept in queues by their due
//   frame or deadline), and those waiting on a condition, which is tested
//   every frame. A routine waiting 5 s costs nothing until then. The due
//   ones are resumed in start order, each condition tested when its turn
//   comes (so a routine resumed earlier in the frame can make it true).
// - A routine whose owner is destroyed, disabled or inactive is ended (its
//   frame destroyed, with its locals) at once; it does not come back when
//   the owner is enabled again — owners restart what they need in their
//   enable step.
// - A routine may start or stop routines, its own included, while it runs:
//   stopping the running one takes effect when it next suspends, and ended
//   entries are only freed between walks, so the walk never sees a freed one.
// - A handle of an ended routine stays stale when its entry is reused.
// - Routines started during the walk wait for a later frame (their first wait
//   never ends in the frame in which it began).
// - An error escaping a routine ends it with a log line.
class RoutineRunner {
public:
    explicit RoutineRunner(Time const& time);
    ~RoutineRunner();
    RoutineRunner(RoutineRunner const&) = delete;
    RoutineRunner& operator=(RoutineRunner const&) = delete;

    // Runs `routine` at once up to its first wait. Returns its handle, or an
    // empty handle when it finished at once (or was empty).
    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAllOf(Component const* owner);
    bool IsRunning(RoutineHandle handle) const;
    std::size_t Count() const;

    // Resumes every routine whose wait is over.
    void Step();
    // Ends every routine (engine shutdown).
    void Clear();

private:
    // The entries and what they wait for (RoutineRunner.cpp): entries lie in
    // slabs, in one cache line each, and are reused; a handle names a slot
    // and the slot's use, so a stale one finds nothing.
    class Store;
    // The owner is live for its routines (enabled, active, not destroyed).
    static bool OwnerIsLive(Component const& owner);

    std::unique_ptr<Store> m_store;
};

}

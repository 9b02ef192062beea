#pragma once

#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace platform::engine {

class Component;
class Time;

// Owns the started routines and resumes them once per frame, in the order
// they were started.
//
// - A routine whose owner is destroyed, disabled or inactive is ended (its
//   frame destroyed, with its locals); it does not come back when the owner is
//   enabled again — owners restart what they need in their enable step.
// - A routine may start or stop routines, its own included, while it runs:
//   stopping the running one takes effect when it next suspends, and entries
//   are only compacted between walks, so the walk never sees a moved entry.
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
    struct Entry;
    // Resumes the entry's innermost waiting frame; ends the entry when done.
    void Resume(Entry& entry);
    void End(Entry& entry);
    void Compact();

    Time const& m_time;
    std::vector<std::unique_ptr<Entry>> m_entries;
    std::uint64_t m_nextId { 1 };
    int m_walkDepth { 0 };
};

}

#pragma once

#include "platform/engine/Routine.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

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
    enum class Queue : std::uint8_t { None, NextFrame, EveryFrame, Frames, Scaled, Unscaled };
    using Due = std::set<std::pair<double, std::uint64_t>>; // due frame or time, then start order

    // Resumes the entry's innermost waiting frame; ends the entry when done.
    void Resume(Entry& entry);
    void End(Entry& entry);
    // Files a suspended entry under what it waits for.
    void Enqueue(Entry& entry);
    void TakeDue(Due& queue, double now, std::vector<Entry*>& due);
    Due* QueueOf(Entry const& entry);
    void Compact();

    Time const& m_time;
    std::map<std::uint64_t, std::unique_ptr<Entry>> m_entries; // by id: start order
    std::unordered_map<Component const*, std::vector<std::uint64_t>> m_byOwner;
    std::vector<std::uint64_t> m_ended;
    // What the waiting ones wait for.
    std::int64_t m_nextFrameNumber { 0 };
    std::vector<Entry*> m_nextFrame;  // the next frame (the common case)
    bool m_nextFrameSorted { true };  // in start order, as it mostly is (filed in resume order)
    std::vector<Entry*> m_everyFrame; // conditions
    Due m_frames;                     // a later frame
    Due m_scaled;                     // a scaled time
    Due m_unscaled;                   // an unscaled time
    std::vector<Entry*> m_due;        // this frame's, kept for its storage
    std::uint64_t m_nextId { 1 };
    int m_walkDepth { 0 };
};

}

#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform::anim {

// One animation playing on a track of an AnimationState. The state owns it;
// callers keep the shared pointer it hands out, which stays safe to read
// after the entry ended.
//
// Events, each to its listeners in the order they were added:
// - Complete: in the step in which the track time passes the animation's end
//   (once per step; each loop of a looping entry, once for the others).
//   Playing backwards (negative time scale) never completes.
// - End: once, when the entry is replaced on its track or the track is
//   cleared; after any Complete of that same entry.
class TrackEntry {
public:
    using Listener = std::function<void(TrackEntry&)>;

    TrackEntry(std::int32_t trackIndex, std::string animationName, float animationEnd, bool loop);

    std::int32_t TrackIndex() const { return m_trackIndex; }
    std::string const& AnimationName() const { return m_animationName; }
    // The animation's end time in seconds.
    float AnimationEnd() const { return m_animationEnd; }
    bool Loop() const { return m_loop; }

    float TrackTime() const { return m_trackTime; }
    // Non-finite times are refused with a log line.
    void SetTrackTime(float seconds);
    float TimeScale() const { return m_timeScale; }
    void SetTimeScale(float scale);
    // The time inside the animation: wrapped for loops, held in 0..end otherwise.
    float AnimationTime() const;

    bool HasCompleted() const { return m_completions > 0; }
    bool IsEnded() const { return m_ended; }

    void AddCompleteListener(Listener listener);
    void AddEndListener(Listener listener);

    // The state's side: advance by `deltaSeconds` (before the time scale) and
    // tell whether a Complete is due; raise the events.
    bool Advance(float deltaSeconds);
    void RaiseComplete();
    void RaiseEnd();

private:
    static void Raise(std::vector<Listener> const& listeners, TrackEntry& entry);

    std::int32_t m_trackIndex;
    std::string m_animationName;
    float m_animationEnd;
    bool m_loop;
    float m_trackTime { 0.0f };
    float m_timeScale { 1.0f };
    std::int32_t m_completions { 0 };
    bool m_ended { false };
    std::vector<Listener> m_complete;
    std::vector<Listener> m_end;
};

}

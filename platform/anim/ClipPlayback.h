#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace platform::anim {

struct AnimationClip;
struct AnimationEvent;

// The clock of one clip that plays: its time since it started (not wrapped,
// so time / length counts the loops), and the events it passes.
// An event fires once each time the clock passes its moment: for a one-shot
// clip once, for a looping clip once a loop. An event at the very moment the
// clip starts fires with the first step.
// The clip is read when it starts (its length, whether it loops, its event
// times): a clip is not changed while it plays.
class ClipPlayback {
public:
    // Starts `clip` (null: a state without a clip, of length 0) at `seconds`.
    void Start(AnimationClip const* clip, float seconds = 0.0f);
    // Moves the clock by `seconds` (negative or non-finite: not at all) and
    // appends the events passed, in time order.
    void Advance(float seconds, std::vector<AnimationEvent const*>& passed)
    {
        if (!std::isfinite(seconds) || seconds < 0.0f)
            seconds = 0.0f;
        float const from = m_time;
        float const to = m_time + seconds;
        bool const includeFrom = m_fresh;
        m_time = to;
        m_fresh = false;
        m_stepped = true;
        // Most clips (idle, run) carry no events, and most steps of the others
        // stay short of their next one: the time is all that moves.
        if (m_eventCount != 0 && (!m_nextKnown || !ShortOfNext(from, to))) {
            Pass(from, to, includeFrom, passed);
            SeekNext();
        }
    }

    // Advance for a step known to pass no event: true when it moved the
    // clock; false (the clock untouched) when the step may pass one.
    bool AdvancePassingNothing(float seconds)
    {
        if (!std::isfinite(seconds) || seconds < 0.0f)
            seconds = 0.0f;
        float const to = m_time + seconds;
        if (m_eventCount != 0 && (!m_nextKnown || !ShortOfNext(m_time, to)))
            return false;
        m_time = to;
        m_fresh = false;
        m_stepped = true;
        return true;
    }

    AnimationClip const* Clip() const { return m_clip; }
    float Time() const { return m_time; }
    float Length() const { return m_length; }
    bool Loops() const { return m_loop; }
    // Time / length; for a clip of length 0, 0 before the first step and 1 after.
    float NormalizedTime() const;
    // The earliest time at which NormalizedTime is no longer below
    // `normalized`, so a frame can compare its time instead of dividing;
    // NaN when the normalised time does not follow the time (length 0).
    float FirstTimeReaching(float normalized) const;

private:
    // Up to this many event times are kept beside the clock, so a step reads
    // no more than the clock itself until an event is passed.
    static constexpr std::size_t KeptTimes = 8;
    // m_eventCount when the clip's events are too many, or not in time order
    // (or not finite): each step then walks the clip's own list.
    static constexpr std::uint8_t WalkClip = 0xFF;

    // True when a step from `from` (the clock's time, past its first step)
    // to `to` passes no event: it ends before the next kept one, in the same
    // loop. Pass would find none.
    bool ShortOfNext(float from, float to) const
    {
        if (m_length <= 0.0f)
            return true;
        if (!m_loop)
            return from >= m_length || to < m_nextEvent;
        return std::floor(to / m_length) == m_loopFloor && to - m_loopFloor * m_length < m_nextEvent;
    }
    // Finds the next kept event after the clock's time (within its loop).
    void SeekNext();
    // The events of the step from `from` to `to`.
    void Pass(float from, float to, bool includeFrom, std::vector<AnimationEvent const*>& passed) const;
    void Collect(float from, float to, bool includeFrom, std::vector<AnimationEvent const*>& passed) const;

    AnimationClip const* m_clip { nullptr };
    float m_time { 0.0f };
    float m_length { 0.0f };
    bool m_loop { false };
    bool m_fresh { true };
    bool m_stepped { false };
    // m_nextEvent and m_loopFloor hold for the clock's time. Start forgets
    // them: its first step (which also passes the moment it starts at) walks.
    bool m_nextKnown { false };
    std::uint8_t m_eventCount { 0 };
    // The first kept event time after the clock's time, measured from its
    // loop's start (infinity: none left); a looping clip's loop, as
    // floor(time / length).
    float m_nextEvent { std::numeric_limits<float>::infinity() };
    float m_loopFloor { 0.0f };
    std::array<float, KeptTimes> m_eventTimes {};
};

}

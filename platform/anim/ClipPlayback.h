#pragma once

#include <vector>

namespace platform::anim {

struct AnimationClip;
struct AnimationEvent;

// The clock of one clip that plays: its time since it started (not wrapped,
// so time / length counts the loops), and the events it passes.
// An event fires once each time the clock passes its moment: for a one-shot
// clip once, for a looping clip once a loop. An event at the very moment the
// clip starts fires with the first step.
class ClipPlayback {
public:
    // Starts `clip` (null: a state without a clip, of length 0) at `seconds`.
    void Start(AnimationClip const* clip, float seconds = 0.0f);
    // Moves the clock by `seconds` (negative or non-finite: not at all) and
    // appends the events passed, in time order.
    void Advance(float seconds, std::vector<AnimationEvent const*>& passed);

    AnimationClip const* Clip() const { return m_clip; }
    float Time() const { return m_time; }
    float Length() const;
    // Time / length; for a clip of length 0, 0 before the first step and 1 after.
    float NormalizedTime() const;

private:
    AnimationClip const* m_clip { nullptr };
    float m_time { 0.0f };
    bool m_fresh { true };
    bool m_stepped { false };
};

}

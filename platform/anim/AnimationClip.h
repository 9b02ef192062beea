#pragma once

#include <string>
#include <vector>

namespace platform::anim {

// A call that a clip makes at a moment of its time line: the handler named
// `functionName` on the animated object gets `stringParameter`.
struct AnimationEvent {
    float time { 0.0f };
    std::string functionName;
    std::string stringParameter;
};

// An animation clip as data: its length, whether it loops, its events
// (sorted by time when loaded). Nothing is animated; the clock is what the
// game reads.
struct AnimationClip {
    std::string name;
    float length { 0.0f };
    bool loop { false };
    std::vector<AnimationEvent> events;
};

}

#pragma once

#include <string>
#include <vector>

namespace platform::anim {

// A call that a clip makes at a moment of its time line: the handler named
// `functionName` on the animated object gets the argument its function
// takes: `stringParameter`, `floatParameter`, or none.
struct AnimationEvent {
    float time { 0.0f };
    std::string functionName;
    std::string stringParameter;
    float floatParameter { 0.0f };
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

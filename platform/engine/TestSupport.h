#pragma once

#include "platform/engine/Engine.h"

#include <utility>

namespace platform::engine {

// The frame step tests use: 1/30 s, the game's frame rate.
inline constexpr float TestFrameSeconds = 1.0f / 30.0f;

// Steps the engine until `predicate` holds, at most `maxFrames` frames, and
// returns the predicate's last value (so a test can EXPECT_TRUE it). The
// predicate is tested before the first step too.
template<typename Predicate>
auto RunUntil(Engine& engine, int maxFrames, Predicate&& predicate, float frameSeconds = TestFrameSeconds)
{
    auto result = predicate();
    for (int frame = 0; frame < maxFrames && !result; ++frame) {
        engine.Step(frameSeconds);
        result = predicate();
    }
    return result;
}

// Steps the engine `frames` times.
inline void StepFrames(Engine& engine, int frames, float frameSeconds = TestFrameSeconds)
{
    for (int frame = 0; frame < frames; ++frame)
        engine.Step(frameSeconds);
}

}

#pragma once

#include "platform/engine/Engine.h"

#include <utility>

namespace platform::engine {

// The frame step tests use: 1/30 s, the game's frame rate.
inline constexpr float TestFrameSeconds = 1.0f / 30.0f;

// Steps the engine until `predicate` holds, at most `maxFrames` frames, and
// returns the predicate's last value. The predicate is tested before the
// first step too. A wait that may run out is asserted, with what it waited
// for: `ASSERT_TRUE(RunUntil(...)) << "the dialog is open"`; a test that only
// lets time pass steps StepFrames instead.
template<typename Predicate>
[[nodiscard]] auto RunUntil(Engine& engine, int maxFrames, Predicate&& predicate, float frameSeconds = TestFrameSeconds)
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

// The stepping a test world offers its tests, written once for every world
// that owns an `engine`: `class MyWorld : public SteppedWorld<MyWorld>`.
template<typename World>
class SteppedWorld {
public:
    void Frames(int count) { StepFrames(Self().engine, count); }

    template<typename Predicate>
    [[nodiscard]] bool RunUntil(Predicate&& predicate, int maxFrames = 120)
    {
        return engine::RunUntil(Self().engine, maxFrames, std::forward<Predicate>(predicate));
    }

private:
    World& Self() { return static_cast<World&>(*this); }
};

}

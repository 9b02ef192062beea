/*
 * Checks in which frame a delayed action runs, against a real engine that is stepped by hand. The
 * fixture supplies one owner and a frame length whose sums are exact, so expected frames can be
 * worked out on paper. The last test instead uses inexact steps and compares the delay with a
 * plain routine that adds up every frame, since rounding must come out the same in both.
 */
#include "foundation/SceneBehaviourExtensions.h"

#include "platform/engine/Engine.h"
#include "platform/engine/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <tuple>
#include <vector>

namespace Brenmar {
namespace {

using namespace platform::engine;

constexpr float Frame = 0.0625f; // exact in binary, so sums hit the delays exactly

class DelayActionTest : public ::testing::Test {
protected:
    DelayActionTest()
    {
        engine.Log().SetEcho(false);
        owner = &engine.CreateObject("Owner").AddComponent<Component>();
        engine.Step(Frame); // the owner's frame step is now Frame long
    }

    // The frame (1 = the first Step after starting) in which the action ran, or 0.
    int FiredFrame(float seconds, bool unscaled, int frames = 10)
    {
        // Stays -1 when the action has not run within `frames` steps. `frame` is still 0 during
        // the call below, so an action run at once records 0.
        int fired = -1;
        int frame = 0;
        SceneBehaviourExtensions::DelayAction(owner, seconds, [&] { fired = frame; }, unscaled);
        for (frame = 1; frame <= frames && fired < 0; ++frame)
            engine.Step(Frame);
        return fired;
    }

    Engine engine;
    Component* owner { nullptr };
};

TEST_F(DelayActionTest, FiresInTheFirstFrameWhoseSummedStepsReachTheDelay)
{
    // Worked example for 0.1: the call adds 0.0625, frame 1 finds that too little and adds up to
    // 0.125, frame 2 finds the delay reached and fires. For 0.5 the sum is 8 × 0.0625, and the
    // check in frame 8 is the first to see all eight.
    struct Case {
        float seconds;
        int frame; // 0: at once, in the call
    };
    // The first step, at the call, already adds the current frame's 1/16 s.
    for (Case const c : { Case { 0.0f, 0 }, Case { -1.0f, 0 }, Case { 0.01f, 1 }, Case { 0.0625f, 1 }, Case { 0.1f, 2 },
             Case { 0.125f, 2 }, Case { 0.5f, 8 } }) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(FiredFrame(c.seconds, false), c.frame);
    }
}

TEST_F(DelayActionTest, GameTimeStopsAtTimeScaleZeroAndRealTimeDoesNot)
{
    engine.GetTime().SetTimeScale(0.0f);
    engine.Step(Frame); // the current step is now 0 in game time
    // With a scaled step of 0 the sum never grows, so 40 frames pass without the action. The
    // unscaled step is still 1/16 s, which gives frame 8 as in the table above.
    EXPECT_EQ(FiredFrame(0.5f, false, 40), -1);
    EXPECT_EQ(FiredFrame(0.5f, true), 8);
}

TEST_F(DelayActionTest, InactiveOwnersAndStoppedHandlesNeverRunTheAction)
{
    int fired = 0;
    owner->Object().SetActive(false);
    EXPECT_FALSE(SceneBehaviourExtensions::DelayAction(owner, 0.1f, [&] { ++fired; }));
    // A zero delay would normally run the action inside the call, so this shows that the owner is
    // checked before that shortcut.
    EXPECT_FALSE(SceneBehaviourExtensions::DelayAction(owner, 0.0f, [&] { ++fired; }));
    owner->Object().SetActive(true);

    RoutineHandle stopped = SceneBehaviourExtensions::DelayAction(owner, 0.1f, [&] { ++fired; });
    ASSERT_TRUE(stopped);
    owner->StopRoutine(stopped);
    // Due in frame 4, where the sum is 0.25; it is dropped after one frame. The ten frames after
    // the reactivation would reveal a routine that had merely been paused.
    SceneBehaviourExtensions::DelayAction(owner, 0.2f, [&] { ++fired; });
    engine.Step(Frame);
    owner->Object().SetActive(false); // dropped with its owner's deactivation
    owner->Object().SetActive(true);
    StepFrames(engine, 10, Frame);

    EXPECT_FALSE(SceneBehaviourExtensions::DelayAction(owner, std::nanf(""), [&] { ++fired; }));
    EXPECT_FALSE(SceneBehaviourExtensions::DelayAction(nullptr, 0.0f, [&] { ++fired; }));
    EXPECT_EQ(fired, 0);
}


// A delay stepped every frame, summing each frame's step: what a sleeping
// delay must match frame for frame.
Routine SummedEveryFrame(Time const* time, float seconds, bool unscaled, std::int64_t* fired)
{
    // The comparison comes before the addition, as in the delay under test; swapping them would
    // fire a frame early.
    float elapsed = 0.0f;
    for (;;) {
        if (elapsed >= seconds) {
            *fired = time->FrameCount();
            co_return;
        }
        elapsed += unscaled ? time->UnscaledDeltaTime() : time->DeltaTime();
        co_await NextFrame();
    }
}

TEST_F(DelayActionTest, ASleepingDelayFiresInTheFrameOfOneSteppedEveryFrame)
{
    struct Case {
        char const* name;
        float seconds;
        bool unscaled;
        // From a frame on: its length and the time scale.
        std::vector<std::tuple<int, float, float>> changes;
    };
    constexpr float Thirtieth = 1.0f / 30.0f; // not exact in binary: the sums round
    // The 100 s run takes about 3000 frames, far beyond the 128 frames one sleep looks ahead, so
    // it chains many sleeps. The cases with changes alter the step while the delay may be asleep,
    // which makes it add up the slept frames itself.
    std::vector<Case> const cases {
        { "steady 1/30 s", 2.7f, false, {} },
        { "a long run", 100.0f, false, {} },
        { "a pause in the middle", 3.0f, false, { { 20, Thirtieth, 0.0f }, { 200, Thirtieth, 1.0f } } },
        { "real time through a pause", 3.0f, true, { { 20, Thirtieth, 0.0f }, { 200, Thirtieth, 1.0f } } },
        { "slow time, then fast", 5.0f, false, { { 10, Thirtieth, 0.3f }, { 90, Thirtieth, 2.5f } } },
        { "frames that change length", 4.0f, false, { { 5, 0.05f, 1.0f }, { 6, Thirtieth, 1.0f }, { 50, 0.0171f, 1.0f }, { 51, 0.1f, 1.0f } } },
        { "a change in the firing frame", 1.0f, false, { { 30, 0.02f, 1.0f } } },
        { "a change in the frame after the start", 1.0f, false, { { 1, 0.05f, 1.0f } } },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        Engine world;
        world.Log().SetEcho(false);
        auto* delayed = &world.CreateObject("Owner").AddComponent<Component>();
        world.Step(Thirtieth);
        Time const* time = &world.GetTime();
        std::int64_t fired = -1;
        std::int64_t expected = -1;
        // Both routines start between the same two steps, so both count the current frame's step
        // first and see the same steps afterwards.
        SceneBehaviourExtensions::DelayAction(delayed, c.seconds, [&] { fired = time->FrameCount(); }, c.unscaled);
        delayed->StartRoutine(SummedEveryFrame(time, c.seconds, c.unscaled, &expected));
        float length = Thirtieth;
        for (int frame = 1; frame <= 10000 && (fired < 0 || expected < 0); ++frame) {
            // A change is applied before the step of its frame, and its length and scale then hold
            // until the next entry.
            for (auto const& [from, frameLength, scale] : c.changes) {
                if (frame == from) {
                    length = frameLength;
                    world.GetTime().SetTimeScale(scale);
                }
            }
            world.Step(length);
        }
        // Had neither routine fired, both values would still be -1 and compare equal; this keeps
        // such a run from passing.
        EXPECT_GT(expected, 1);
        EXPECT_EQ(fired, expected);
    }
}

}
}

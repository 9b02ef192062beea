#include "foundation/SceneBehaviourExtensions.h"

#include "platform/engine/Engine.h"
#include "platform/engine/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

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
    EXPECT_EQ(FiredFrame(0.5f, false, 40), -1);
    EXPECT_EQ(FiredFrame(0.5f, true), 8);
}

TEST_F(DelayActionTest, InactiveOwnersAndStoppedHandlesNeverRunTheAction)
{
    int fired = 0;
    owner->Object().SetActive(false);
    EXPECT_FALSE(SceneBehaviourExtensions::DelayAction(owner, 0.1f, [&] { ++fired; }));
    EXPECT_FALSE(SceneBehaviourExtensions::DelayAction(owner, 0.0f, [&] { ++fired; }));
    owner->Object().SetActive(true);

    RoutineHandle stopped = SceneBehaviourExtensions::DelayAction(owner, 0.1f, [&] { ++fired; });
    ASSERT_TRUE(stopped);
    owner->StopRoutine(stopped);
    SceneBehaviourExtensions::DelayAction(owner, 0.2f, [&] { ++fired; });
    engine.Step(Frame);
    owner->Object().SetActive(false); // dropped with its owner's deactivation
    owner->Object().SetActive(true);
    StepFrames(engine, 10, Frame);

    EXPECT_FALSE(SceneBehaviourExtensions::DelayAction(owner, std::nanf(""), [&] { ++fired; }));
    EXPECT_FALSE(SceneBehaviourExtensions::DelayAction(nullptr, 0.0f, [&] { ++fired; }));
    EXPECT_EQ(fired, 0);
}

}
}

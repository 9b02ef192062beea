#include "platform/engine/Engine.h"

#include <gtest/gtest.h>

#include <limits>

namespace platform::engine {
namespace {

struct FixedCounter : Component {
    int steps = 0;
    void OnFixedStep() override { ++steps; }
};

TEST(FixedStepTest, StepsComeFromAnAccumulatorOnScaledTimeWithACap)
{
    struct Frame {
        float delta;
        float timeScale;
        int steps;
        double accumulated;
        bool dropped;
    };
    // 1/30 s in float is a little over a thirtieth, so six frames make ten steps.
    Frame const frames[] = {
        { 1.0f / 30.0f, 1.0f, 1, 0.0133333, false },
        { 1.0f / 30.0f, 1.0f, 2, 0.0066667, false },
        { 1.0f / 30.0f, 1.0f, 2, 0.0000000, false },
        { 1.0f / 30.0f, 1.0f, 1, 0.0133333, false },
        { 1.0f / 30.0f, 1.0f, 2, 0.0066667, false },
        { 1.0f / 30.0f, 1.0f, 2, 0.0000000, false },
        // A hitch: eight steps, and the rest (0.09 s) is dropped, not carried.
        { 0.25f, 1.0f, 8, 0.0, true },
        { 1.0f / 30.0f, 1.0f, 1, 0.0133333, false },
        // Time scale 0: no step, and nothing gathers.
        { 1.0f / 30.0f, 0.0f, 0, 0.0133333, false },
        { 0.25f, 0.0f, 0, 0.0133333, false },
        // Back to 1: the steps go on from what was left.
        { 1.0f / 30.0f, 1.0f, 2, 0.0066667, false },
        // Half speed: a 1/30 s frame holds 1/60 s of scaled time.
        { 1.0f / 30.0f, 0.5f, 1, 0.0033333, false },
    };
    Engine engine;
    engine.Log().SetEcho(false);
    auto& counter = engine.CreateObject("Counter").AddComponent<FixedCounter>();
    int row = 0;
    for (Frame const& frame : frames) {
        engine.Log().Clear();
        engine.GetTime().SetTimeScale(frame.timeScale);
        int const before = counter.steps;
        engine.Step(frame.delta);
        EXPECT_EQ(counter.steps - before, frame.steps) << "frame " << row;
        EXPECT_NEAR(engine.FixedSteps().Accumulated(), frame.accumulated, 1e-6) << "frame " << row;
        EXPECT_EQ(engine.Log().Contains("dropped 0.09"), frame.dropped) << "frame " << row;
        ++row;
    }
}

TEST(FixedStepTest, TheStepLengthIsASettingThatRefusesNonsense)
{
    Engine engine;
    engine.Log().SetEcho(false);
    auto& counter = engine.CreateObject("Counter").AddComponent<FixedCounter>();
    EXPECT_EQ(engine.GetTime().FixedDeltaTime(), Time::DefaultFixedDeltaTime);
    engine.GetTime().SetFixedDeltaTime(0.05f);
    engine.Step(0.1f);
    EXPECT_EQ(counter.steps, 2);
    for (float bad : { 0.0f, -0.02f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity() })
        engine.GetTime().SetFixedDeltaTime(bad);
    EXPECT_EQ(engine.GetTime().FixedDeltaTime(), 0.05f);
    EXPECT_TRUE(engine.Log().Contains("Time: a fixed step of"));
}

}
}

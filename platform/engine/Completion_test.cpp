/*
 * Checks how a routine waiting on a one-shot result goes on when the result comes early, twice,
 * after cancellation, or is replaced by the loss of a watched object. The routines write to a
 * shared log, and those that wait hand their fulfiller to the fixture, so the test body plays the
 * callback. Frames advance only through explicit steps, which makes the expected log exact.
 */
#include "platform/engine/Completion.h"

#include "platform/engine/Engine.h"
#include "platform/engine/TestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace platform::engine;

namespace {

struct Owner : Component { };

struct CompletionTest : ::testing::Test {
    CompletionTest() { engine.Log().SetEcho(false); }
    // Declared before the engine, so it is destroyed after it: routines hold a pointer to this
    // log.
    std::vector<std::string> log;
    Engine engine;
    Owner& owner = engine.CreateObject("Owner").AddComponent<Owner>();
    // Where a started routine hands its fulfiller out, as a loader's callback would hold it.
    std::function<void(int)> fulfil;
};

Routine AwaitValue(std::vector<std::string>* log, std::function<void(int)>* fulfil, Engine* engine)
{
    Completion<int> answer;
    *fulfil = answer.Fulfiller();
    log->push_back("waits");
    int const value = co_await answer;
    log->push_back("frame " + std::to_string(engine->GetTime().FrameCount()) + " got " + std::to_string(value));
}

TEST_F(CompletionTest, TheRoutineGoesOnTheFrameAfterTheFirstFulfilmentWithItsValue)
{
    owner.StartRoutine(AwaitValue(&log, &fulfil, &engine));
    // Starting runs the routine at once up to its first wait, before any frame.
    EXPECT_EQ(log, std::vector<std::string> { "waits" });
    engine.Step(0.02f);
    std::int64_t const fulfilledIn = engine.GetTime().FrameCount();
    // Between frames this only stores 5 and marks the state done; the call with 6 then finds it
    // done and is dropped.
    fulfil(5);
    fulfil(6);
    EXPECT_EQ(log.size(), 1u) << "never inside the callback";
    engine.Step(0.02f);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[1], "frame " + std::to_string(fulfilledIn + 1) + " got 5") << "the first fulfilment counts";
}

Routine AwaitReady(std::vector<std::string>* log)
{
    Completion<> done;
    done.Fulfil();
    co_await done;
    log->push_back("went on");
}

TEST_F(CompletionTest, AFulfilledCompletionDoesNotWait)
{
    owner.StartRoutine(AwaitReady(&log));
    // No step is needed, since the await finds the completion done and the routine runs to its end
    // inside StartRoutine.
    EXPECT_EQ(log, std::vector<std::string> { "went on" });
}

Routine AwaitWatched(std::vector<std::string>* log, Ref<Component> watched, std::function<void(int)>* fulfil)
{
    Completion<int> answer;
    answer.Watch(watched);
    *fulfil = answer.Fulfiller();
    int const value = co_await answer;
    log->push_back("got " + std::to_string(value));
}

TEST_F(CompletionTest, AWatchedObjectThatGoesEndsTheWaitWithADefault)
{
    auto& watched = engine.CreateObject("Screen").AddComponent<Owner>();
    owner.StartRoutine(AwaitWatched(&log, &watched, &fulfil));
    StepFrames(engine, 3);
    EXPECT_TRUE(log.empty());
    // Nothing has fulfilled the completion, so the wait ends through the watch and yields a
    // default int, logged as 0.
    engine.Destroy(watched.Object());
    StepFrames(engine, 2);
    EXPECT_EQ(log, std::vector<std::string> { "got 0" });
    fulfil(9); // late, and harmless
}

TEST_F(CompletionTest, AFulfilmentAfterTheRoutineWasCancelledChangesNothing)
{
    owner.StartRoutine(AwaitValue(&log, &fulfil, &engine));
    engine.Destroy(owner.Object());
    StepFrames(engine, 2);
    // The routine's own Completion is gone, but the fulfiller's share keeps the state alive, so
    // the value is stored and nobody resumes.
    fulfil(1);
    StepFrames(engine, 2);
    EXPECT_EQ(log, std::vector<std::string> { "waits" });
}

}

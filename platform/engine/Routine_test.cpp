/*
 * Drives coroutines started on components through whole engine frames and checks when they resume,
 * in what order, and what ends them. A test starts routines, which run inside the start call up to
 * their first wait, then steps the engine with chosen frame lengths and compares what the routines
 * left behind. They report through raw pointers to a log, a counter or a flag, so whatever they
 * still touch, even in a destructor, has to outlive them. Table-driven tests build a fresh engine
 * for each case, so frame counts, time scale and running routines do not carry over.
 */
#include "platform/engine/Engine.h"
#include "platform/engine/TestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

using namespace platform::engine;

namespace {

struct Owner : Component { };

struct RoutineTest : ::testing::Test {
    RoutineTest() { engine.Log().SetEcho(false); }
    // Declared before the engine, and so destroyed after it: a routine still waiting at the end of
    // a test may write to the log from a destructor while the engine goes down. `owner` comes last
    // because its initializer needs the built engine.
    std::vector<std::string> log;
    Engine engine;
    Owner& owner = engine.CreateObject("Owner").AddComponent<Owner>();
};

// The waits add up to three steps after the start: "frame" in the first, nothing in the second,
// "two frames" in the third, since the two frames are counted from the one in which that wait
// began.
Routine Steps(std::vector<std::string>* log)
{
    log->push_back("begin");
    co_await NextFrame();
    log->push_back("frame");
    co_await WaitFrames(2);
    log->push_back("two frames");
}

// Has no wait of its own, so a parent awaiting it gets the value without a frame passing.
BasicRoutine<int> Immediate(std::vector<std::string>* log)
{
    log->push_back("child");
    co_return 41;
}

// Gives its value one frame later, so the awaiting parent has to stay suspended across a step and
// be continued from here.
BasicRoutine<int> Waiting(std::vector<std::string>* log)
{
    co_await NextFrame();
    log->push_back("child waited");
    co_return 7;
}

// Takes the frame number by pointer because it is read again after a suspension; a copy would
// still hold the number from the start.
Routine Parent(std::vector<std::string>* log, std::int64_t const* frame)
{
    int const value = co_await Immediate(log);
    log->push_back("same frame " + std::to_string(*frame) + " got " + std::to_string(value));
    int const later = co_await Waiting(log);
    log->push_back("frame " + std::to_string(*frame) + " got " + std::to_string(later));
}

Routine Timed(std::vector<std::string>* log, bool scaled)
{
    if (scaled)
        co_await WaitSeconds(0.5f);
    else
        co_await WaitSecondsRealtime(0.5f);
    log->push_back(scaled ? "scaled" : "unscaled");
}

// The first tick falls inside the start call, so `ticks` is one more than the number of frames
// that resumed it: 2 after one step.
Routine Forever(int* ticks)
{
    for (;;) {
        ++*ticks;
        co_await NextFrame();
    }
}

// The condition captures only a plain pointer, and the wait is awaited as a temporary; a condition
// that owns something goes through a named wait instead, as in UntilShared.
Routine Until(bool const* flag, std::vector<std::string>* log)
{
    co_await WaitUntil([flag] { return *flag; });
    log->push_back("condition");
}

// A condition that owns a share of its state, waited on through a named awaiter.
Routine UntilShared(std::shared_ptr<bool> flag)
{
    // `ready` is a local of the coroutine, so it lives across the suspension and is destroyed with
    // the frame when the routine is cancelled.
    auto ready = WaitUntilCondition([flag] { return *flag; });
    co_await ready;
}

Routine Throws()
{
    // Moves the throw out of the start call and into a later engine step, where the runner is the
    // one resuming the routine.
    co_await NextFrame();
    throw std::runtime_error("broken routine");
}

}

TEST_F(RoutineTest, StartsSynchronouslyAndResumesFrameByFrame)
{
    RoutineHandle handle = owner.StartRoutine(Steps(&log));
    EXPECT_EQ(log, std::vector<std::string> { "begin" }) << "runs up to its first wait inside the call";
    EXPECT_TRUE(owner.IsRoutineRunning(handle));
    engine.Step(TestFrameSeconds);
    EXPECT_EQ(log.back(), "frame");
    engine.Step(TestFrameSeconds);
    // This is the first of the two frames waited for, so nothing may be logged yet.
    EXPECT_EQ(log.size(), 2u);
    engine.Step(TestFrameSeconds);
    EXPECT_EQ(log.back(), "two frames");
    EXPECT_FALSE(owner.IsRoutineRunning(handle));
}

TEST_F(RoutineTest, NestedRoutineWithoutWaitContinuesInTheSameFrame)
{
    std::int64_t const* frame = nullptr;
    std::int64_t frameCount = 0;
    frame = &frameCount;
    owner.StartRoutine(Parent(&log, frame));
    std::vector<std::string> expected { "child", "same frame 0 got 41" };
    EXPECT_EQ(log, expected);
    // Set before the step because the parent reads it during the step, right after its child
    // returns.
    frameCount = 1;
    engine.Step(TestFrameSeconds);
    expected.push_back("child waited");
    expected.push_back("frame 1 got 7");
    EXPECT_EQ(log, expected) << "the parent goes on in the frame its child ends";
}

TEST_F(RoutineTest, ScaledWaitsStopAtTimeScaleZeroWhileUnscaledRun)
{
    owner.StartRoutine(Timed(&log, true));
    owner.StartRoutine(Timed(&log, false));
    engine.GetTime().SetTimeScale(0.0f);
    // Six frames of 0.1 s carry unscaled time past 0.5 s, while scaled time stands still at time
    // scale 0.
    StepFrames(engine, 6, 0.1f);
    EXPECT_EQ(log, std::vector<std::string> { "unscaled" });
    engine.GetTime().SetTimeScale(1.0f);
    StepFrames(engine, 4, 0.1f);
    EXPECT_EQ(log.size(), 1u) << "0.4 s of scaled time is not yet 0.5";
    // The fifth frame at time scale 1 brings scaled time to 0.5 s; the six paused frames added
    // nothing.
    engine.Step(0.1f);
    EXPECT_EQ(log.back(), "scaled");
}

TEST_F(RoutineTest, DisabledOrDestroyedOwnerEndsItsRoutines)
{
    int ticks = 0;
    owner.StartRoutine(Forever(&ticks));
    engine.Step(TestFrameSeconds);
    // One tick from the start call and one from the step.
    EXPECT_EQ(ticks, 2);
    owner.SetEnabled(false);
    engine.Step(TestFrameSeconds);
    owner.SetEnabled(true);
    engine.Step(TestFrameSeconds);
    EXPECT_EQ(ticks, 2) << "a disabled owner's routines end and do not come back";
    EXPECT_EQ(engine.Routines().Count(), 0u);

    owner.StartRoutine(Forever(&ticks));
    owner.Object().SetActive(false);
    // No step lies between the deactivation and this count, so the routine has to be ended inside
    // SetActive itself.
    EXPECT_EQ(engine.Routines().Count(), 0u);
    owner.Object().SetActive(true);
    // An id of 0 marks the empty handle. Here the routine must start, because reactivating the
    // object makes its owner fit for new routines even though the old ones stay ended.
    EXPECT_FALSE(owner.StartRoutine(Forever(&ticks)).id == 0);
    EXPECT_EQ(engine.Routines().Count(), 1u);
    engine.Destroy(owner.Object());
    // Destruction is carried out at the end of a frame, so the count is read only after this step.
    engine.Step(TestFrameSeconds);
    EXPECT_EQ(engine.Routines().Count(), 0u) << "a destroyed owner's routines end with it";
}

// An owner whose routines have all ended is still an owner: a disable ends
// the next ones, even one that disables its owner in its own first step.
Routine DisablesItsOwner(Component* owner, int* ticks)
{
    // Runs inside the start call, before the caller has a handle. The body still goes on to its
    // first wait, which is why the tick below is counted once before the routine is ended.
    owner->SetEnabled(false);
    for (;;) {
        ++*ticks;
        co_await NextFrame();
    }
}

TEST_F(RoutineTest, AnOwnerWhoseRoutinesEndedLosesItsLaterOnesWhenDisabled)
{
    owner.StartRoutine(Steps(&log));
    StepFrames(engine, 3, TestFrameSeconds);
    ASSERT_EQ(engine.Routines().Count(), 0u);
    owner.SetEnabled(false); // finds nothing left to end
    owner.SetEnabled(true);

    int ticks = 0;
    owner.StartRoutine(Forever(&ticks));
    owner.SetEnabled(false);
    EXPECT_EQ(engine.Routines().Count(), 0u) << "the routine started after the others ended";
    owner.SetEnabled(true);
    engine.Step(TestFrameSeconds); // the ended one is let go
    owner.SetEnabled(false);       // nothing left again
    owner.SetEnabled(true);

    int selfTicks = 0;
    // The handle comes back empty because the routine was already over when the start call
    // returned, so there is nothing left for the caller to stop.
    EXPECT_EQ(owner.StartRoutine(DisablesItsOwner(&owner, &selfTicks)).id, 0u) << "ended at its first wait";
    EXPECT_EQ(engine.Routines().Count(), 0u);
    owner.SetEnabled(true);
    StepFrames(engine, 2, TestFrameSeconds);
    // Both counters keep the single tick of their start call; a routine that survived its owner's
    // disabling would have added more in the two frames just stepped.
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(selfTicks, 1);
}

Routine TwoFrames(std::vector<std::string>* log)
{
    co_await WaitFrames(2);
    log->push_back("two frames");
}

// Conditions are tested at every frame, whichever waits were filed beside them.
TEST_F(RoutineTest, AConditionIsTestedEveryFrameBesideLongerFrameWaits)
{
    // Runs both filing orders, since the result must not depend on whether the longer frame wait
    // or the condition was filed first.
    for (bool const frameWaitFirst : { true, false }) {
        SCOPED_TRACE(frameWaitFirst ? "the frame wait filed first" : "the condition filed first");
        Engine world;
        world.Log().SetEcho(false);
        auto& holder = world.CreateObject("Owner").AddComponent<Owner>();
        std::vector<std::string> steps;
        bool ready = false;
        if (frameWaitFirst)
            holder.StartRoutine(TwoFrames(&steps));
        holder.StartRoutine(Until(&ready, &steps));
        if (!frameWaitFirst)
            holder.StartRoutine(TwoFrames(&steps));
        // Set after both routines are waiting, so the next step is the first in which the
        // condition can be found true, one frame before the two-frame wait ends.
        ready = true;
        world.Step(TestFrameSeconds);
        EXPECT_EQ(steps, std::vector<std::string> { "condition" });
        world.Step(TestFrameSeconds);
        EXPECT_EQ(steps, (std::vector<std::string> { "condition", "two frames" }));
    }
}

TEST_F(RoutineTest, StopConditionDelayedActionsAndErrors)
{
    int ticks = 0;
    RoutineHandle forever = owner.StartRoutine(Forever(&ticks));
    owner.StopRoutine(forever);
    engine.Step(TestFrameSeconds);
    // Only the tick from the start call: the routine was stopped before a frame could resume it.
    EXPECT_EQ(ticks, 1);

    bool flag = false;
    owner.StartRoutine(Until(&flag, &log));
    engine.Step(TestFrameSeconds);
    EXPECT_TRUE(log.empty());
    flag = true;
    engine.Step(TestFrameSeconds);
    EXPECT_EQ(log, std::vector<std::string> { "condition" });

    int fired = 0;
    owner.RunAfter(0.1f, [&] { ++fired; });
    auto& other = engine.CreateObject("Other").AddComponent<Owner>();
    other.RunAfter(0.1f, [&] { fired += 100; });
    // Destroyed before its 0.1 s are over, so its pending action must be dropped.
    engine.Destroy(other.Object());
    // Five frames of 0.05 s make 0.25 s, past both delays. If the destroyed owner's action ran as
    // well, `fired` would be 101.
    StepFrames(engine, 5, 0.05f);
    EXPECT_EQ(fired, 1) << "a delayed action dies with its owner";

    owner.StartRoutine(Throws());
    engine.Step(TestFrameSeconds);
    EXPECT_TRUE(engine.Log().Contains("broken routine"));
    // The throwing routine is gone after its error was logged, and the error did not leave the
    // engine's step.
    EXPECT_EQ(engine.Routines().Count(), 0u);

    owner.Object().SetActive(false);
    // Starting on an inactive owner is refused with an empty handle and a log line, not with an
    // exception.
    EXPECT_FALSE(owner.StartRoutine(Forever(&ticks)));
    EXPECT_TRUE(engine.Log().Contains("not active and enabled"));
}

TEST(RunUntil, ReturnsThePredicatesValue)
{
    Engine engine;
    // The limit is 10 frames, but stepping stops as soon as the predicate holds, which leaves the
    // frame count at 3.
    EXPECT_TRUE(RunUntil(engine, 10, [&] { return engine.GetTime().FrameCount() == 3; }));
    EXPECT_EQ(engine.GetTime().FrameCount(), 3);
    // A predicate that never holds uses up the whole limit: two more frames take the count from 3
    // to 5.
    EXPECT_FALSE(RunUntil(engine, 2, [] { return false; }));
    EXPECT_EQ(engine.GetTime().FrameCount(), 5);
}

namespace {

// Counts how many frames' locals were destroyed, to see cancellation reach nested routines.
struct Guard {
    int* destroyed;
    ~Guard() { ++*destroyed; }
};

// Never ends by itself, so its guard can only be counted when the routine is cancelled.
Routine NestedForever(int* destroyed)
{
    Guard guard { destroyed };
    for (;;)
        co_await NextFrame();
}

// Stays suspended in its child for good. Cancelling it should destroy two frames, its own and the
// nested one, and so add 2 to the counter.
Routine OuterForever(int* destroyed)
{
    Guard guard { destroyed };
    co_await NestedForever(destroyed);
}

// Takes the handle by pointer because the caller gets it only when the start call returns. It must
// not be read before the first wait is over.
Routine StopsItself(Component* owner, RoutineHandle const* self, int* after)
{
    co_await NextFrame();
    owner->StopRoutine(*self);
    ++*after; // still runs: the stop takes effect at the next suspension
    co_await NextFrame();
    ++*after;
}

Routine StopsAll(Component* owner, int* after)
{
    co_await NextFrame();
    // Stops this routine too and then asks for its owner's destruction, all while the body is
    // running. The first increment still happens; the second lies behind a wait that never ends.
    owner->StopAllRoutines();
    owner->GetEngine().Destroy(owner->Object());
    ++*after;
    co_await NextFrame();
    ++*after;
}

}

TEST_F(RoutineTest, StoppingFromInsideRoutinesAndCancellingNestedOnes)
{
    int destroyed = 0;
    RoutineHandle outer = owner.StartRoutine(OuterForever(&destroyed));
    engine.Step(TestFrameSeconds);
    owner.StopRoutine(outer);
    // One guard from the outer routine and one from the routine it was awaiting.
    EXPECT_EQ(destroyed, 2) << "stopping a routine cancels the routine it awaits";

    int after = 0;
    RoutineHandle self;
    // The routine is already suspended at its first wait when `self` is assigned, and it reads
    // `self` only in the next step.
    self = owner.StartRoutine(StopsItself(&owner, &self, &after));
    engine.Step(TestFrameSeconds);
    engine.Step(TestFrameSeconds);
    EXPECT_EQ(after, 1);
    EXPECT_FALSE(owner.IsRoutineRunning(self));

    int ticks = 0;
    owner.StartRoutine(Forever(&ticks));
    // Placed between two other routines, so that stopping them all covers one already resumed in
    // this frame and one whose turn has not come.
    owner.StartRoutine(StopsAll(&owner, &after));
    owner.StartRoutine(OuterForever(&destroyed));
    engine.Step(TestFrameSeconds);
    engine.Step(TestFrameSeconds);
    // One from the routine that stopped itself plus one from this one.
    EXPECT_EQ(after, 2);
    // The earlier 2 plus 2 more for the second outer and nested pair, stopped along with the other
    // routines.
    EXPECT_EQ(destroyed, 4);
    EXPECT_EQ(engine.Routines().Count(), 0u);
}

TEST_F(RoutineTest, CancellingAWaitOnAnOwningConditionReleasesItsShareOnce)
{
    auto flag = std::make_shared<bool>(false);
    owner.StartRoutine(UntilShared(flag));
    engine.Step(TestFrameSeconds);
    // The coroutine's parameter and the condition's capture hold shares beside the test's own.
    EXPECT_GT(flag.use_count(), 1);
    engine.Destroy(owner.Object());
    engine.Step(TestFrameSeconds);
    // Exactly 1 is the test's own share. A higher count would mean a share was kept, and releasing
    // one twice would have taken the test's share away.
    EXPECT_EQ(flag.use_count(), 1) << "the routine's shares went with it, each exactly once";
}

// Awaiting an owning condition as a temporary is what double-frees under our
// compiler, so only a named wait may be awaited.
template<typename T>
concept AwaitableByOperator = requires(T&& wait) { std::forward<T>(wait).operator co_await(); };
// T is a reference type, so forwarding keeps the kind of value: the first check calls the operator
// on a named object, the second on an expiring one.
static_assert(AwaitableByOperator<NamedRoutineWait&>);
static_assert(!AwaitableByOperator<NamedRoutineWait&&>, "a temporary owning wait must not be awaitable");

namespace {

Routine WaitFive(bool scaled, std::int64_t const* frame, std::int64_t* resumedAt)
{
    if (scaled)
        co_await WaitSeconds(5.0f);
    else
        co_await WaitSecondsRealtime(5.0f);
    *resumedAt = *frame;
}

struct FiveSecondCase {
    char const* name;
    bool scaled;
    // The frame lengths, repeated until the wait ends, and the time scale from a frame on.
    std::vector<float> frames;
    // The first number counts the frames already stepped, so { 16, 0.0f } takes effect on the 17th
    // frame.
    std::vector<std::pair<int, float>> timeScales;
    std::int64_t resumesAt;
};

}

TEST_F(RoutineTest, AFiveSecondWaitResumesInTheFrameThatReachesFiveSeconds)
{
    // The frame lengths and scales are sums of powers of two, so the running time is exact and 40
    // frames of 0.125 s make 5 s with no rounding. In the pause case 16 frames give 2 s, frames 17
    // to 116 give none, and 24 more give the last 3 s: frame 140.
    std::vector<FiveSecondCase> const cases {
        { "fixed frames of 1/8 s", true, { 0.125f }, {}, 40 },
        // 0.25 + 0.5 + 0.125 a round: 4.625 s after frame 16, 5.125 s after frame 17.
        { "variable frames", true, { 0.25f, 0.5f, 0.125f }, {}, 17 },
        { "unscaled at time scale 0", false, { 0.125f }, { { 0, 0.0f } }, 40 },
        { "unscaled at double speed", false, { 0.125f }, { { 0, 2.0f } }, 40 },
        // 2 s, then 100 frames at time scale 0, then the 3 s left.
        { "scaled, across a pause", true, { 0.125f }, { { 16, 0.0f }, { 116, 1.0f } }, 140 },
        { "scaled at double speed", true, { 0.125f }, { { 0, 2.0f } }, 20 },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        Engine world;
        world.Log().SetEcho(false);
        auto& waiter = world.CreateObject("Waiter").AddComponent<Owner>();
        std::int64_t frame = 0;
        std::int64_t resumedAt = -1;
        waiter.StartRoutine(WaitFive(c.scaled, &frame, &resumedAt));
        // Counts in the variable the routine reads through its pointer, so it notes the number of
        // the step that resumed it. The -1 means not resumed yet, and the bound of 400 ends the
        // loop if the wait never does.
        for (frame = 1; frame <= 400 && resumedAt < 0; ++frame) {
            for (auto const& [from, scale] : c.timeScales) {
                if (frame - 1 == from)
                    world.GetTime().SetTimeScale(scale);
            }
            // Cycles through the listed lengths; a list of one gives equal frames.
            world.Step(c.frames[static_cast<std::size_t>(frame - 1) % c.frames.size()]);
        }
        EXPECT_EQ(resumedAt, c.resumesAt);
    }
}

namespace {

Routine SetAfter(float seconds, bool* flag, std::vector<std::string>* log)
{
    co_await WaitSeconds(seconds);
    *flag = true;
    log->push_back("timer");
}

Routine Sleeper(std::vector<std::string>* log)
{
    co_await WaitSeconds(1000.0f);
    log->push_back("sleeper");
}

}

TEST_F(RoutineTest, DueRoutinesResumeInStartOrderWithConditionsTestedInTurn)
{
    bool flag = false;
    owner.StartRoutine(Until(&flag, &log)); // before the timer: sees the flag only next frame
    owner.StartRoutine(Sleeper(&log));
    owner.StartRoutine(SetAfter(0.5f, &flag, &log));
    bool later = false;
    // A named wait, reached by pointer from the routine below, so it has to stay alive for as long
    // as that routine waits on it.
    auto waitLater = WaitUntilCondition([&] { return flag; });
    // Takes its state as parameters, which are copied into the coroutine's frame; captures would
    // stay in the lambda object instead.
    auto second = [](NamedRoutineWait* wait, bool* done) -> Routine {
        co_await *wait;
        *done = true;
    };
    owner.StartRoutine(second(&waitLater, &later)); // after the timer: sees it in the same frame
    // The timer ends in the fifth frame. The first condition was already tested false earlier in
    // that frame, while the one started after the timer is tested with the flag set.
    StepFrames(engine, 5, 0.1f);
    EXPECT_EQ(log, std::vector<std::string> { "timer" });
    EXPECT_TRUE(later) << "a condition after the timer is tested once the timer has run";
    engine.Step(0.1f);
    EXPECT_EQ(log, (std::vector<std::string> { "timer", "condition" }));
    EXPECT_EQ(engine.Routines().Count(), 1u) << "the sleeper still waits";
    owner.SetEnabled(false);
    EXPECT_EQ(engine.Routines().Count(), 0u) << "a sleeping routine ends with its owner at once";
}

namespace {

enum class OwnerChange { Disable, DeactivateParent, Destroy, None };

// Does `change` to the second owner's state, from a routine that comes first in the frame.
Routine ChangeThenWait(Component* victim, OwnerChange change)
{
    // Delays the change into the first step, where this routine is resumed ahead of the victim's,
    // which was started later.
    co_await NextFrame();
    switch (change) {
    case OwnerChange::Disable:
        victim->SetEnabled(false);
        break;
    case OwnerChange::DeactivateParent:
        // The victim's object must have a parent here. Its own active setting is left alone, so
        // this checks that the state of the parent counts.
        victim->Object().Parent()->SetActive(false);
        break;
    case OwnerChange::Destroy:
        victim->GetEngine().Destroy(victim->Object());
        break;
    case OwnerChange::None:
        break;
    }
    // Keeps this routine waiting beyond the test, so it accounts for one of the routines counted
    // afterwards.
    co_await WaitSeconds(1000.0f);
}

}

TEST_F(RoutineTest, AnOwnerThatStopsBeingLiveEarlierInTheFrameLosesItsDueRoutineAtOnce)
{
    struct Case {
        char const* name;
        OwnerChange change;
        int ticksThisFrame; // the victim's routine after the change, this frame
        std::size_t routinesAfter;
    };
    Case const cases[] {
        { "nothing changes", OwnerChange::None, 2, 2 },
        { "disabled", OwnerChange::Disable, 1, 1 },
        { "parent deactivated", OwnerChange::DeactivateParent, 1, 1 },
        // Destruction waits for the end of the frame: the routine still runs in it.
        { "destroyed", OwnerChange::Destroy, 2, 1 },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        Engine world;
        world.Log().SetEcho(false);
        auto& first = world.CreateObject("First").AddComponent<Owner>();
        auto& parent = world.CreateObject("Parent");
        auto& victim = world.CreateObject("Victim", &parent).AddComponent<Owner>();
        int ticks = 0;
        first.StartRoutine(ChangeThenWait(&victim, c.change));
        victim.StartRoutine(Forever(&ticks));
        ASSERT_EQ(ticks, 1);
        world.Step(TestFrameSeconds);
        // The start call gave one tick. A second one appears only when the victim's owner was
        // still live at its turn in this frame.
        EXPECT_EQ(ticks, c.ticksThisFrame);
        world.Step(TestFrameSeconds);
        EXPECT_EQ(world.Routines().Count(), c.routinesAfter);
        // With no change the second step adds a third tick; in the other cases the number stays
        // where the first step left it.
        EXPECT_EQ(ticks, c.change == OwnerChange::None ? 3 : c.ticksThisFrame) << "a routine of an owner that is not live never comes back";
    }
}

namespace {

Routine ZeroWait(std::vector<std::string>* log, TimeKind time)
{
    if (time == TimeKind::Scaled)
        co_await WaitSeconds(0.0f);
    else
        co_await WaitSecondsRealtime(0.0f);
    log->push_back("over");
}

// Starts a zero-second wait from its first frame step.
struct StartsInItsFrame : Component {
    std::vector<std::string>* log = nullptr;
    TimeKind time = TimeKind::Scaled;
    bool started = false;
    void OnFrame() override
    {
        // Exchange returns the old value while setting the flag, so the wait is started by the
        // first frame step alone.
        if (!std::exchange(started, true))
            StartRoutine(ZeroWait(log, time));
    }
};

}

TEST_F(RoutineTest, AWaitThatBeganInThisFramesStepsEndsNextFrameEvenWhenAlreadyDue)
{
    for (TimeKind time : { TimeKind::Scaled, TimeKind::Unscaled }) {
        SCOPED_TRACE(time == TimeKind::Scaled ? "scaled" : "unscaled");
        Engine world;
        world.Log().SetEcho(false);
        std::vector<std::string> steps;
        auto& starter = world.CreateObject("Starter").AddComponent<StartsInItsFrame>();
        starter.log = &steps;
        starter.time = time;
        // The component starts its routine inside this step, so the wait begins and is due within
        // the same frame.
        world.Step(TestFrameSeconds);
        EXPECT_TRUE(steps.empty()) << "a wait of 0 s is due at once, but began in this frame";
        world.Step(TestFrameSeconds);
        EXPECT_EQ(steps, std::vector<std::string> { "over" });
    }
}

namespace {

// Keeps `Size` numbers in its frame and counts, every frame, those that changed.
template<int Size>
Routine Keeper(int seed, int* broken, int* turns)
{
    // Each routine gets its own range of numbers: seeds lie 7919 apart and the largest array holds
    // 1500, so values written by another keeper would show up as changed.
    std::array<int, Size> kept {};
    for (int i = 0; i < Size; ++i)
        kept[static_cast<std::size_t>(i)] = seed * 7919 + i;
    for (;;) {
        // Suspends before checking, so the numbers have to survive in the coroutine frame while
        // other routines start and end.
        co_await NextFrame();
        for (int i = 0; i < Size; ++i)
            *broken += kept[static_cast<std::size_t>(i)] != seed * 7919 + i ? 1 : 0;
        ++*turns;
    }
}

}

TEST_F(RoutineTest, FramesOfEverySizeKeepTheirLocalsWhileOthersStartAndEnd)
{
    // Frames from a few bytes to past the pooled sizes, started and ended in
    // turns so that ended frames are taken again by new routines.
    using Starter = RoutineHandle (*)(Owner&, int, int*, int*);
    // Lambdas without captures convert to a plain function pointer, which lets six different
    // instantiations share one array.
    Starter const starters[] = {
        [](Owner& o, int s, int* b, int* t) { return o.StartRoutine(Keeper<1>(s, b, t)); },
        [](Owner& o, int s, int* b, int* t) { return o.StartRoutine(Keeper<5>(s, b, t)); },
        [](Owner& o, int s, int* b, int* t) { return o.StartRoutine(Keeper<16>(s, b, t)); },
        [](Owner& o, int s, int* b, int* t) { return o.StartRoutine(Keeper<61>(s, b, t)); },
        [](Owner& o, int s, int* b, int* t) { return o.StartRoutine(Keeper<300>(s, b, t)); },
        [](Owner& o, int s, int* b, int* t) { return o.StartRoutine(Keeper<1500>(s, b, t)); },
    };
    int broken = 0;
    int turns = 0;
    int seed = 0;
    std::vector<RoutineHandle> running;
    // A round starts 18 routines and then ends every other one, rounding up. The numbers left are
    // 9, 13, 15, 16, 17 and 17, so long-lived frames sit beside newly started ones.
    for (int round = 0; round < 6; ++round) {
        for (int copy = 0; copy < 3; ++copy) {
            for (auto start : starters)
                running.push_back(start(owner, ++seed, &broken, &turns));
        }
        engine.Step(TestFrameSeconds);
        // End every other one, oldest first.
        for (std::size_t i = 0; i < running.size(); i += 2)
            owner.StopRoutine(running[i]);
        // Drops the stopped ones by asking the engine, so the list also depends on ended handles
        // reading as not running.
        std::erase_if(running, [&](RoutineHandle handle) { return !owner.IsRoutineRunning(handle); });
        engine.Step(TestFrameSeconds);
    }
    int const before = turns;
    engine.Step(TestFrameSeconds);
    EXPECT_EQ(broken, 0) << "a frame's locals were overwritten";
    // One more frame must resume each survivor exactly once, 17 in all.
    EXPECT_EQ(turns - before, static_cast<int>(running.size()));
    EXPECT_EQ(engine.Routines().Count(), running.size());
}

TEST_F(RoutineTest, AHandleOfAnEndedRoutineNamesNoneEvenWhenItsPlaceIsTakenAgain)
{
    int firstTicks = 0;
    int secondTicks = 0;
    RoutineHandle const first = owner.StartRoutine(Forever(&firstTicks));
    owner.StopRoutine(first);
    engine.Step(TestFrameSeconds); // the ended entry is let go
    RoutineHandle const second = owner.StartRoutine(Forever(&secondTicks));
    // The two handles must differ even if the second routine took the first one's place.
    EXPECT_NE(first, second);
    EXPECT_FALSE(owner.IsRoutineRunning(first));
    EXPECT_TRUE(owner.IsRoutineRunning(second));
    owner.StopRoutine(first); // stale: stops nothing
    engine.Step(TestFrameSeconds);
    // One tick from its start and one from the step after the stale stop.
    EXPECT_EQ(secondTicks, 2);
    EXPECT_TRUE(owner.IsRoutineRunning(second));
    EXPECT_EQ(firstTicks, 1);
}

namespace {

// Waits on a condition that, once `*ready`, disables the routine's own owner and holds.
Routine DisablesItsOwnerInItsCondition(Owner* owner, bool const* ready, bool* after)
{
    co_await WaitUntil([owner, ready] {
        if (!*ready)
            return false;
        // Ends the routine whose wait is being tested, from inside the test.
        owner->SetEnabled(false);
        // Reports the wait as over although the routine has just been ended, so the caller has to
        // check for that before resuming.
        return true;
    });
    *after = true;
}

}

TEST_F(RoutineTest, AConditionThatEndsItsOwnRoutineIsNotFollowedByAResume)
{
    bool ready = false;
    bool after = false;
    owner.StartRoutine(DisablesItsOwnerInItsCondition(&owner, &ready, &after));
    engine.Step(TestFrameSeconds);
    ready = true;
    engine.Step(TestFrameSeconds);
    EXPECT_FALSE(after) << "the routine ended with its owner's disabling, inside its own condition";
    EXPECT_EQ(engine.Routines().Count(), 0u);
    engine.Step(TestFrameSeconds);
    EXPECT_FALSE(after);
}

namespace {

// Notes whether it was destroyed while the condition holding it was running.
struct CallWitness {
    bool const* inCall;
    bool* destroyedInCall;
    std::array<int, 32> padding {}; // too big to sit inside the condition's own storage
    // Copies made while the condition is built and stored are destroyed too, but `*inCall` is
    // false then, so they leave no mark.
    ~CallWitness()
    {
        if (inCall && *inCall)
            *destroyedInCall = true;
    }
};

Routine DisablesItsOwnerInALargeCondition(Owner* owner, bool const* ready, bool* inCall, bool* destroyedInCall)
{
    auto wait = WaitUntilCondition([owner, ready, inCall, witness = CallWitness { inCall, destroyedInCall }] {
        if (!*ready)
            return false;
        *inCall = true;
        // `wait` is a local of the routine ended here, so the frame holding it must stay in place
        // until this call has returned.
        owner->SetEnabled(false);
        // Still reads its own captures after ending its routine.
        bool const intact = witness.padding[0] == 0;
        *inCall = false;
        // True as long as the zeroed padding was not overwritten during the call.
        return intact;
    });
    co_await wait;
}

}

TEST_F(RoutineTest, AConditionThatEndsItsOwnRoutineIsDestroyedOnlyAfterItReturns)
{
    bool ready = false;
    bool inCall = false;
    bool destroyedInCall = false;
    owner.StartRoutine(DisablesItsOwnerInALargeCondition(&owner, &ready, &inCall, &destroyedInCall));
    engine.Step(TestFrameSeconds);
    ready = true;
    engine.Step(TestFrameSeconds);
    EXPECT_FALSE(destroyedInCall) << "the condition was destroyed while it ran";
    EXPECT_EQ(engine.Routines().Count(), 0u) << "its routine ended with the owner";
}


namespace {

Routine SleepSteady(int frames, char const* name, Time const* time, std::vector<std::string>* log)
{
    co_await WaitSteadyFrames(frames);
    // Logs the name with the frame it woke in, such as "woke 11", so one string checks both order
    // and time.
    log->push_back(std::string(name) + " " + std::to_string(time->FrameCount()));
}

Routine EveryFrame(char const* name, Time const* time, std::vector<std::string>* log)
{
    for (;;) {
        co_await NextFrame();
        log->push_back(std::string(name) + " " + std::to_string(time->FrameCount()));
    }
}

// Starts a steady sleep from its frame step in one frame, before the walk.
struct SleepsInItsFrame : Component {
    std::vector<std::string>* log = nullptr;
    std::int64_t atFrame = 0;
    void OnFrame() override
    {
        // The frame number matches once, so a single sleep is started, and it begins on that
        // frame's step.
        if (GetEngine().GetTime().FrameCount() == atFrame)
            StartRoutine(SleepSteady(10, "late", &GetEngine().GetTime(), log));
    }
};

}

TEST_F(RoutineTest, ASteadyFrameWaitWakesOnTheFirstFrameWhoseStepDiffers)
{
    struct Case {
        char const* name;
        int frames;
        // From a frame on: its length and the time scale.
        std::vector<std::tuple<int, float, float>> changes;
        std::int64_t resumesAt; // slept from frame 1
    };
    // A sleep of 10 frames from frame 1 ends in frame 11 at the latest. Either step may cut it
    // short: at time scale 0 only the scaled one changes, and 0.25 s at half speed gives the old
    // 0.125 s of scaled time, yet the longer frame still wakes it.
    std::vector<Case> const cases {
        { "steady steps", 10, {}, 11 },
        { "one frame", 1, {}, 2 },
        { "a longer frame", 10, { { 5, 0.25f, 1.0f } }, 5 },
        { "a pause stops the scaled step", 10, { { 4, 0.125f, 0.0f } }, 4 },
        { "slow time", 10, { { 3, 0.125f, 0.5f } }, 3 },
        { "the same scaled step from a longer frame at half speed", 10, { { 6, 0.25f, 0.5f } }, 6 },
        { "back to the first step after a change", 10, { { 3, 0.25f, 1.0f }, { 4, 0.125f, 1.0f } }, 3 },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        Engine world;
        world.Log().SetEcho(false);
        std::vector<std::string> resumed;
        // Gives the sleep a first step of 0.125 s to be measured against and makes frame 1 the one
        // it begins in.
        world.Step(0.125f);
        world.CreateObject("Sleeper").AddComponent<Owner>().StartRoutine(SleepSteady(c.frames, "woke", &world.GetTime(), &resumed));
        float length = 0.125f;
        for (int frame = 2; frame <= 20 && resumed.empty(); ++frame) {
            for (auto const& [from, frameLength, scale] : c.changes) {
                // Compared with the frame about to be stepped, not with the number already done as
                // in the five-second cases. Length and scale then stay in force until another
                // change.
                if (frame == from) {
                    length = frameLength;
                    world.GetTime().SetTimeScale(scale);
                }
            }
            world.Step(length);
        }
        EXPECT_EQ(resumed, std::vector<std::string> { "woke " + std::to_string(c.resumesAt) });
    }
}

TEST_F(RoutineTest, SleepersWokenByAChangedStepResumeInStartOrderAndOneThatBeganOnItSleepsOn)
{
    Time const* time = &engine.GetTime();
    engine.Step(0.125f);
    auto& late = engine.CreateObject("Late").AddComponent<SleepsInItsFrame>();
    late.log = &log;
    late.atFrame = 5;
    owner.StartRoutine(SleepSteady(10, "first", time, &log));
    owner.StartRoutine(EveryFrame("each", time, &log));
    owner.StartRoutine(SleepSteady(30, "second", time, &log));
    StepFrames(engine, 3, 0.125f); // frames 2-4
    log.clear();
    // Brings the scaled step from 0.125 s down to 0.0625 s while the frame length stays the same.
    engine.GetTime().SetTimeScale(0.5f);
    engine.Step(0.125f); // frame 5: the scaled step changes; "late" begins on it in the frame steps
    // The two woken sleepers and the plain frame wait between them share one start order. "late"
    // is missing because its sleep began on the changed step and has nothing to differ from yet.
    EXPECT_EQ(log, (std::vector<std::string> { "first 5", "each 5", "second 5" }));
    log.clear();
    StepFrames(engine, 10, 0.125f); // frames 6-15
    std::erase_if(log, [](std::string const& line) { return line.starts_with("each"); });
    // Ten frames after frame 5. The scale stays at 0.5, so no further change wakes it sooner.
    EXPECT_EQ(log, (std::vector<std::string> { "late 15" }));
}

namespace {

// Says when its frame is destroyed: at its end, or when it is cut short.
Routine Logged(char const* name, int frames, std::vector<std::string>* log)
{
    // Writes from its destructor, which runs both when the coroutine finishes and when its frame
    // is destroyed at a wait.
    struct Goes {
        char const* name;
        std::vector<std::string>* log;
        ~Goes() { log->push_back(std::string("~") + name); }
    } const goes { name, log };
    for (int i = 0; i < frames; ++i)
        co_await NextFrame();
}

}

TEST_F(RoutineTest, AnOwnersRoutinesEndInStartOrderWhicheverOfThemEndedBefore)
{
    auto& other = engine.CreateObject("Other").AddComponent<Owner>();
    other.StartRoutine(Logged("other", 100, &log));
    owner.StartRoutine(Logged("a", 1, &log));
    RoutineHandle const b = owner.StartRoutine(Logged("b", 100, &log));
    owner.StartRoutine(Logged("c", 100, &log));
    RoutineHandle const d = owner.StartRoutine(Logged("d", 100, &log));
    owner.StopRoutine(b);
    engine.Step(TestFrameSeconds); // the first one is over
    owner.StartRoutine(Logged("e", 100, &log));
    // Stopping "b" destroys its frame within the call, ahead of the step in which "a" runs out.
    EXPECT_EQ(log, (std::vector<std::string> { "~b", "~a" }));
    log.clear();

    owner.SetEnabled(false);
    // Start order must hold although two earlier routines left gaps and "e" was started after
    // them.
    EXPECT_EQ(log, (std::vector<std::string> { "~c", "~d", "~e" }));
    EXPECT_FALSE(owner.IsRoutineRunning(d));
    log.clear();
    owner.SetEnabled(true);
    owner.StartRoutine(Logged("f", 100, &log));
    owner.StopRoutine(d); // a stale handle stops nothing
    StepFrames(engine, 2);
    EXPECT_TRUE(log.empty());
    engine.Destroy(owner.Object());
    engine.Step(TestFrameSeconds);
    EXPECT_EQ(log, (std::vector<std::string> { "~f" }));
    // "other" is still waiting when the test ends and writes its last line while the engine is
    // destroyed, into a log that outlives it.
    EXPECT_EQ(engine.Routines().Count(), 1u) << "the other owner's routine goes on";
}

namespace {

// Takes the wait as a value, so the kind of wait can come from a table and the same entry can
// serve several routines.
Routine WaitThen(RoutineTimedWait until, char const* name, std::vector<std::string>* log)
{
    co_await until;
    log->push_back(name);
}

}

TEST_F(RoutineTest, AStoppedTimedWaitWakesNoRoutineThatTakesItsPlaceLater)
{
    // Each kind of queued wait, stopped before it is due beside a longer one;
    // the next routine takes the freed place and waits longer in the same queue.
    struct Case {
        char const* name;
        RoutineTimedWait first;
        RoutineTimedWait second;
    };
    std::vector<Case> const cases {
        { "frames", WaitFrames(5), WaitFrames(500) },
        { "scaled seconds", WaitSeconds(0.1f), WaitSeconds(50.0f) },
        { "unscaled seconds", WaitSecondsRealtime(0.1f), WaitSecondsRealtime(50.0f) },
        { "steady frames", WaitSteadyFrames(5), WaitSteadyFrames(500) },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        Engine world;
        world.Log().SetEcho(false);
        auto& waiter = world.CreateObject("Waiter").AddComponent<Owner>();
        std::vector<std::string> woke;
        world.Step(TestFrameSeconds);
        waiter.StartRoutine(WaitThen(c.second, "keeper", &woke)); // keeps the queue from emptying
        // The routine runs up to its wait, which puts it in a queue, and is stopped before any
        // frame passes.
        waiter.StopRoutine(waiter.StartRoutine(WaitThen(c.first, "first", &woke)));
        waiter.StartRoutine(WaitThen(c.second, "second", &woke));
        StepFrames(world, 30);
        // Thirty frames go past the 5 of the stopped frame waits but stay far short of 500. If the
        // stopped wait still counted, it could wake the routine now in its place, and "second"
        // would appear here.
        EXPECT_TRUE(woke.empty());
    }
}

/*
 * Checks tween timing, sequences, callbacks, ownership and block reuse by stepping an engine by
 * hand and comparing the values that setters received. Most tests share a fixture whose engine
 * owns the clock, the log and the runner: a tween is made on it, frames are stepped, and the
 * value, the handle and the callback counters are read. Since no real time passes, each
 * expectation is a sum over frame lengths. Locals are captured by reference in getters, setters
 * and callbacks, so they must outlive the stepping that uses them.
 */
#include "platform/engine/Engine.h"
#include "platform/engine/TestSupport.h"
#include "platform/tween/EaseCurve.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenRunner.h"
#include "platform/tween/TweenStorage.h"
#include "platform/tween/Tweens.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Camera.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"

#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <functional>
#include <memory>
#include <limits>
#include <string>
#include <vector>

namespace platform::tween {
namespace {

using engine::Engine;
using engine::StepFrames;
using engine::TimeKind;
using engine::Vector3;

// Frame counts in the tests follow from this length: a 0.5 s tween needs five steps. Changing it
// would invalidate most expected fractions.
constexpr float Frame = 0.1f;

class TweenTest : public ::testing::Test {
protected:
    // Silences only the echo; messages are still recorded, which the tests that call Contains
    // depend on.
    TweenTest() { engine.Log().SetEcho(false); }

    // Makes a linear tween, so that after n frames the value is simply n * 0.1 / duration of the
    // way to its end. The lambdas hold a reference to the caller's variable, which has to live as
    // long as the tween can step.
    TweenHandle Number(float& value, float end, float duration)
    {
        return Tweens::To<float>([&value] { return value; }, [&value](float v) { value = v; }, end, duration).SetEase(Ease::Linear);
    }

    Engine engine;
};

TEST_F(TweenTest, DelayedTweenStartsLateReadsItsStartThenAndCompletesOnce)
{
    struct Case {
        float delay;
        int framesBeforeMoving;
        int framesToComplete;
    };
    // With a delay of 0.25 the first two frames (0.1, 0.2) fall inside it, the third is already
    // 0.05 s into the movement, and the end at 0.75 s is reached by the eighth frame, not the
    // seventh.
    for (Case const c : { Case { 0.0f, 0, 5 }, Case { 0.2f, 2, 7 }, Case { 0.25f, 2, 8 } }) {
        SCOPED_TRACE(c.delay);
        float value = 0.0f;
        int completions = 0;
        TweenHandle tween = Number(value, 10.0f, 0.5f).SetDelay(c.delay).OnComplete([&] { ++completions; });
        for (int frame = 0; frame < c.framesBeforeMoving; ++frame) {
            value = 3.0f; // moved by someone else during the delay: the start is read after it
            engine.Step(Frame);
            EXPECT_EQ(value, 3.0f);
        }
        // Stops one frame short of the end, for example 8 - 2 - 1 = 5 more frames for the 0.25
        // delay, so the completion can be pinned to a single frame.
        StepFrames(engine, c.framesToComplete - c.framesBeforeMoving - 1, Frame);
        EXPECT_EQ(completions, 0);
        EXPECT_TRUE(tween.IsPlaying());
        EXPECT_GT(value, 3.0f);
        engine.Step(Frame);
        EXPECT_EQ(value, 10.0f);
        EXPECT_EQ(completions, 1);
        EXPECT_FALSE(tween.IsActive());
        // Extra frames after the end would show a completion that runs a second time.
        StepFrames(engine, 5, Frame);
        EXPECT_EQ(completions, 1);
    }
}

// A tween made after a step gets none of that step's time: one later frame gives 0.1 / 0.4 = 0.25,
// whereas counting the earlier frame too would give 0.5.
TEST_F(TweenTest, MadeDuringAFrameFirstMovesInTheNextOne)
{
    float value = 0.0f;
    engine.Step(Frame);
    Number(value, 1.0f, 0.4f);
    engine.Step(Frame);
    EXPECT_FLOAT_EQ(value, 0.25f);
}

TEST_F(TweenTest, UnscaledTweenRunsWhileTheTimeScaleIsZero)
{
    float scaled = 0.0f;
    float unscaled = 0.0f;
    Number(scaled, 1.0f, 0.5f);
    bool unscaledDone = false;
    Number(unscaled, 1.0f, 0.5f).SetUpdate(TimeKind::Unscaled).OnComplete([&] { unscaledDone = true; });
    // Set after both tweens are made, so it also proves that the scale is read while they run and
    // not fixed at creation.
    engine.GetTime().SetTimeScale(0.0f);
    StepFrames(engine, 5, Frame);
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_EQ(unscaled, 1.0f);
    EXPECT_TRUE(unscaledDone);
    engine.GetTime().SetTimeScale(1.0f);
    // Five frames are exactly the scaled tween's whole duration, so reaching 1 here means that it
    // resumed from where it stood.
    StepFrames(engine, 5, Frame);
    EXPECT_EQ(scaled, 1.0f);
}

// Covers both ways a tween gets an owner: the link a transform tween has to its target, and an
// explicit SetLink on a plain number tween.
TEST_F(TweenTest, TweenOfADestroyedOwnerNeverCompletes)
{
    auto& object = engine.CreateObject("Mover");
    int completions = 0;
    TweenHandle move = TransformTweens::DOLocalMoveX(object.GetTransform(), 5.0f, 0.3f).OnComplete([&] { ++completions; });
    float other = 0.0f;
    TweenHandle linked = Number(other, 1.0f, 0.3f).SetLink(object).OnComplete([&] { ++completions; });
    engine.Step(Frame);
    engine.Destroy(object);
    engine.Step(Frame);
    // Read after the step that follows Destroy, so the test demands stillness only from then on
    // and leaves open when within that step the tween dies.
    float const reached = other;
    StepFrames(engine, 5, Frame);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(linked.IsActive());
    EXPECT_EQ(other, reached);
    // Inactive handles are not enough: the runner must also have let go of both tweens.
    EXPECT_EQ(engine.Services().Get<TweenRunner>()->ActiveCount(), 0u);

    // A second owner counts as much as the target.
    auto& target = engine.CreateObject("Target");
    // The second owner is a component, and only that component is destroyed; the target object
    // lives on.
    auto& watcher = engine.CreateObject("Watcher").AddComponent<engine::Component>();
    TweenHandle both = TransformTweens::DOLocalMoveX(target.GetTransform(), 5.0f, 0.3f).SetLink(watcher).OnComplete([&] { ++completions; });
    engine.Step(Frame);
    engine.Destroy(watcher);
    StepFrames(engine, 5, Frame);
    EXPECT_FALSE(both.IsActive());
    EXPECT_EQ(completions, 0);
    // Six frames have passed for a 0.3 s move, so an x below 5 shows that the move was cut short
    // and did not jump to its end.
    EXPECT_LT(target.GetTransform().LocalPosition().x, 5.0f);
}

// Kill without an argument leaves the value as it is, here 2 * 0.1 = 0.2, and skips the
// completion. KillMode::Complete writes the end value and runs the completion within the call,
// before any further frame.
TEST_F(TweenTest, KillStopsWhereItIsOrJumpsToTheEnd)
{
    float stopped = 0.0f;
    float completed = 0.0f;
    int completions = 0;
    TweenHandle a = Number(stopped, 1.0f, 1.0f).OnComplete([&] { ++completions; });
    TweenHandle b = Number(completed, 1.0f, 1.0f).OnComplete([&] { ++completions; });
    StepFrames(engine, 2, Frame);
    a.Kill();
    b.Kill(KillMode::Complete);
    EXPECT_FLOAT_EQ(stopped, 0.2f);
    EXPECT_EQ(completed, 1.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(a.IsActive());
    EXPECT_FALSE(b.IsActive());
    // Ten frames would be enough for either tween to finish, so a killed tween that was still
    // stepped would show up here.
    StepFrames(engine, 10, Frame);
    EXPECT_FLOAT_EQ(stopped, 0.2f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, SequenceAppendsJoinsPausesAndRestartsForEver)
{
    float first = 0.0f;
    float joined = 0.0f;
    float last = 0.0f;
    int firstCompletions = 0;
    // Append places a part after what is already there, and Join starts one together with the part
    // before it. The first two parts therefore both start at 0, the pause covers 0.4 to 0.5, and
    // the last part runs from 0.5 to 0.7.
    SequenceHandle sequence = Tweens::Sequence()
                                  .Append(Number(first, 1.0f, 0.2f).OnComplete([&] { ++firstCompletions; }))
                                  .Join(Number(joined, 1.0f, 0.4f))
                                  .AppendInterval(0.1f)
                                  .Append(Number(last, 1.0f, 0.2f));
    int sequenceCompletions = 0;
    // A loop count of -1 repeats without end, so the sequence's own completion must never run,
    // although its parts complete once in each loop.
    sequence.SetLoops(-1).OnComplete([&] { ++sequenceCompletions; });
    // 0.4 of joined parts, 0.1 of pause, 0.2 of the last: 0.7 s a loop.
    StepFrames(engine, 2, Frame);
    EXPECT_EQ(first, 1.0f);
    EXPECT_FLOAT_EQ(joined, 0.5f);
    EXPECT_EQ(last, 0.0f);
    StepFrames(engine, 4, Frame); // 0.6
    EXPECT_EQ(joined, 1.0f);
    EXPECT_FLOAT_EQ(last, 0.5f);
    engine.Step(Frame); // 0.7: the end of the first loop, the start of the second
    EXPECT_EQ(firstCompletions, 1);
    engine.Step(Frame); // 0.1 into the second loop: every part rewound and playing again
    // Compared with a tolerance because the position within the second loop is what remains after
    // adding up eight frames and taking off 0.7, which float arithmetic does not give exactly.
    EXPECT_NEAR(first, 0.5f, 1e-5f);
    EXPECT_NEAR(joined, 0.25f, 1e-5f);
    EXPECT_EQ(last, 0.0f);
    // This makes 22 frames, or 2.2 s. The first part ends at 0.2, 0.9 and 1.6 s, and next at 2.3
    // s, hence three completions.
    StepFrames(engine, 14, Frame);
    EXPECT_EQ(firstCompletions, 3);
    EXPECT_EQ(sequenceCompletions, 0);
    EXPECT_TRUE(sequence.IsPlaying());
    sequence.Kill();
    // Killing the sequence must stop its parts too; the first part is 0.1 s into the fourth loop
    // here and would otherwise go on moving.
    float const frozen = first;
    StepFrames(engine, 3, Frame);
    EXPECT_EQ(first, frozen);
    EXPECT_FALSE(sequence.IsActive());
}

// The length of a sequence is set by the part that ends last, not the one appended last: the
// joined part runs to 0.5 s while the appended one ends at 0.2 s.
TEST_F(TweenTest, FiniteSequenceCompletesAfterItsLongestPart)
{
    float a = 0.0f;
    float b = 0.0f;
    std::vector<char> order;
    Tweens::Sequence()
        .Append(Number(a, 1.0f, 0.2f).OnComplete([&] { order.push_back('a'); }))
        .Join(Number(b, 1.0f, 0.5f).OnComplete([&] { order.push_back('b'); }))
        .OnComplete([&] { order.push_back('s'); });
    StepFrames(engine, 4, Frame);
    EXPECT_EQ(order, std::vector<char>({ 'a' }));
    engine.Step(Frame);
    // The last part and the sequence end in the same frame, and the part's completion comes before
    // the sequence's.
    EXPECT_EQ(order, std::vector<char>({ 'a', 'b', 's' }));
}

TEST_F(TweenTest, KillingFromInsideACallbackStopsAtOnce)
{
    float a = 0.0f;
    float b = 0.0f;
    int completions = 0;
    // Declared before it is built because the callback captures the handle by reference and must
    // find the finished sequence in it when it runs.
    SequenceHandle sequence;
    sequence = Tweens::Sequence()
                   .Append(Number(a, 1.0f, 0.1f).OnComplete([&] { sequence.Kill(); }))
                   .Append(Number(b, 1.0f, 0.1f));
    sequence.SetLoops(-1).OnComplete([&] { ++completions; });
    float c = 0.0f;
    TweenHandle self;
    // The setter runs before the update callback, so c has already reached 1 when the tween kills
    // itself. The completion is skipped even though this was the tween's last frame.
    self = Number(c, 1.0f, 0.1f).OnUpdate([&] { self.Kill(); }).OnComplete([&] { ++completions; });
    StepFrames(engine, 5, Frame);
    EXPECT_EQ(a, 1.0f);
    // The kill came from the first part's completion, so the second part must not receive any
    // step, not even from time left over in that frame.
    EXPECT_EQ(b, 0.0f);
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_EQ(c, 1.0f);
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenTest, NonFiniteValuesNeverReachTheTarget)
{
    float const nan = std::numeric_limits<float>::quiet_NaN();
    float const inf = std::numeric_limits<float>::infinity();
    auto& object = engine.CreateObject("Target");
    object.GetTransform().SetLocalPosition({ 1.0f, 2.0f, 3.0f });
    int completions = 0;
    // One bad component holds back the whole vector: y and z keep 2 and 3 although their end
    // values are finite zeros.
    TransformTweens::DOLocalMove(object.GetTransform(), { nan, 0.0f, 0.0f }, 0.2f).OnComplete([&] { ++completions; });
    TransformTweens::DOLocalMoveY(object.GetTransform(), inf, 0.2f).OnComplete([&] { ++completions; });
    float value = 4.0f;
    // Here the end value is finite and only the timing is bad, so the tween still has to deliver
    // its value, and does so without waiting.
    Number(value, 1.0f, nan).SetDelay(inf).OnComplete([&] { ++completions; });
    StepFrames(engine, 3, Frame);
    EXPECT_EQ(object.GetTransform().LocalPosition(), Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(value, 1.0f); // a NaN duration and delay are taken as 0
    // The two tweens with bad end values still use up their 0.2 s and complete, so code that waits
    // for a completion does not hang.
    EXPECT_EQ(completions, 3);
    EXPECT_TRUE(engine.Log().Contains("not a finite number"));
}

TEST_F(TweenTest, IntegerTweenRoundsHalfToEvenAndReportsEveryStep)
{
    std::int32_t value = 0;
    std::vector<std::int32_t> seen;
    // Each step is worked out from the start value and then rounded, so rounding errors do not add
    // up: 2.5 becomes 2, yet the next step is 3.75 and gives 4.
    Tweens::To<std::int32_t>([&] { return value; }, [&](std::int32_t v) { value = v; seen.push_back(v); }, 5, 0.4f).SetEase(Ease::Linear);
    StepFrames(engine, 4, Frame);
    // 1.25, 2.5, 3.75, 5
    EXPECT_EQ(seen, std::vector<std::int32_t>({ 1, 2, 4, 5 }));
}

TEST_F(TweenTest, RelativeMoveAndUniformScaleWorkOnTheTransform)
{
    auto& object = engine.CreateObject("Target");
    object.GetTransform().SetLocalPosition({ 0.0f, 20.0f, 0.0f });
    // Relative turns the end value into an offset from the start: 20 + 100 = 120.
    TransformTweens::DOLocalMoveY(object.GetTransform(), 100.0f, 0.2f).SetRelative();
    // The single number is applied to all three axes.
    TransformTweens::DOScale(object.GetTransform(), 2.0f, 0.2f);
    StepFrames(engine, 2, Frame);
    EXPECT_EQ(object.GetTransform().LocalPosition(), Vector3(0.0f, 120.0f, 0.0f));
    EXPECT_EQ(object.GetTransform().LocalScale(), Vector3(2.0f, 2.0f, 2.0f));
}

TEST_F(TweenTest, UiTweensMoveAlphasAndTheAnchoredPosition)
{
    auto& object = engine.CreateObject<ui::RectTransform>("Panel");
    // The cast holds because the object was created with a RectTransform as its transform.
    auto& rect = static_cast<ui::RectTransform&>(object.GetTransform());
    auto& group = object.AddComponent<ui::CanvasGroup>();
    auto& image = object.AddComponent<ui::Image>();
    image.SetColor({ 0.5f, 0.25f, 1.0f, 1.0f });
    // The z of 7 is there to be preserved: the anchor tween takes a two-part position and must
    // leave the depth alone.
    rect.SetAnchoredPosition3D({ 0.0f, 0.0f, 7.0f });
    UiTweens::DOFade(group, 0.0f, 0.2f);
    UiTweens::DOFade(image, 0.5f, 0.2f);
    UiTweens::DOAnchorPos(rect, { 30.0f, -40.0f }, 0.2f);
    StepFrames(engine, 2, Frame);
    EXPECT_EQ(group.Alpha(), 0.0f);
    EXPECT_EQ(image.GetColor(), engine::Color(0.5f, 0.25f, 1.0f, 0.5f));
    EXPECT_EQ(rect.AnchoredPosition3D(), Vector3(30.0f, -40.0f, 7.0f));
}

// What waits for fades to end (the driver's settling) counts only fades
// that can end: a scaled one stands still while the game is paused.
TEST_F(TweenTest, AScaledFadeIsNotInFlightWhileTheTimeScaleIsZero)
{
    auto& object = engine.CreateObject<ui::RectTransform>("Panel");
    auto& scaled = object.AddComponent<ui::CanvasGroup>();
    auto& unscaled = engine.CreateObject<ui::RectTransform>("Other").AddComponent<ui::CanvasGroup>();
    // A fade of 1 s is still under way at each check below, since only one frame is stepped in the
    // whole test.
    UiTweens::DOFade(scaled, 0.0f, 1.0f);
    auto* runner = engine.Services().Get<TweenRunner>();
    ASSERT_NE(runner, nullptr);
    StepFrames(engine, 1, Frame);
    EXPECT_EQ(runner->FadesInFlight(), 1u);
    engine.GetTime().SetTimeScale(0.0f);
    // No frame is stepped between changing the scale and asking, so the count must follow the
    // current time scale and not the state of the last walk.
    EXPECT_EQ(runner->FadesInFlight(), 0u) << "paused, it will not end";
    UiTweens::DOFade(unscaled, 0.0f, 1.0f).SetUpdate(TimeKind::Unscaled);
    EXPECT_EQ(runner->FadesInFlight(), 1u) << "an unscaled fade runs on";
    engine.GetTime().SetTimeScale(1.0f);
    EXPECT_EQ(runner->FadesInFlight(), 2u);
}

// Complete jumps to the end and runs the completions inside the call. On a sequence it finishes
// the parts first and then the sequence itself; a second call finds nothing left to do.
TEST_F(TweenTest, CompleteRunsTheCompletionsOnceEvenInsideASequence)
{
    float a = 0.0f;
    float b = 0.0f;
    std::vector<std::string> completed;
    TweenHandle single = Number(a, 1.0f, 1.0f).OnComplete([&] { completed.push_back("single"); });
    SequenceHandle sequence = Tweens::Sequence();
    sequence.Append(Number(b, 2.0f, 1.0f).OnComplete([&] { completed.push_back("part"); }));
    sequence.OnComplete([&] { completed.push_back("sequence"); });
    engine.Step(Frame);
    single.Complete();
    single.Complete();
    sequence.Complete();
    sequence.Complete();
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, 2.0f);
    EXPECT_EQ(completed, std::vector<std::string>({ "single", "part", "sequence" }));
    // Twenty frames are 2 s, twice the length of either tween, so anything still scheduled would
    // have run a second completion by then.
    StepFrames(engine, 20, Frame);
    EXPECT_EQ(completed.size(), 3u);
}

TEST_F(TweenTest, OwnTimeScaleOfTwoHalvesTheTime)
{
    float fast = 0.0f;
    float unscaled = 0.0f;
    bool done = false;
    Number(fast, 1.0f, 1.0f).SetTimeScale(2.0f).OnComplete([&] { done = true; });
    // The second SetTimeScale is refused with a log line and the 2 stays in force, which is why
    // this tween also reaches 0.5. It shows as well that a tween's own scale applies to unscaled
    // time.
    Number(unscaled, 1.0f, 1.0f).SetUpdate(TimeKind::Unscaled).SetTimeScale(2.0f).SetTimeScale(-1.0f);
    // 0.125 is exact in binary, so 2 * 0.125 * 2 = 0.5 can be compared without a tolerance.
    StepFrames(engine, 2, 0.125f);
    EXPECT_EQ(fast, 0.5f);
    EXPECT_EQ(unscaled, 0.5f);
    EXPECT_FALSE(done);
    StepFrames(engine, 2, 0.125f);
    EXPECT_TRUE(done); // 1 s of tween after 0.5 s
    EXPECT_TRUE(engine.Log().Contains("time scale must be a finite number"));
}

TEST_F(TweenTest, ASeededShakeMovesAndReturnsToItsStart)
{
    // A long shake of five legs, and the hit reaction's short one of two.
    struct ShakeCase {
        float seconds;
        float frame;
    };
    for (auto const [seconds, frame] : { ShakeCase { 0.5f, 0.05f }, ShakeCase { 0.1f, 0.01f } }) {
        // Runs one whole shake on a fresh object and returns the position seen at each update. The
        // generator is seeded first, so the path depends on nothing drawn earlier.
        auto shake = [&](std::uint64_t seed) {
            engine.GetRandom().Seed(seed);
            auto& root = engine.CreateObject("CameraRoot");
            root.GetTransform().SetLocalPosition({ 1.0f, 2.0f, -10.0f });
            std::vector<Vector3> path;
            TransformTweens::DOShakePosition(root.GetTransform(), seconds, { 0.1f, 0.1f, 0.0f }, 10, 90.0f)
                .OnUpdate([&] { path.push_back(root.GetTransform().LocalPosition()); });
            // Twelve steps outlast both cases (0.6 s for 0.5 s, 0.12 s for 0.1 s), so the shake is
            // over before the path its callback writes to goes away.
            StepFrames(engine, 12, frame);
            EXPECT_EQ(root.GetTransform().LocalPosition(), Vector3(1.0f, 2.0f, -10.0f)) << seconds;
            engine.Destroy(root);
            return path;
        };
        auto const first = shake(7);
        ASSERT_GT(first.size(), 3u) << seconds;
        float widest = 0.0f;
        // The last sample is left out because it belongs to the return to the start, not to the
        // movement being measured.
        for (std::size_t i = 0; i + 1 < first.size(); ++i) {
            Vector3 const offset = first[i] - Vector3(1.0f, 2.0f, -10.0f);
            EXPECT_EQ(offset.z, 0.0f) << seconds; // no strength in depth
            EXPECT_LE(std::fabs(offset.x), 0.1f + 1e-6f) << seconds;
            widest = std::max(widest, std::fabs(offset.x) + std::fabs(offset.y));
        }
        // Without a lower bound, a shake that never moved would pass the limits above.
        EXPECT_GT(widest, 0.02f) << seconds;
        EXPECT_EQ(shake(7), first) << seconds; // the same seed, the same shake
        EXPECT_NE(shake(8), first) << seconds;
    }
}

TEST_F(TweenTest, AJumpRisesAboveItsLineAndLandsOnItsTarget)
{
    auto& enemy = engine.CreateObject("Enemy");
    enemy.GetTransform().SetPosition({ 0.0f, 0.0f, 10.0f });
    float highest = 0.0f;
    bool landed = false;
    // A tween's own scale of 0.5 stretches the 1 s jump to 2 s, which is 20 frames.
    TransformTweens::DOJump(enemy.GetTransform(), { 0.0f, 0.0f, 0.5f }, 1.8f, 1, 1.0f)
        .SetTimeScale(0.5f)
        .SetEase(Ease::Linear)
        .OnUpdate([&] { highest = std::max(highest, enemy.GetTransform().Position().y); })
        .OnComplete([&] { landed = true; });
    // Eleven frames take it just past the middle, so the tenth, at the top of the hop, has been
    // recorded in highest.
    StepFrames(engine, 11, Frame);
    EXPECT_FALSE(landed); // half speed: 2 s
    EXPECT_NEAR(highest, 1.8f, 1e-4f); // the top of the hop, half way
    // That makes 21 frames, one more than the jump needs, so rounding in the summed time cannot
    // leave it unfinished.
    StepFrames(engine, 10, Frame);
    EXPECT_TRUE(landed);
    EXPECT_EQ(enemy.GetTransform().Position(), Vector3(0.0f, 0.0f, 0.5f));
}

TEST_F(TweenTest, RotationFieldOfViewAndSliderValueReachTheirEnds)
{
    auto& camera = engine.CreateObject("Camera");
    auto& lens = camera.AddComponent<ui::Camera>();
    lens.SetFieldOfView(83.0f);
    // From 350 to 20 degrees is 30 degrees by the short way, so the first of ten linear steps adds
    // 3 and gives 353. The long way would have gone down to 317.
    camera.GetTransform().SetLocalEulerAngles({ 350.0f, 0.0f, 0.0f });
    auto& bar = engine.CreateObject<ui::RectTransform>("Bar").AddComponent<ui::Slider>();
    bar.SetMaxValue(100.0f);
    std::vector<float> values;
    bar.onValueChanged.AddListener([&](float value) { values.push_back(value); });
    std::vector<float> pitches;
    TransformTweens::DORotate(camera.GetTransform(), { 20.0f, 0.0f, 0.0f }, 1.0f)
        .SetEase(Ease::Linear)
        .OnUpdate([&] { pitches.push_back(camera.GetTransform().Rotation().EulerAngles().x); });
    UiTweens::DOFieldOfView(lens, 60.0f, 1.0f).SetEase(Ease::OutExpo);
    // The end lies beyond the maximum on purpose: the slider limits what it is given, and its
    // listeners must hear the limited value too.
    UiTweens::DOValue(bar, 150.0f, 1.0f);
    // Two frames more than the 1 s tweens need.
    StepFrames(engine, 12, Frame);
    ASSERT_FALSE(pitches.empty());
    EXPECT_NEAR(pitches.front(), 353.0f, 1e-2f); // the short way: up through 0, not down through 180
    EXPECT_NEAR(camera.GetTransform().Rotation().EulerAngles().x, 20.0f, 1e-3f);
    EXPECT_EQ(lens.FieldOfView(), 60.0f);
    EXPECT_EQ(bar.Value(), 100.0f); // kept within the range
    ASSERT_FALSE(values.empty());
    EXPECT_EQ(values.back(), 100.0f);
}

// Both ends are compared exactly, since a curve that ended a little off 1 would leave a tween
// beside its end value.
TEST(EaseCurveTest, EveryCurveStartsAtZeroAndEndsAtOne)
{
    // Casting the counter relies on the curves having consecutive values from 0, with InOutBounce
    // as the last; one added after it would not be tested.
    for (int ease = 0; ease <= static_cast<int>(Ease::InOutBounce); ++ease) {
        SCOPED_TRACE(ease);
        EXPECT_EQ(EaseCurve::Evaluate(static_cast<Ease>(ease), 0.0f), 0.0f);
        EXPECT_EQ(EaseCurve::Evaluate(static_cast<Ease>(ease), 1.0f), 1.0f);
        EXPECT_TRUE(std::isfinite(EaseCurve::Evaluate(static_cast<Ease>(ease), 0.37f)));
    }
    // A tween with no curve chosen eases like OutQuad, which is why tests that expect plain
    // fractions set Linear.
    EXPECT_EQ(EaseCurve::Evaluate(Ease::Unset, 0.3f), EaseCurve::Evaluate(Ease::OutQuad, 0.3f));
    EXPECT_FALSE(EaseCurve::IsKnown(static_cast<Ease>(99)));
}

// A callback may change its own slot while it runs. The running call finishes as it was, and the
// new or empty callback counts from the next call on.
TEST_F(TweenTest, ACallbackThatReplacesOrClearsItselfLeavesThatForItsNextCall)
{
    enum class During { Keep, Replace, Clear };
    struct Case {
        char const* name;
        bool completion; // else the update
        During during;
        // The expected calls over four frames, one letter each: ABBB means that the first callback
        // ran once and its replacement ran in the three frames after.
        std::string calls;
    };
    Case const cases[] = {
        { "completion kept", true, During::Keep, "AAAA" },
        { "completion replaced", true, During::Replace, "ABBB" },
        { "completion cleared", true, During::Clear, "A" },
        { "update kept", false, During::Keep, "AAAA" },
        { "update replaced", false, During::Replace, "ABBB" },
        { "update cleared", false, During::Clear, "A" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        std::string calls;
        float value = 0.0f;
        // A part of an endless sequence completes once a loop (here once a
        // frame); a single tween updates once a frame.
        TweenHandle part = Number(value, 1.0f, c.completion ? Frame : 1.0f);
        // Captured by reference in the callback below, so the callback can write to the very slot
        // it is being called from.
        auto const set = [&](std::function<void()> callback) {
            if (c.completion)
                part.OnComplete(std::move(callback));
            else
                part.OnUpdate(std::move(callback));
        };
        set([&] {
            calls += 'A';
            if (c.during == During::Replace)
                set([&] { calls += 'B'; });
            else if (c.during == During::Clear)
                set({});
        });
        SequenceHandle loop;
        if (c.completion) {
            loop = Tweens::Sequence();
            loop.Append(part);
            loop.SetLoops(-1);
        }
        StepFrames(engine, 4, Frame);
        EXPECT_EQ(calls, c.calls);
        // In the update cases this handle is empty. Both kills matter because the callbacks refer
        // to locals of this pass while the engine lives on into the next one.
        loop.Kill();
        part.Kill();
    }
}

// Placing a tween in a sequence hands its stepping over to that sequence. If the runner still
// visited it, the part would be advanced twice a frame.
TEST_F(TweenTest, APlacedPartLeavesTheRunnersWalkAndHandlesOutliveTheRunner)
{
    float a = 0.0f;
    float b = 0.0f;
    SequenceHandle sequence = Tweens::Sequence().Append(Number(a, 1.0f, 0.2f)).Join(Number(b, 1.0f, 0.2f));
    auto* runner = engine.Services().Get<TweenRunner>();
    EXPECT_EQ(runner->AwakeCount(), 1u) << "only the sequence is visited";

    // Placed by a callback during the walk: dropped after it, and driven by its sequence.
    float c = 0.0f;
    SequenceHandle late;
    // The completion starts a new tween on the same variable, from the 1 just reached to 3, and
    // places it while the runner is still walking its list.
    Number(c, 1.0f, Frame).OnComplete([&] { late = Tweens::Sequence().Append(Number(c, 3.0f, 0.2f)); });
    engine.Step(Frame);
    // The first sequence and the new one; the finished tween and all the parts are out of the
    // walk.
    EXPECT_EQ(runner->AwakeCount(), 2u);
    StepFrames(engine, 3, Frame);
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, 1.0f);
    EXPECT_EQ(c, 3.0f);
    EXPECT_FALSE(late.IsActive());

    // A paused (sleeping) tween and a running one kept by handles after their engine went.
    TweenHandle sleeper;
    TweenHandle awake;
    float d = 0.0f;
    {
        Engine other;
        other.Log().SetEcho(false);
        sleeper = Number(d, 1.0f, 1.0f);
        awake = Number(d, 2.0f, 1.0f);
        StepFrames(other, 2, Frame);
        // The step after the pause lets the runner put this tween to sleep, so the engine goes
        // away with one tween asleep and one in the walk.
        sleeper.Pause();
        other.Step(Frame);
    }
    // The handles keep the tweens alive, but there is no runner left to wake them or let them go,
    // so each of these calls must work without one.
    sleeper.Play();
    awake.Pause();
    awake.Play();
    sleeper.Kill();
    awake.Kill();
    EXPECT_FALSE(sleeper.IsActive());
    EXPECT_FALSE(awake.IsActive());
}

TEST(TweenStorageTest, AFreedBlockIsKeptForTheNextTweenOfItsKindAndNotHandedToTheHeap)
{
    if (TWEEN_STORAGE_SANITIZED)
        GTEST_SKIP() << "the sanitizer's build hands every block back to the heap";
    // A type of its own gets its own list of kept blocks, which no other test has filled, so the
    // first block must come from the heap.
    struct Probe {
        void* words[25];
    };
    TweenStorage<Probe> storage;
    Probe* const freed = storage.allocate(1);
    storage.deallocate(freed, 1);
    // Asks the heap for the same size straight away, when it would be likely to hand the freed
    // block out again had it been given back.
    void* const other = ::operator new(sizeof(Probe));
    EXPECT_NE(other, static_cast<void*>(freed)) << "the heap did not get it back";
    Probe* const next = storage.allocate(1);
    EXPECT_EQ(next, freed) << "the next one of the kind takes it";
    storage.deallocate(next, 1);
    ::operator delete(other);

    // Through the tweens' own making: a dropped tween's block makes the next.
    Engine engine;
    float value = 0.0f;
    // The handle dies with this statement and the runner drops the tween once it ends, so the
    // pointer may only be compared afterwards, not followed.
    Tween const* const dropped = Tweens::To<float>([&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.1f).Get();
    StepFrames(engine, 3, Frame);
    // A heap request between the two tweens, so the address match below does not rest on two
    // allocations simply following each other.
    std::unique_ptr<char[]> const between(new char[256]);
    TweenHandle made = Tweens::To<float>([&] { return value; }, [&](float v) { value = v; }, 2.0f, 0.1f);
    EXPECT_EQ(made.Get(), dropped);
    StepFrames(engine, 3, Frame);
    EXPECT_EQ(value, 2.0f);
}

// The handle is not empty, so chained setters such as SetEase still have a tween to act on; it is
// just not active.
TEST(TweenWithoutEngineTest, ComesBackKilled)
{
    platform::LogSink sink;
    sink.SetEcho(false);
    // Without an engine there is no engine log, so this sink is made the current one to catch the
    // message.
    platform::Current<platform::LogSink>::Scope scope(sink);
    float value = 0.0f;
    TweenHandle tween = Tweens::To<float>([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f).SetEase(Ease::Linear);
    EXPECT_TRUE(tween);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_TRUE(sink.Contains("no engine"));
}


TEST_F(TweenTest, APausedTweenSleepsUntilPlayedAndKeepsItsPlaceInTheOrder)
{
    std::vector<std::string> order;
    float first = 0.0f;
    float second = 0.0f;
    TweenHandle a = Number(first, 1.0f, 1.0f).OnUpdate([&] { order.push_back("a"); });
    TweenHandle b = Number(second, 1.0f, 1.0f).OnUpdate([&] { order.push_back("b"); });
    auto* runner = engine.Services().Get<TweenRunner>();
    engine.Step(Frame);
    a.Pause();
    engine.Step(Frame);
    EXPECT_EQ(runner->AwakeCount(), 1u) << "a paused tween is not visited";
    EXPECT_EQ(runner->ActiveCount(), 2u) << "but it is still active";
    float const held = first;
    // Three frames asleep; with the frame in which it was paused, four have passed without moving
    // it.
    StepFrames(engine, 3, Frame);
    EXPECT_EQ(first, held);

    a.Play();
    order.clear();
    engine.Step(Frame);
    EXPECT_EQ(order, (std::vector<std::string> { "a", "b" })) << "woken, it steps in the order it was made";
    // Exactly one frame's worth is added, so the tween does not catch up on the time it missed.
    EXPECT_NEAR(first, held + 0.1f, 1e-5f) << "no time passed for it while it slept";

    b.Pause();
    engine.Step(Frame);
    b.Kill();
    // Checked with no step after the kill: a sleeping tween is not visited, so the runner cannot
    // wait for its next walk to drop it.
    EXPECT_EQ(runner->ActiveCount(), 1u) << "killed while asleep, it is let go";
    b.Play();
    engine.Step(Frame);
    EXPECT_EQ(runner->AwakeCount(), 1u) << "a killed tween does not wake";
}

}
}

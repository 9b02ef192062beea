/*
 * Drives a small three-state controller with fixed frame steps and checks when, and whether, the
 * completion of SetTrigger arrives. The fixture builds an animator and a separate owner, so a test
 * can destroy the animator while the waiting routine's owner lives on. The last test covers the
 * clip length query.
 */
#include "foundation/AnimatorExtensions.h"

#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorControllerLoader.h"
#include "platform/engine/Engine.h"
#include "platform/engine/TestSupport.h"

#include <gtest/gtest.h>

namespace Brenmar {
namespace {

using namespace platform;
using engine::StepFrames;

// 1/16 s is exact in binary, so the 0.5 s clip takes exactly 8 frames with no rounding drift.
constexpr float Frame = 0.0625f;

// "Open" plays a 0.5 s one-shot that returns to the looping idle; "Cancel"
// leaves it early for another state.
constexpr char const* Controller = R"({
  "name": "Panel", "triggers": ["Open", "Cancel"],
  "clips": [ { "name": "idle", "length": 1.0, "loop": true }, { "name": "open", "length": 0.5 },
             { "name": "closed", "length": 2.0 } ],
  "layers": [ { "name": "Base Layer", "defaultState": "Idle", "states": [
      { "name": "Idle", "clip": "idle", "transitions": [ { "to": "Open", "trigger": "Open" } ] },
      { "name": "Open", "clip": "open", "transitions": [ { "to": "Closed", "trigger": "Cancel" }, { "to": "Idle", "exitTime": 1.0 } ] },
      { "name": "Closed", "clip": "closed" } ] } ] })";

class AnimatorExtensionsTest : public ::testing::Test {
protected:
    AnimatorExtensionsTest()
    {
        engine.Log().SetEcho(false);
        auto& object = engine.CreateObject("Panel");
        animator = &object.AddComponent<anim::Animator>();
        auto loaded = anim::AnimatorControllerLoader::Parse(Controller);
        EXPECT_EQ(loaded.error, "");
        animator->SetController(loaded.controller);
        owner = &engine.CreateObject("Owner").AddComponent<engine::Component>();
    }

    engine::Engine engine;
    anim::Animator* animator { nullptr };
    engine::Component* owner { nullptr };
};

TEST_F(AnimatorExtensionsTest, TriggerCompletesAtTheStatesEndOrWhenAnotherStateTakesOver)
{
    // An uncancelled run completes in frame 9, one after the clip's end in frame 8. With 3 frames
    // before the cancel, "Cancel" is set ahead of frame 4 and the change is reported in frame 5.
    struct Case {
        int cancelAfterFrames; // 0: never cancelled
        int completedByFrame;
    };
    // The trigger is taken in frame 1 and the one-shot reaches normalised
    // time 1 in frame 8; each check looks at the state read a frame earlier.
    for (Case const c : { Case { 0, 9 }, Case { 3, 5 } }) {
        SCOPED_TRACE(c.cancelAfterFrames);
        // Both cases share one animator, so each is put back to Idle, the state whose transition
        // listens for "Open".
        animator->Play("Idle");
        int completions = 0;
        int completedAt = 0;
        AnimatorExtensions::SetTrigger(animator, owner, "Open", 0, [&] { ++completions; });
        for (int frame = 1; frame <= 20; ++frame) {
            if (frame == c.cancelAfterFrames + 1 && c.cancelAfterFrames > 0)
                animator->SetTrigger("Cancel");
            engine.Step(Frame);
            // Keeps the first completing frame only; a repeated call would show up in the count
            // instead.
            if (completions && !completedAt)
                completedAt = frame;
        }
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(completedAt, c.completedByFrame);
    }
}

TEST_F(AnimatorExtensionsTest, NoAnimatorOrNoNameNeverCompletes)
{
    int completions = 0;
    AnimatorExtensions::SetTrigger(animator, owner, "", 0, [&] { ++completions; });
    AnimatorExtensions::SetTrigger(nullptr, owner, "Open", 0, [&] { ++completions; });
    // 30 frames is well past the 9 a normal completion needs, so a late call would be caught.
    StepFrames(engine, 30, Frame);
    EXPECT_EQ(completions, 0);
    // Still being in Idle shows that the rejected calls set no trigger on the animator either.
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
}

TEST_F(AnimatorExtensionsTest, WaitEndsQuietlyWhenTheAnimatorGoes)
{
    int completions = 0;
    AnimatorExtensions::SetTrigger(animator, owner, "Open", 0, [&] { ++completions; });
    // One frame lets the wait get under way, so the animator disappears in the middle of it and
    // not before it.
    engine.Step(Frame);
    engine.Destroy(animator->Object());
    StepFrames(engine, 20, Frame);
    EXPECT_EQ(completions, 0);
}

TEST_F(AnimatorExtensionsTest, EndTimeIsTheLengthOfTheBaseLayersClip)
{
    EXPECT_EQ(AnimatorExtensions::CurrentAnimationEndTime(animator, 0), 1.0f);
    animator->Play("Closed");
    // Layer 5 does not exist in this controller; getting the 2 s of "closed" proves the index is
    // ignored.
    EXPECT_EQ(AnimatorExtensions::CurrentAnimationEndTime(animator, 5), 2.0f);
    EXPECT_EQ(AnimatorExtensions::CurrentAnimationEndTime(nullptr, 0), 0.0f);
    // An animator without a controller has no clip to measure and must give 0.
    auto& bare = engine.CreateObject("Bare").AddComponent<anim::Animator>();
    EXPECT_EQ(AnimatorExtensions::CurrentAnimationEndTime(&bare, 0), 0.0f);
}

}
}

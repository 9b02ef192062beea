/*
 * Plays a two-animation skeleton through whole engine frames and checks when entries complete and
 * end, and what rebuilding the component does to them. The fixture's Make sets up a component as a
 * scene would, and the tests then step the engine or act on the animation state directly. Entries
 * are held by shared pointer, so they can still be asked about their end after being replaced or
 * cleared.
 */
#include "platform/anim/AnimationState.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/anim/SkeletonData.h"
#include "platform/anim/SkeletonDataAsset.h"
#include "platform/anim/TrackEntry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform::anim {
namespace {

using engine::Engine;
using engine::StepFrames;

// Three of these steps bring "touch", 0.3 seconds long, to its end, and ten make one loop of
// "idle".
constexpr float Frame = 0.1f;

// Makes a new asset on each call, so no two components built by Make share one.
std::shared_ptr<SkeletonDataAsset> Receptionist()
{
    auto data = std::make_shared<SkeletonData>();
    data->name = "receptionist";
    data->animations = { { "idle", 1.0f }, { "touch", 0.3f } };
    auto asset = std::make_shared<SkeletonDataAsset>();
    asset->skeletonData = data;
    return asset;
}

class SkeletonAnimationTest : public ::testing::Test {
protected:
    SkeletonAnimationTest() { engine.Log().SetEcho(false); }

    SkeletonAnimation& Make(std::string starting = {}, bool loop = false)
    {
        auto& object = engine.CreateObject("Rigform");
        // The component's creation reads the asset and the starting animation, so they have to be
        // set before the build ends. Created any earlier, it would find no skeleton data and have
        // no state.
        engine.Lifecycle().BeginBuild();
        auto& skeleton = object.AddComponent<SkeletonAnimation>();
        skeleton.skeletonDataAsset = Receptionist();
        skeleton.startingAnimation = std::move(starting);
        skeleton.startingLoop = loop;
        engine.Lifecycle().EndBuild();
        return skeleton;
    }

    Engine engine;
};

TEST_F(SkeletonAnimationTest, StartingAnimationPlaysOnTrackZero)
{
    auto& skeleton = Make("idle", true);
    ASSERT_TRUE(skeleton.IsValid());
    auto entry = skeleton.GetAnimationState()->GetCurrent(0);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->AnimationName(), "idle");
    EXPECT_TRUE(entry->Loop());
    StepFrames(engine, 3, Frame);
    EXPECT_NEAR(entry->TrackTime(), 0.3f, 1e-6f);
}

TEST_F(SkeletonAnimationTest, CompletionThenEndFireInOrder)
{
    auto& skeleton = Make();
    std::vector<std::string> events;
    auto touch = skeleton.GetAnimationState()->SetAnimation(0, "touch", false);
    ASSERT_TRUE(touch);
    touch->AddCompleteListener([&](TrackEntry& e) { events.push_back("complete:" + e.AnimationName()); });
    touch->AddEndListener([&](TrackEntry& e) { events.push_back("end:" + e.AnimationName()); });
    // At 0.2 seconds the entry is still short of its end at 0.3.
    StepFrames(engine, 2, Frame);
    EXPECT_TRUE(events.empty());
    engine.Step(Frame);
    EXPECT_EQ(events, std::vector<std::string>({ "complete:touch" }));
    StepFrames(engine, 3, Frame); // a one-shot completes once and stays on its track
    EXPECT_EQ(events.size(), 1u);
    // The end is raised inside this call, with no frame step needed.
    skeleton.GetAnimationState()->SetAnimation(0, "idle", true);
    EXPECT_EQ(events, std::vector<std::string>({ "complete:touch", "end:touch" }));
    EXPECT_TRUE(touch->IsEnded());
}

TEST_F(SkeletonAnimationTest, LoopsCompleteEachLoopAndEndWhenCleared)
{
    auto& skeleton = Make();
    auto idle = skeleton.GetAnimationState()->SetAnimation(0, "idle", true);
    int completions = 0;
    int ends = 0;
    idle->AddCompleteListener([&](TrackEntry&) { ++completions; });
    idle->AddEndListener([&](TrackEntry&) { ++ends; });
    // 2.5 seconds of a 1 second loop pass its end twice, near 1.0 and 2.0; the half loop left over
    // adds nothing.
    StepFrames(engine, 25, Frame);
    EXPECT_EQ(completions, 2);
    skeleton.GetAnimationState()->ClearTracks();
    // The second clear finds no entry left, so the end count stays at 1.
    skeleton.GetAnimationState()->ClearTracks();
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(skeleton.GetAnimationState()->GetCurrent(0));
}

TEST_F(SkeletonAnimationTest, ACompletionMayPlayTheNextAnimation)
{
    auto& skeleton = Make("idle", true);
    auto* state = skeleton.GetAnimationState();
    auto touch = state->SetAnimation(0, "touch", false);
    // Replaces the very entry whose completion is being raised, so that entry ends while its
    // listeners are running.
    touch->AddCompleteListener([state](TrackEntry&) { state->SetAnimation(0, "idle", true); });
    StepFrames(engine, 3, Frame);
    auto current = state->GetCurrent(0);
    ASSERT_TRUE(current);
    EXPECT_EQ(current->AnimationName(), "idle");
    // The new entry does not get the time of the step that started it.
    EXPECT_EQ(current->TrackTime(), 0.0f);
    EXPECT_TRUE(touch->IsEnded());
}

TEST_F(SkeletonAnimationTest, BackwardsNeverCompletesAndAnEntryPutAtItsEndCompletesAtOnce)
{
    auto& skeleton = Make();
    auto* state = skeleton.GetAnimationState();
    auto backwards = state->SetAnimation(0, "touch", false);
    // Runs from 0.3 down to about -0.2 in five steps. The track time goes below zero, while the
    // animation time is held at 0.
    backwards->SetTrackTime(backwards->AnimationEnd());
    backwards->SetTimeScale(-1.0f);
    auto atEnd = state->SetAnimation(1, "touch", false);
    // Already at its end before any step, so the first forward step completes it.
    atEnd->SetTrackTime(atEnd->AnimationEnd());
    StepFrames(engine, 5, Frame);
    EXPECT_FALSE(backwards->HasCompleted());
    EXPECT_EQ(backwards->AnimationTime(), 0.0f);
    EXPECT_TRUE(atEnd->HasCompleted());
}

TEST_F(SkeletonAnimationTest, BadRequestsAreLoggedNoOps)
{
    auto& skeleton = Make("missing");
    // An unknown starting animation leaves the track empty, but the component still has its state.
    EXPECT_FALSE(skeleton.GetAnimationState()->GetCurrent(0));
    EXPECT_FALSE(skeleton.GetAnimationState()->SetAnimation(-1, "idle", false));
    EXPECT_TRUE(engine.Log().Contains("has no animation 'missing'"));

    // An asset without a skeleton description: the rebuild drops the old state, and the frames
    // below must run without one.
    skeleton.skeletonDataAsset = std::make_shared<SkeletonDataAsset>();
    skeleton.Initialize(true);
    EXPECT_FALSE(skeleton.IsValid());
    StepFrames(engine, 2, Frame);
}

TEST_F(SkeletonAnimationTest, ReinitialisingEndsTheTracksAndResetsTheColour)
{
    auto& skeleton = Make("idle", true);
    auto idle = skeleton.GetAnimationState()->GetCurrent(0);
    skeleton.SetSkeletonAlpha(0.25f);
    skeleton.Initialize(false); // same asset: kept
    EXPECT_EQ(skeleton.SkeletonAlpha(), 0.25f);
    EXPECT_FALSE(idle->IsEnded());
    // The clone shares the description but is another object. Initialize compares asset pointers,
    // so even without `overwrite` it rebuilds.
    skeleton.skeletonDataAsset = skeleton.skeletonDataAsset->Clone();
    skeleton.Initialize(false);
    EXPECT_TRUE(idle->IsEnded());
    EXPECT_EQ(skeleton.SkeletonAlpha(), 1.0f);
    EXPECT_EQ(skeleton.GetAnimationState()->GetCurrent(0)->AnimationName(), "idle");
}

}
}

/*
 * Runs the skeletal model helpers on a real engine object whose skeleton has two short animations.
 * The fixture builds the data, material, atlas and component in that order, so each test begins
 * with "idle" looping on track 0. The tests then advance the engine by fixed frames and check
 * entries, callback counts, alpha and assets at exact moments.
 */
#include "foundation/SkeletonAnimationExtensions.h"

#include "platform/anim/AnimationState.h"
#include "platform/anim/AtlasAsset.h"
#include "platform/anim/Material.h"
#include "platform/anim/Shader.h"
#include "platform/anim/ShaderLibrary.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/anim/SkeletonData.h"
#include "platform/anim/SkeletonDataAsset.h"
#include "platform/anim/TrackEntry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace Brenmar {
namespace {

using namespace platform;
using anim::TrackEntry;
using engine::StepFrames;
using Ext = SkeletonAnimationExtensions;

// One sixteenth of a second is exact in binary floating point, so sums of frames can be compared
// with EXPECT_EQ.
constexpr float Frame = 0.0625f;

class SkeletonExtensionsTest : public ::testing::Test {
protected:
    SkeletonExtensionsTest()
    {
        engine.Log().SetEcho(false);
        auto data = std::make_shared<anim::SkeletonData>();
        data->name = "receptionist";
        // The lengths fix the frame counts used below: "idle" lasts 16 frames and "touch" lasts 8.
        data->animations = { { "idle", 1.0f }, { "touch", 0.5f } };
        auto material = std::make_shared<anim::Material>();
        material->name = "receptionist_Material";
        material->shader = engine.Services().GetOrCreate<anim::ShaderLibrary>().Add("Skeleton");
        material->mainTexture = "receptionist_tex";
        auto atlas = std::make_shared<anim::AtlasAsset>();
        atlas->name = "receptionist_Atlas";
        atlas->atlasText = "receptionist.png\nsize: 1024,1024";
        atlas->materials = { material };
        asset = std::make_shared<anim::SkeletonDataAsset>();
        asset->skeletonData = data;
        asset->atlasAssets = { atlas };

        auto& object = engine.CreateObject("Rigform");
        // The fields are filled between BeginBuild and EndBuild, so the component has its asset
        // and starting animation when the build closes.
        engine.Lifecycle().BeginBuild();
        skeleton = &object.AddComponent<anim::SkeletonAnimation>();
        skeleton->skeletonDataAsset = asset;
        skeleton->startingAnimation = "idle";
        skeleton->startingLoop = true;
        engine.Lifecycle().EndBuild();
    }

    engine::Engine engine;
    std::shared_ptr<anim::SkeletonDataAsset> asset;
    // A plain pointer, because the component belongs to the engine's object; it must not be used
    // after that object is gone.
    anim::SkeletonAnimation* skeleton { nullptr };
};

TEST_F(SkeletonExtensionsTest, PlayingTheLoopThatAlreadyLoopsCompletesAtOnceUnlessCleared)
{
    auto idle = Ext::GetCurrentTrackEntry(skeleton, 0);
    // Two frames bring "idle" to 0.125 s. The reused entry must still show that time, although the
    // request below asks for a start at 0.
    StepFrames(engine, 2, Frame);
    int completions = 0;
    auto same = Ext::Play(skeleton, "idle", true, 0, false, 0.0f, nullptr, [&](TrackEntry&) { ++completions; });
    EXPECT_EQ(same, idle);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(idle->TrackTime(), 0.125f);

    // Clearing first rules out reuse, so a new entry starts at 0 and its callback waits: the count
    // stays at 1.
    auto restarted = Ext::Play(skeleton, "idle", true, 0, true, 0.0f, nullptr, [&](TrackEntry&) { ++completions; });
    EXPECT_NE(restarted, idle);
    EXPECT_EQ(restarted->TrackTime(), 0.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(SkeletonExtensionsTest, StartTimeIsANormalisedClampedFraction)
{
    struct Case {
        float normalized;
        float trackTime;
    };
    // With "touch" lasting 0.5 s, the fraction 0.5 gives 0.25 s, 2 is clamped to the full 0.5 s,
    // and both -1 and NaN start at 0.
    for (Case const c : { Case { 0.5f, 0.25f }, Case { 2.0f, 0.5f }, Case { -1.0f, 0.0f }, Case { NAN, 0.0f } }) {
        SCOPED_TRACE(c.normalized);
        int started = 0;
        // Track 1 leaves the idle loop on track 0 alone. The request does not loop, so each pass
        // gets a new entry, never the previous one.
        auto entry = Ext::Play(skeleton, "touch", false, 1, false, c.normalized, [&](TrackEntry&) { ++started; }, nullptr);
        ASSERT_TRUE(entry);
        EXPECT_EQ(entry->TrackTime(), c.trackTime);
        EXPECT_EQ(started, 1);
    }
}

TEST_F(SkeletonExtensionsTest, CompletionIsCalledOnceThoughCompleteAndEndBothArrive)
{
    std::vector<std::string> calls;
    auto touch = Ext::Play(skeleton, "touch", false, 0, false, 0.0f, [&](TrackEntry& e) { calls.push_back("start:" + e.AnimationName()); },
        [&](TrackEntry& e) { calls.push_back("complete:" + e.AnimationName()); });
    // Eight frames make 0.5 s, the whole length of "touch", so it completes before the next call
    // replaces it.
    StepFrames(engine, 8, Frame);
    Ext::Play(skeleton, "idle", true, 0, false, 0.0f, nullptr, nullptr); // ends the touch entry
    EXPECT_TRUE(touch->IsEnded());
    // Comparing the whole list checks the order as well, and that the end event added no second
    // "complete".
    EXPECT_EQ(calls, std::vector<std::string>({ "start:touch", "complete:touch" }));

    // The opposite order: "touch" is replaced after one of its eight frames, so the end event
    // alone must deliver the callback. The ten further frames would reveal a late second call.
    int replaced = 0;
    Ext::Play(skeleton, "touch", false, 0, false, 0.0f, nullptr, [&](TrackEntry&) { ++replaced; });
    engine.Step(Frame);
    Ext::Play(skeleton, "idle", false, 0, false, 0.0f, nullptr, nullptr); // replaced before its end
    StepFrames(engine, 10, Frame);
    EXPECT_EQ(replaced, 1);
}

TEST_F(SkeletonExtensionsTest, AnimationsThatCannotPlayGiveNoEntryAndNoCallback)
{
    // One counter serves the start and completion callbacks alike, so a stray call from either
    // shows up. "wave" is not among the fixture's animations.
    int calls = 0;
    EXPECT_FALSE(Ext::Play(skeleton, "wave", false, 0, false, 0.0f, [&](TrackEntry&) { ++calls; }, [&](TrackEntry&) { ++calls; }));
    EXPECT_FALSE(Ext::Play(nullptr, "idle", false, 0, false, 0.0f, [&](TrackEntry&) { ++calls; }, nullptr));
    EXPECT_FALSE(Ext::PlayInverse(skeleton, "wave", 0, 1.0f, nullptr, [&](TrackEntry&) { ++calls; }));
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(Ext::CanPlayAnimation(nullptr, "idle"));
    EXPECT_TRUE(Ext::CanPlayAnimation(skeleton, "touch"));
}

TEST_F(SkeletonExtensionsTest, BackwardsPlayCompletesOnceItReachesTheStart)
{
    int completions = 0;
    auto entry = Ext::PlayInverse(skeleton, "touch", 0, 2.0f, nullptr, [&](TrackEntry&) { ++completions; });
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->TrackTime(), 0.5f);
    EXPECT_EQ(entry->TimeScale(), -2.0f);
    StepFrames(engine, 4, Frame); // 0.25 s at twice the speed: at the start
    EXPECT_EQ(entry->AnimationTime(), 0.0f);
    // The delay counts from a frame step of 0 (no frame ran before the call): one frame more.
    EXPECT_EQ(completions, 0);
    engine.Step(Frame);
    EXPECT_EQ(completions, 1);
    // Replacing the entry raises its end event after the timer has already called back; the shared
    // flag must swallow it.
    Ext::Play(skeleton, "idle", true, 0, false, 0.0f, nullptr, nullptr);
    StepFrames(engine, 4, Frame);
    EXPECT_EQ(completions, 1);
}

TEST_F(SkeletonExtensionsTest, HideAndShowFadeTheWholeSkeleton)
{
    int finished = 0;
    // A duration of 0 takes effect without a frame step and leaves alpha at 0, the starting value
    // for the fade below.
    Ext::Hide(skeleton, 0.0f, [&] { ++finished; });
    EXPECT_EQ(skeleton->SkeletonAlpha(), 0.0f);
    EXPECT_EQ(finished, 1);
    // 0.25 s is four frames: after the first, alpha must lie strictly between 0 and 1, and three
    // more finish the fade.
    Ext::Show(skeleton, 0.25f, [&] { ++finished; });
    engine.Step(Frame);
    EXPECT_GT(skeleton->SkeletonAlpha(), 0.0f);
    EXPECT_LT(skeleton->SkeletonAlpha(), 1.0f);
    StepFrames(engine, 3, Frame);
    EXPECT_EQ(skeleton->SkeletonAlpha(), 1.0f);
    EXPECT_EQ(finished, 2);
    // Without a component there is nothing to fade, yet the callback still runs, so a caller
    // waiting for it goes on.
    Ext::Hide(nullptr, 1.0f, [&] { ++finished; });
    EXPECT_EQ(finished, 3);
}

TEST_F(SkeletonExtensionsTest, ShaderSwapGivesTheComponentItsOwnAtlasAndMaterial)
{
    engine.Services().GetOrCreate<anim::ShaderLibrary>().Add("Skeleton-Grayscale");
    // An unknown name must leave the very same asset in place, hence the pointer comparison.
    Ext::UpdateShader(skeleton, "No-Such-Shader");
    EXPECT_EQ(skeleton->skeletonDataAsset, asset);

    Ext::UpdateShader(skeleton, "Skeleton-Grayscale");
    // The fatal assertions stop the test before the lines that index into the new asset's lists.
    ASSERT_NE(skeleton->skeletonDataAsset, asset);
    auto const& atlases = skeleton->skeletonDataAsset->atlasAssets;
    ASSERT_EQ(atlases.size(), 1u);
    EXPECT_EQ(atlases[0]->atlasText, asset->atlasAssets[0]->atlasText);
    ASSERT_EQ(atlases[0]->materials.size(), 1u);
    EXPECT_EQ(atlases[0]->materials[0]->shader->name, "Skeleton-Grayscale");
    EXPECT_EQ(atlases[0]->materials[0]->mainTexture, "receptionist_tex");
    // The skeleton description stays shared by pointer; only the asset, atlas and material are
    // new.
    EXPECT_EQ(skeleton->skeletonDataAsset->skeletonData, asset->skeletonData);
    // The shared asset is untouched, and the rebuilt component plays its starting animation again.
    EXPECT_EQ(asset->atlasAssets[0]->materials[0]->shader->name, "Skeleton");
    EXPECT_EQ(Ext::GetCurrentTrackEntry(skeleton, 0)->AnimationName(), "idle");
}

}
}

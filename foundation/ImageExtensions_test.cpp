/*
 * Tests the image helpers on an image placed in a UI test scene, and the tap behaviour of
 * RigformTouchAnimation on a skeleton built by hand. Time passes only when StepFrames is called,
 * so each test chooses how far a fade or an animation has run before it looks. Callbacks are
 * counted, to show that they come once and not early.
 */
#include "foundation/ImageExtensions.h"

#include "foundation/RigformTapVoice.h"
#include "foundation/RigformTouchAnimation.h"
#include "platform/anim/AnimationState.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/anim/SkeletonData.h"
#include "platform/anim/SkeletonDataAsset.h"
#include "platform/anim/TrackEntry.h"
#include "platform/engine/TestSupport.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiTestScene.h"

#include <gtest/gtest.h>

namespace Brenmar {
namespace {

using platform::engine::Color;
using platform::ui::Image;

TEST(ImageExtensions, ColoursAndVisibility)
{
    platform::ui::UiTestScene scene;
    Image& image = scene.PlaceImage("Icon", 0.0f, 0.0f, 10.0f, 10.0f);
    platform::ui::Sprite const icon { "Icon_1", 64.0f, 64.0f };

    struct Case {
        bool isMaxRank;
        bool canRankUp;
        Color color;
    };
    // The first row sets both flags and still expects gold: the maximum rank outweighs a possible
    // rank-up.
    Case const tints[] = {
        { true, true, { 1.0f, 199.0f / 255.0f, 81.0f / 255.0f, 1.0f } },
        { true, false, { 1.0f, 199.0f / 255.0f, 81.0f / 255.0f, 1.0f } },
        { false, true, { 115.0f / 255.0f, 1.0f, 93.0f / 255.0f, 1.0f } },
        { false, false, Color::White() },
    };
    for (auto const& c : tints) {
        ImageExtensions::ChangeEnhanceButtonColor(&image, c.isMaxRank, c.canRankUp);
        EXPECT_EQ(image.GetColor(), c.color) << c.isMaxRank << c.canRankUp;
    }
    // 51, 102 and 153 over 255 are 0.2, 0.4 and 0.6. The alpha of 255 is then replaced by 0.5
    // while the other three must stay.
    ImageExtensions::ChangeRGBColor(&image, 51, 102, 153, 255);
    ImageExtensions::UpdateAlpha(&image, 0.5f);
    EXPECT_EQ(image.GetColor(), (Color { 0.2f, 0.4f, 0.6f, 0.5f }));

    // The steps from here build on each other: each Update call undoes the state left by the
    // OnSpriteEmpty call before it, so their order matters.
    ImageExtensions::OnSpriteEmptyToDisable(&image);
    EXPECT_FALSE(image.HasSprite());
    EXPECT_FALSE(image.IsEnabled());
    EXPECT_TRUE(image.Object().ActiveSelf());
    ImageExtensions::UpdateSpriteToEnable(&image, icon);
    EXPECT_TRUE(image.IsEnabled());
    ImageExtensions::OnSpriteEmptyToInactive(&image);
    EXPECT_FALSE(image.Object().ActiveSelf());
    ImageExtensions::UpdateSpriteToActive(&image, icon);
    EXPECT_TRUE(image.Object().ActiveSelf());
    EXPECT_EQ(image.GetSprite(), icon);

    // Nothing to do on no image; the timed fade still reports its end.
    int finished = 0;
    // With no image there is no state to compare; these calls only have to return.
    ImageExtensions::UpdateAlpha(nullptr, 0.5f);
    ImageExtensions::ChangeEnhanceButtonColor(nullptr, true, true);
    ImageExtensions::UpdateSpriteToActive(nullptr, icon);
    ImageExtensions::UpdateAlpha(nullptr, 0.5f, 0.3f, [&] { ++finished; });
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(scene.engine.Log().Contains("ImageExtensions: UpdateSpriteToActive on no image; nothing done"));
}

TEST(ImageExtensions, TimedAlphaCountsToTheTargetThenReportsOnce)
{
    platform::ui::UiTestScene scene;
    Image& image = scene.PlaceImage("Fade", 0.0f, 0.0f, 10.0f, 10.0f);
    image.SetColor({ 0.2f, 0.4f, 0.6f, 1.0f });
    int finished = 0;
    ImageExtensions::UpdateAlpha(&image, 0.0f, 0.3f, [&] { ++finished; });
    // Five frames of 0.05 s stay short of the 0.3 s fade, so the opacity must lie strictly between
    // its ends.
    platform::engine::StepFrames(scene.engine, 5, 0.1f / 2.0f); // 0.25 s in (the tween starts a frame later)
    EXPECT_GT(image.GetColor().a, 0.0f);
    EXPECT_LT(image.GetColor().a, 1.0f);
    EXPECT_EQ(finished, 0);
    // Another 0.5 s runs well past the end, so a completion that fired again in a later frame
    // would show in the count.
    platform::engine::StepFrames(scene.engine, 10, 0.05f);
    EXPECT_EQ(image.GetColor(), (Color { 0.2f, 0.4f, 0.6f, 0.0f }));
    EXPECT_EQ(finished, 1);

    // With no duration the value and the callback are both done before the call returns, so no
    // frame is stepped.
    ImageExtensions::UpdateAlpha(&image, 1.0f, 0.0f, [&] { ++finished; });
    EXPECT_FLOAT_EQ(image.GetColor().a, 1.0f);
    EXPECT_EQ(finished, 2);
}

// Keeps the owner passed with each tap, so a test can check both how often the voice was asked for
// and by which component.
class RecordingVoice : public RigformTapVoice {
public:
    void OnHomeMenuRigformTapped(platform::engine::Component& owner) override { owners.push_back(&owner); }
    std::vector<platform::engine::Component*> owners;
};

TEST(RigformTouchAnimation, PlaysTheTouchOnceThenReturnsToTheStartingAnimation)
{
    platform::engine::Engine engine;
    engine.Log().SetEcho(false);
    auto voice = std::make_shared<RecordingVoice>();
    // Registered under the base type RigformTapVoice, not under the recording class.
    engine.Services().Set<RigformTapVoice>(voice);

    auto data = std::make_shared<platform::anim::SkeletonData>();
    // The touch lasts 0.3 s, short enough to finish within the 0.4 s stepped below.
    data->animations = { { "idle", 1.0f }, { "touch", 0.3f } };
    auto asset = std::make_shared<platform::anim::SkeletonDataAsset>();
    asset->skeletonData = data;
    auto& object = engine.CreateObject("Receptionist");
    // The components are added and their fields filled in before EndBuild, so the build closes
    // with both fully wired.
    engine.Lifecycle().BeginBuild();
    auto& skeleton = object.AddComponent<platform::anim::SkeletonAnimation>();
    skeleton.skeletonDataAsset = asset;
    skeleton.startingAnimation = "idle";
    skeleton.startingLoop = true;
    auto& touch = object.AddComponent<RigformTouchAnimation>();
    touch.skeletonGraphic = &skeleton;
    touch.touchAnimationName = "touch";
    engine.Lifecycle().EndBuild();

    touch.OnRigformButtonTapped();
    ASSERT_EQ(voice->owners.size(), 1u);
    EXPECT_EQ(voice->owners[0], &touch);
    // Both animations are looked up on track 0: the touch takes the place of idle there and does
    // not loop.
    auto current = touch.State()->GetCurrent(0);
    EXPECT_EQ(current->AnimationName(), "touch");
    EXPECT_FALSE(current->Loop());
    // Four frames of 0.1 s outlast the touch, so the starting animation must be back, looping as
    // startingLoop asked.
    platform::engine::StepFrames(engine, 4, 0.1f);
    current = touch.State()->GetCurrent(0);
    EXPECT_EQ(current->AnimationName(), "idle");
    EXPECT_TRUE(current->Loop());

    // The second tap has the voice switched off and names an unknown animation: the count stays at
    // 1 and idle plays on.
    touch.voicePlayOnTap = false;
    touch.touchAnimationName = "wave"; // the skeleton has no such animation
    touch.OnRigformButtonTapped();
    EXPECT_EQ(voice->owners.size(), 1u);
    EXPECT_EQ(touch.State()->GetCurrent(0)->AnimationName(), "idle");
}

}
}

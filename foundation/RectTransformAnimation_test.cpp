/*
 * Checks how RectTransformAnimation plays its in and out animations on a simulated UI scene. A
 * test makes a panel, fills in the move, fade or scale parts it needs, steps the engine by fixed
 * frames, and compares the rectangle and the counted finish events with worked positions. The
 * parts must be set before the first step, since that step places the element and, with
 * playOnStart, starts the in-animation. Tests that pass false start the animation by hand after
 * that step.
 */
#include "foundation/RectTransformAnimation.h"

#include "platform/engine/TestSupport.h"
#include "platform/ui/Camera.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTestScene.h"

#include <gtest/gtest.h>

namespace Brenmar::Animation {
namespace {

using namespace platform;
using engine::StepFrames;
using engine::Vector3;

// One sixteenth of a second is exact in binary, so frame counts add up without rounding: 4 frames
// are 0.25 s, 8 are 0.5 s.
constexpr float Frame = 0.0625f;

// Builds panels and counts their finish events. The counters belong to the fixture, not to a
// panel, so they add up over all panels made within one test.
class RectTransformAnimationTest : public ::testing::Test {
protected:
    // A 300 × 400 panel with its bottom left at (100, 200) on a 1080 × 1920 overlay canvas.
    RectTransformAnimation& MakePanel(bool playOnStart)
    {
        // Replaces the pointer to any earlier panel, so a loop over cases has to destroy its panel
        // before it makes the next.
        rect = &ui.Place("Panel", 100.0f, 200.0f, 300.0f, 400.0f);
        auto& animation = rect->Object().AddComponent<RectTransformAnimation>();
        animation.playOnStart = playOnStart;
        animation.OnInAnimationFinished.AddListener([this] { ++inFinished; });
        animation.OnOutAnimationFinished.AddListener([this] { ++outFinished; });
        return animation;
    }

    static void Linear(FadeAnimation& fade, float from, float to, float duration)
    {
        // Assigns the whole struct, so nothing set on the part before survives. With linear easing
        // and a known duration the end frame can be counted.
        fade = { true, from, to, duration, 0.0f, tween::Ease::Linear };
    }
    static void Linear(ScaleAnimation& scale, Vector3 from, Vector3 to, float duration)
    {
        scale = { true, from, to, duration, 0.0f, tween::Ease::Linear };
    }

    ui::UiTestScene ui;
    ui::RectTransform* rect { nullptr };
    int inFinished { 0 };
    int outFinished { 0 };
};

// With no camera made, the view is the 1080 × 1920 canvas. The panel's bottom edge starts on the
// top edge, y = 1920, and x stays at 100.
TEST_F(RectTransformAnimationTest, ScreenTopInMoveStartsAboveTheViewAndSlidesBack)
{
    auto& animation = MakePanel(true);
    animation.inMoveAnimation = { true, MoveTypes::ScreenTop, {}, {}, 0.5f, 0.0f, tween::Ease::OutQuad };
    ui.engine.Step(Frame); // the start step: placed and started
    EXPECT_TRUE(animation.ReadyAnimation());
    EXPECT_EQ(rect->GetWorldCorners()[0].y, 1920.0f);
    EXPECT_EQ(rect->Position().x, 100.0f);
    EXPECT_TRUE(animation.IsPlayInAnimation());
    EXPECT_FALSE(animation.InAnimationStart()); // already playing: refused
    // The start step does not count towards the duration: 8 further frames × 0.0625 s make the
    // full 0.5 s.
    StepFrames(ui.engine, 8, Frame);
    EXPECT_EQ(rect->Position(), Vector3(100.0f, 200.0f, 0.0f));
    EXPECT_EQ(inFinished, 1);
    // Four more frames show that the finish event does not repeat.
    StepFrames(ui.engine, 4, Frame);
    EXPECT_EQ(inFinished, 1);
}

// Each start puts the panel just outside the camera's view, touching its edge. Top and right take
// the edge itself, 960 and 540. Bottom and left also subtract the panel's size: −960 − 400 = −1360
// and −540 − 300 = −840. A type that names one side leaves the other coordinate as laid out.
TEST_F(RectTransformAnimationTest, ScreenTypesMeasureAgainstTheMainCamerasView)
{
    // An orthographic main camera 10 units in front of the canvas, seeing x in
    // −540..540 and y in −960..960 there.
    auto& cameraObject = ui.engine.CreateObject("Main Camera");
    cameraObject.SetTag(ui::Camera::MainCameraTag);
    cameraObject.GetTransform().SetPosition({ 0.0f, 0.0f, -10.0f });
    auto& camera = cameraObject.AddComponent<ui::Camera>();
    camera.SetOrthographic(true);
    // The size is half the view's height; the half width follows from the screen's shape: 960 ×
    // 1080 / 1920 = 540.
    camera.SetOrthographicSize(960.0f);
    struct Case {
        MoveTypes type;
        Vector3 bottomLeftAtStart;
    };
    // The panel: 300 × 400 with its bottom left at (100, 200).
    for (Case const c : { Case { MoveTypes::ScreenTop, { 100.0f, 960.0f, 0.0f } }, Case { MoveTypes::ScreenBottom, { 100.0f, -1360.0f, 0.0f } },
             Case { MoveTypes::ScreenLeft, { -840.0f, 200.0f, 0.0f } }, Case { MoveTypes::ScreenTopRight, { 540.0f, 960.0f, 0.0f } } }) {
        SCOPED_TRACE(static_cast<int>(c.type));
        auto& animation = MakePanel(true);
        animation.inMoveAnimation = { true, c.type, {}, {}, 0.25f, 0.0f, tween::Ease::Linear };
        ui.engine.Step(Frame);
        EXPECT_EQ(rect->GetWorldCorners()[0], c.bottomLeftAtStart);
        // 4 × 0.0625 s is the whole 0.25 s move, so the panel is back where it was laid out.
        StepFrames(ui.engine, 4, Frame);
        EXPECT_EQ(rect->GetWorldCorners()[0], Vector3(100.0f, 200.0f, 0.0f));
        ui.engine.Destroy(rect->Object());
    }
}

// The in-animation ends with its slowest part, here the scale of 0.5 s, and not with the fade of
// 0.2 s.
TEST_F(RectTransformAnimationTest, InFinishesOnceAfterItsLongestPart)
{
    auto& animation = MakePanel(false);
    EXPECT_FALSE(animation.InAnimationStart()); // not started yet
    Linear(animation.inFadeAnimation, 0.0f, 1.0f, 0.2f);
    Linear(animation.inScaleAnimation, Vector3(0.5f, 0.5f, 0.5f), Vector3::One(), 0.5f);
    ui.engine.Step(Frame);
    // Starting applies the first values at once, before another frame runs: alpha 0 and scale 0.5.
    ASSERT_TRUE(animation.InAnimationStart());
    EXPECT_EQ(animation._CanvasGroup()->Alpha(), 0.0f);
    EXPECT_EQ(rect->LocalScale(), Vector3(0.5f, 0.5f, 0.5f));
    // 4 frames are 0.25 s, past the fade's 0.2 s but only halfway through the scale.
    StepFrames(ui.engine, 4, Frame); // the fade is done
    EXPECT_EQ(animation._CanvasGroup()->Alpha(), 1.0f);
    EXPECT_EQ(inFinished, 0);
    // 7 frames are 0.4375 s, the last step before the scale ends.
    StepFrames(ui.engine, 3, Frame);
    EXPECT_EQ(inFinished, 0);
    ui.engine.Step(Frame); // 0.5 s after the start
    EXPECT_EQ(inFinished, 1);
    EXPECT_EQ(rect->LocalScale(), Vector3::One());
    EXPECT_FALSE(animation.IsPlayInAnimation());
}

// An in-animation started while the out-animation runs cuts it short: each out part goes to its
// end value, then the active in parts apply their own start values on top. The two cases show both
// sides, as the part that the in-animation also drives shows the in value and the other one keeps
// the out value.
TEST_F(RectTransformAnimationTest, InDuringOutJumpsOutToItsEndWithoutItsEvent)
{
    struct Case {
        bool inFades; // else the in-animation scales
    };
    for (Case const c : { Case { true }, Case { false } }) {
        SCOPED_TRACE(c.inFades);
        auto& animation = MakePanel(false);
        Linear(animation.outFadeAnimation, 1.0f, 0.25f, 1.0f);
        Linear(animation.outScaleAnimation, Vector3::One(), Vector3(2.0f, 2.0f, 2.0f), 1.0f);
        animation.outMoveAnimation = { true, MoveTypes::LocalPosition, { 0.0f, -500.0f, 0.0f }, { 7.0f, 8.0f, 0.0f }, 1.0f, 0.0f, tween::Ease::Linear };
        if (c.inFades)
            Linear(animation.inFadeAnimation, 0.5f, 1.0f, 0.5f);
        else
            Linear(animation.inScaleAnimation, Vector3(0.5f, 0.5f, 0.5f), Vector3::One(), 0.5f);
        ui.engine.Step(Frame);
        ASSERT_TRUE(animation.OutAnimationStart());
        EXPECT_FALSE(animation.OutAnimationStart());
        // Only 0.1875 s of the 1 s out-animation has run, so the end values below can come from
        // the jump alone.
        StepFrames(ui.engine, 3, Frame);
        ASSERT_TRUE(animation.InAnimationStart());
        EXPECT_FALSE(animation.IsPlayOutAnimation());
        EXPECT_TRUE(animation.IsPlayInAnimation());
        EXPECT_EQ(rect->LocalPosition(), Vector3(7.0f, 8.0f, 0.0f));
        if (c.inFades) {
            EXPECT_EQ(rect->LocalScale(), Vector3(2.0f, 2.0f, 2.0f));
            EXPECT_EQ(animation._CanvasGroup()->Alpha(), 0.5f);
        } else {
            EXPECT_EQ(animation._CanvasGroup()->Alpha(), 0.25f);
            EXPECT_EQ(rect->LocalScale(), Vector3(0.5f, 0.5f, 0.5f));
        }
        // 20 frames are 1.25 s, longer than the in-animation and than what was left of the
        // out-animation, so a late out event would have shown up by now.
        StepFrames(ui.engine, 20, Frame);
        EXPECT_EQ(outFinished, 0);
        EXPECT_EQ(inFinished, 1);
        ui.engine.Destroy(rect->Object());
        ui.engine.Step(Frame);
        // The next case uses the same counter and expects exactly 1 again.
        inFinished = 0;
    }
}

// With no part active the start returns false, yet the finish event still fires within the call,
// so a listener waiting for it is not left hanging.
TEST_F(RectTransformAnimationTest, NoActivePartFinishesAtOnce)
{
    auto& animation = MakePanel(false);
    ui.engine.Step(Frame);
    EXPECT_FALSE(animation.InAnimationStart());
    EXPECT_EQ(inFinished, 1);
    EXPECT_FALSE(animation.OutAnimationStart());
    EXPECT_EQ(outFinished, 1);
}

TEST_F(RectTransformAnimationTest, LocalPositionInMoveStartsAtTheConfiguredPlaceAndEndsWhereTheElementWas)
{
    auto& animation = MakePanel(true);
    animation.inMoveAnimation = { true, MoveTypes::LocalPosition, { 0.0f, -300.0f, 0.0f }, {}, 0.25f, 0.0f, tween::Ease::Linear };
    // Read before the first step, because that step moves the panel to the configured start.
    Vector3 const laidOut = rect->LocalPosition();
    ui.engine.Step(Frame);
    EXPECT_EQ(rect->LocalPosition(), Vector3(0.0f, -300.0f, 0.0f));
    // The two setters move the panel between its end and start places while the animation runs;
    // the move still finishes at the laid-out place on time.
    animation.SetAfterInAnimationPosition();
    EXPECT_EQ(rect->LocalPosition(), laidOut);
    animation.SetBeforeInAnimationPosition();
    StepFrames(ui.engine, 4, Frame);
    EXPECT_EQ(rect->LocalPosition(), laidOut);
    EXPECT_EQ(inFinished, 1);
}

// A rectangle with no parent rectangle to measure takes the screen's 1080 × 1920 as its parent
// size, and still ends at its own anchored position of zero.
TEST_F(RectTransformAnimationTest, ParentTypesWithoutAParentRectangleUseTheScreenSize)
{
    auto& object = ui.engine.CreateObject<ui::RectTransform>("Loose");
    auto& loose = static_cast<ui::RectTransform&>(object.GetTransform());
    loose.SetSizeDelta({ 100.0f, 100.0f });
    auto& animation = object.AddComponent<RectTransformAnimation>();
    animation.inMoveAnimation = { true, MoveTypes::ParentTop, {}, {}, 0.25f, 0.0f, tween::Ease::Linear };
    ui.engine.Step(Frame);
    EXPECT_EQ(animation.ParentHeight(), 1920.0f);
    EXPECT_EQ(animation.ParentWidth(), 1080.0f);
    // 1920 × (1 − 0.5) + 100 × 0.5
    EXPECT_EQ(loose.AnchoredPosition().y, 1010.0f);
    StepFrames(ui.engine, 4, Frame);
    EXPECT_EQ(loose.AnchoredPosition(), engine::Vector2(0.0f, 0.0f));
}

// First the out move to a parent edge, then the editor hooks: OnValidate limits the start scale,
// and Reset puts the defaults back.
TEST_F(RectTransformAnimationTest, OutMovesToTheParentEdgeAndEditorResetRestoresDefaults)
{
    auto& animation = MakePanel(false);
    animation.outMoveAnimation = { true, MoveTypes::ParentRight, {}, {}, 0.25f, 0.0f, tween::Ease::Linear };
    ui.engine.Step(Frame);
    ASSERT_TRUE(animation.OutAnimationStart());
    StepFrames(ui.engine, 4, Frame);
    // The canvas is 1080 wide; anchors and pivot at 0: the left edge on the right of the parent.
    EXPECT_EQ(rect->AnchoredPosition().x, 1080.0f);
    EXPECT_EQ(outFinished, 1);

    animation.inScaleAnimation = { true, { 0.0f, 500.0f, 1.0f }, { 1.0f, 1.0f, 1.0f }, 1.0f, 0.0f, tween::Ease::Linear };
    animation.OnValidate();
    // Each axis is limited on its own: 0 rises to 0.01, 500 falls to 100, and 1 is in range and
    // stays.
    EXPECT_EQ(animation.inScaleAnimation.startScale, Vector3(0.01f, 100.0f, 1.0f));
    animation.playOnStart = false;
    animation.Reset();
    EXPECT_TRUE(animation.playOnStart);
    EXPECT_FALSE(animation.inScaleAnimation.active);
    EXPECT_EQ(animation.outMoveAnimation.duration, 1.0f);
    // Raising the event by hand leaves the count at 1, which shows that Reset also dropped the
    // listeners.
    animation.OnOutAnimationFinished.Invoke();
    EXPECT_EQ(outFinished, 1);
}

}
}

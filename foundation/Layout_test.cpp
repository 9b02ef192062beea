/*
 * Checks the layout and camera components against worked numbers: a test sets up screen, parent or
 * target sizes, adds the component to an object in a UiTestScene, lets it act and compares the
 * resulting transform or camera values. Order matters, since screen and canvas state come first,
 * then the component's settings, then a frame step or, for UIRectTransformScaler, a direct
 * ApplyLayout call. LayoutTest supplies the scene and a screen setter, while the Cameras tests
 * build their own scenes. Where one component runs through a table of cases it is kept between
 * rows, so no result may depend on the row before.
 */
#include "foundation/SetImageScaler.h"
#include "foundation/SetViewBounds.h"
#include "foundation/SetViewScaler.h"
#include "foundation/UIRectTransformScaler.h"
#include "foundation/UISafeAreaBounds.h"
#include "foundation/inhouse/MulitScreenCameraSizeController.h"
#include "foundation/inhouse/MultipleTargetCamera.h"
#include "platform/engine/TestSupport.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiTestScene.h"

#include <cmath>
#include <gtest/gtest.h>

namespace Brenmar {
namespace {

using platform::engine::Vector2;
using platform::engine::Vector3;
using platform::ui::RectTransform;
using platform::ui::UiTestScene;

// Googletest builds a new fixture for each test, so screen sizes and objects set in one test do
// not reach the next.
class LayoutTest : public ::testing::Test {
protected:
    // Also makes the safe area the whole screen, so a test that wants margins must set the safe
    // area after this call. The canvas is not refreshed here; tests that measure against it call
    // Refresh afterwards.
    void SetScreen(int width, int height, float dpi = 420.0f)
    {
        auto& screen = scene.engine.Screen();
        screen.width = width;
        screen.height = height;
        screen.dpi = dpi;
        screen.safeAreaX = 0.0f;
        screen.safeAreaY = 0.0f;
        screen.safeAreaWidth = static_cast<float>(width);
        screen.safeAreaHeight = static_cast<float>(height);
    }

    UiTestScene scene;
};

// The screen-size rows fit a reference of 800 x 600. A 1600 x 600 screen then has the ratios 2 and
// 1: Expand takes the smaller, Shrink the larger, and a match of 0.5 gives their geometric mean,
// sqrt(2). The physical rows divide the dpi by 72, so 144 gives 2, and a dpi of 0 is expected to
// count as 96.
TEST_F(LayoutTest, SetViewScalerFactorsByModeAndScreen)
{
    using Mode = SetViewScaler::ScreenMatchMode;
    struct Case {
        int width;
        int height;
        SetViewScaler::ScaleMode scaleMode;
        Mode match;
        float matchWidthOrHeight;
        float dpi;
        float factor;
    };
    using S = SetViewScaler::ScaleMode;
    Case const cases[] = {
        { 1600, 1200, S::ScaleWithScreenSize, Mode::MatchWidthOrHeight, 0.0f, 420.0f, 2.0f },
        { 1600, 1200, S::ScaleWithScreenSize, Mode::Expand, 0.0f, 420.0f, 2.0f },
        { 1600, 1200, S::ScaleWithScreenSize, Mode::Shrink, 0.0f, 420.0f, 2.0f },
        { 1600, 600, S::ScaleWithScreenSize, Mode::Expand, 0.0f, 420.0f, 1.0f },
        { 1600, 600, S::ScaleWithScreenSize, Mode::Shrink, 0.0f, 420.0f, 2.0f },
        { 1600, 600, S::ScaleWithScreenSize, Mode::MatchWidthOrHeight, 0.5f, 420.0f, std::sqrt(2.0f) },
        { 1080, 1920, S::ConstantPhysicalSize, Mode::MatchWidthOrHeight, 0.0f, 0.0f, 96.0f / 72.0f },
        { 1080, 1920, S::ConstantPhysicalSize, Mode::MatchWidthOrHeight, 0.0f, 144.0f, 2.0f },
        { 1080, 1920, S::ConstantPixelSize, Mode::MatchWidthOrHeight, 0.0f, 420.0f, 1.5f },
    };
    auto& view = scene.Place("View", 0.0f, 0.0f, 800.0f, 600.0f);
    auto& scaler = view.Object().AddComponent<SetViewScaler>();
    // Only the ConstantPixelSize row expects this 1.5; the other rows show that the fixed factor
    // does not leak into the other modes.
    scaler.scaleFactor(1.5f);
    for (auto const& c : cases) {
        SetScreen(c.width, c.height, c.dpi);
        scaler.uiScaleMode(c.scaleMode);
        scaler.screenMatchMode(c.match);
        scaler.matchWidthOrHeight(c.matchWidthOrHeight);
        scene.engine.Step(platform::engine::TestFrameSeconds);
        EXPECT_FLOAT_EQ(view.LocalScale().x, c.factor) << c.width << "x" << c.height << " mode " << static_cast<int>(c.scaleMode);
        EXPECT_FLOAT_EQ(scaler.m_PrevScaleFactor, c.factor);
    }
    // The last row left the scale at 1.5, so a scale of 1 here can only come from disabling.
    scaler.SetEnabled(false);
    EXPECT_EQ(view.LocalScale(), Vector3::One()) << "disabling puts the scale back to 1";

    // The setters raise values that are too small instead of storing them: a factor of 0 becomes
    // 0.01 and a sprite dpi of 0.5 becomes 1. A reference size near zero is pushed out to 0.00001
    // but keeps its sign, so -0.000001 becomes -0.00001, while 0 goes to the positive side.
    scaler.scaleFactor(0.0f);
    EXPECT_FLOAT_EQ(scaler.scaleFactor(), 0.01f);
    scaler.referenceResolution({ 0.0f, -0.000001f });
    EXPECT_EQ(scaler.referenceResolution(), (Vector2 { 0.00001f, -0.00001f }));
    scaler.defaultSpriteDPI(0.5f);
    EXPECT_FLOAT_EQ(scaler.defaultSpriteDPI(), 1.0f);
}

// Covering means taking the larger of the two fits. A 100 x 50 sprite in a 300 x 300 parent would
// be 300 x 150 by width and leave gaps, so the height decides and gives 600 x 300.
TEST_F(LayoutTest, SetImageScalerCoversItsParent)
{
    auto& parent = scene.Place("Parent", 0.0f, 0.0f, 300.0f, 300.0f);
    auto& image = scene.PlaceImage("Title", 0.0f, 0.0f, 10.0f, 10.0f, &parent.Object());
    auto& fit = image.Object().AddComponent<SetImageScaler>();
    fit.parentRectTransform = &parent;
    scene.engine.Step(platform::engine::TestFrameSeconds);
    EXPECT_EQ(image.GetRectTransform()->RectSize(), (Vector2 { 10.0f, 10.0f })) << "waits for a sprite";

    image.SetSprite(platform::ui::Sprite { "Title", 100.0f, 50.0f });
    scene.engine.Step(platform::engine::TestFrameSeconds);
    EXPECT_EQ(image.GetRectTransform()->RectSize(), (Vector2 { 600.0f, 300.0f }));
    // A parent that grows later must be followed without setting the sprite again: 600 high at an
    // aspect of 2 gives 1200 wide.
    parent.SetSizeDelta({ 300.0f, 600.0f });
    scene.engine.Step(platform::engine::TestFrameSeconds);
    EXPECT_EQ(image.GetRectTransform()->RectSize(), (Vector2 { 1200.0f, 600.0f }));
    // This stays the sprite's own width, not the fitted one, so repeated fits do not build on each
    // other.
    EXPECT_FLOAT_EQ(fit.imageWidth, 100.0f);
}

// The 100 x 200 panel has ratios 4 and 2 to its 400 x 400 parent; FullScreen takes the larger,
// Expand the smaller, and Horizontal and Vertical name theirs. Positions run from the parent's
// centre to the panel's: at scale 4 the panel is 800 high, so Top puts its centre at 200 - 400 =
// -200. At scale 2 it is 200 wide, so Left gives -200 + 100 = -100.
TEST_F(LayoutTest, UIRectTransformScalerScalesAndAnchorsIntoItsParent)
{
    SetScreen(1000, 2000);
    struct Case {
        UIRectTransformScaler::ScaleMode mode;
        UIRectTransformScaler::HorizontalAnchor horizontal;
        UIRectTransformScaler::VerticalAnchor vertical;
        bool safeArea;
        float scale;
        Vector2 position;
    };
    using M = UIRectTransformScaler::ScaleMode;
    using H = UIRectTransformScaler::HorizontalAnchor;
    using V = UIRectTransformScaler::VerticalAnchor;
    Case const cases[] = {
        { M::FullScreen, H::Center, V::Top, false, 4.0f, { 0.0f, -200.0f } },
        { M::Expand, H::Left, V::Bottom, false, 2.0f, { -100.0f, 0.0f } },
        { M::Horizontal, H::Right, V::Center, false, 4.0f, { 0.0f, 0.0f } },
        { M::Vertical, H::Left, V::Top, false, 2.0f, { -100.0f, 0.0f } },
        // Margins 0.1 left and right, 0.05 top, 0.15 bottom of the screen.
        { M::Expand, H::Center, V::Bottom, true, 1.6f, { 0.0f, 20.0f } },
        { M::Vertical, H::Right, V::Center, true, 1.6f, { 80.0f, 20.0f } },
        { static_cast<M>(7), H::Center, V::Center, false, 1.0f, { 0.0f, 0.0f } },
    };
    auto& parent = scene.Place("Parent", 0.0f, 0.0f, 400.0f, 400.0f);
    auto& own = scene.Place("Panel", 0.0f, 0.0f, 100.0f, 200.0f, &parent.Object());
    auto& scaler = own.Object().AddComponent<UIRectTransformScaler>();
    // The margins belong to the class, not to this scaler, so they outlast the instance and have
    // to be set before the layout is applied.
    UIRectTransformScaler::SetNormalizedMargin(0.1f, 0.1f, 0.05f, 0.15f);
    for (auto const& c : cases) {
        scaler._scaleMode = c.mode;
        scaler._horizontalAnchor = c.horizontal;
        scaler._verticalAnchor = c.vertical;
        scaler._useSafeArea = c.safeArea;
        scaler.ApplyLayout();
        EXPECT_FLOAT_EQ(own.LocalScale().x, c.scale) << "mode " << static_cast<int>(c.mode);
        EXPECT_NEAR(own.AnchoredPosition().x, c.position.x, 1e-3f) << "mode " << static_cast<int>(c.mode);
        EXPECT_NEAR(own.AnchoredPosition().y, c.position.y, 1e-3f) << "mode " << static_cast<int>(c.mode);
    }
    EXPECT_EQ(own.Pivot(), (Vector2 { 0.5f, 0.5f }));

    // The margins come from the safe area when an instance starts.
    auto& screen = scene.engine.Screen();
    screen.safeAreaX = 100.0f;
    screen.safeAreaWidth = 800.0f;
    screen.safeAreaY = 200.0f;
    screen.safeAreaHeight = 1700.0f;
    // Without arguments the margins are worked out from the screen: the top is (2000 - 200 - 1700)
    // / 2000 = 0.05 and the bottom 200 / 2000 = 0.1.
    UIRectTransformScaler::SetNormalizedMargin();
    auto const m = UIRectTransformScaler::NormalizedMargin();
    EXPECT_FLOAT_EQ(m.left, 0.1f);
    EXPECT_FLOAT_EQ(m.right, 0.1f);
    EXPECT_FLOAT_EQ(m.top, 0.05f);
    EXPECT_FLOAT_EQ(m.bottom, 0.1f);

    own.SetSizeDelta({ 0.0f, 0.0f }); // nothing to scale: logged, left alone
    scaler._scaleMode = M::FullScreen;
    scaler.ApplyLayout();
    // The last table row left the scale at 1, so an unchanged 1 shows that the FullScreen call did
    // nothing.
    EXPECT_FLOAT_EQ(own.LocalScale().x, 1.0f);
    EXPECT_TRUE(scene.engine.Log().Contains("has no size to scale"));
}

// Anchors are fractions of the screen: x runs from 50 / 1000 to 950 / 1000 and y from 100 / 2000
// to 1900 / 2000. With no size of its own, the panel then measures exactly the safe area.
TEST_F(LayoutTest, UISafeAreaBoundsAnchorsThePanelOnTheSafeArea)
{
    SetScreen(1000, 2000);
    auto& screen = scene.engine.Screen();
    screen.safeAreaX = 50.0f;
    screen.safeAreaY = 100.0f;
    screen.safeAreaWidth = 900.0f;
    screen.safeAreaHeight = 1800.0f;
    scene.canvas->Refresh();
    auto& panel = scene.Place("Safe", 0.0f, 0.0f, 0.0f, 0.0f);
    auto& bounds = panel.Object().AddComponent<UISafeAreaBounds>();
    scene.engine.Step(platform::engine::TestFrameSeconds);
    EXPECT_EQ(panel.AnchorMin(), (Vector2 { 0.05f, 0.05f }));
    EXPECT_EQ(panel.AnchorMax(), (Vector2 { 0.95f, 0.95f }));
    EXPECT_EQ(panel.RectSize(), (Vector2 { 900.0f, 1800.0f }));
    EXPECT_EQ(bounds.lastSafeArea, (platform::ui::Rect { 50.0f, 100.0f, 900.0f, 1800.0f }));
    // A rectangle with a NaN must be dropped whole, because NaN anchors would spoil the panel's
    // layout; the earlier anchors stay.
    bounds.ApplySafeArea({ NAN, 0.0f, 1.0f, 1.0f });
    EXPECT_EQ(panel.AnchorMin(), (Vector2 { 0.05f, 0.05f }));
}

TEST_F(LayoutTest, SetViewBoundsCoversTheCanvasInTheDisplayView)
{
    SetScreen(1000, 2000);
    scene.canvas->Refresh();
    auto& display = scene.Place("Display", 100.0f, 200.0f, 800.0f, 1600.0f);
    auto& view = scene.Place("View", 0.0f, 0.0f, 10.0f, 10.0f, &display.Object());
    auto& bounds = view.Object().AddComponent<SetViewBounds>();
    bounds.displayView = &display;
    scene.engine.Step(platform::engine::TestFrameSeconds);
    // The canvas's centre (500, 1000) in the display view's local units (its
    // pivot is its bottom left at (100, 200)).
    EXPECT_EQ(view.AnchoredPosition(), (Vector2 { 400.0f, 800.0f }));
    EXPECT_EQ(view.SizeDelta(), (Vector2 { 1000.0f, 2000.0f }));
    EXPECT_EQ(bounds.ScreenScale(), (Vector2 { 1.0f, 1.0f }));
    EXPECT_EQ(SetViewBounds::FindInParents<platform::ui::Canvas>(&view), scene.canvas);
    EXPECT_EQ(SetViewBounds::FindInParentsWithTag<platform::ui::Canvas>(&view, "Menu"), nullptr);
}

// The expected sizes follow max(9.6, 5.4 * height / width). At 1080 x 2400 that is 12, which keeps
// a half width of 5.4 in view; at 1440 x 1920 the width would need only 7.2, so 9.6 stands.
TEST(Cameras, MultiScreenSizeKeepsTheDesignVisible)
{
    struct Case {
        int width;
        int height;
        float size;
    };
    Case const cases[] = { { 1080, 2400, 12.0f }, { 1440, 1920, 9.6f }, { 1080, 1920, 9.6f }, { 720, 1600, 12.0f } };
    for (auto const& c : cases) {
        UiTestScene scene;
        scene.engine.Screen().width = c.width;
        scene.engine.Screen().height = c.height;
        auto& object = scene.engine.CreateObject("Camera");
        auto& camera = object.AddComponent<platform::ui::Camera>();
        camera.SetOrthographic(true);
        // No frame is stepped afterwards, so the size must be set as the component is added. The
        // screen size and the orthographic camera therefore have to be in place first.
        object.AddComponent<Pellorin::MulitScreenCameraSizeController>();
        EXPECT_FLOAT_EQ(camera.OrthographicSize(), c.size) << c.width << "x" << c.height;
    }
}

TEST(Cameras, MultipleTargetCameraFollowsAndFramesItsTargets)
{
    UiTestScene scene; // 1080 x 1920
    auto& object = scene.engine.CreateObject("Camera");
    object.GetTransform().SetPosition({ 0.0f, 0.0f, -10.0f });
    auto& camera = object.AddComponent<platform::ui::Camera>();
    camera.SetOrthographic(true);
    auto& follow = object.AddComponent<Pellorin::MultipleTargetCamera>();
    follow.Setup();
    // This aspect is height over width, the inverse of the width over height that the size check
    // below divides by.
    EXPECT_FLOAT_EQ(follow.screenAspect, 1920.0f / 1080.0f);
    follow.offset = { 0.0f, 0.0f, -10.0f };
    follow.minSize = 2.0f;
    follow.maxSize = 20.0f;

    platform::engine::StepFrames(scene.engine, 10);
    EXPECT_EQ(object.GetTransform().Position(), (Vector3 { 0.0f, 0.0f, -10.0f })) << "no targets: no move";

    auto& a = scene.engine.CreateObject("A").GetTransform();
    auto& b = scene.engine.CreateObject("B").GetTransform();
    a.SetPosition({ -4.0f, 1.0f, 0.0f });
    b.SetPosition({ 4.0f, 3.0f, 0.0f });
    // The repeated target counts once, which keeps the list at two.
    follow.AddTargets({ &a, &b, &a });
    EXPECT_EQ(follow.GetTargets().size(), 2u);
    // The camera eases towards its goal, so it gets many frames and a small tolerance. The goal is
    // the targets' centre (0, 2, 0) plus the offset.
    platform::engine::StepFrames(scene.engine, 120);
    Vector3 const at = object.GetTransform().Position();
    EXPECT_NEAR(at.x, 0.0f, 0.02f);
    EXPECT_NEAR(at.y, 2.0f, 0.02f);
    EXPECT_NEAR(at.z, -10.0f, 0.02f);
    // Box 8 x 2: wider than the screen's aspect, so the width decides.
    EXPECT_FLOAT_EQ(camera.OrthographicSize(), 8.0f / camera.Aspect() / 2.0f);

    // Only the destroyed target is left in the list after this, so any further movement would have
    // to come from it.
    follow.RemoveTarget({ &b });
    scene.engine.Destroy(a.Object());
    platform::engine::StepFrames(scene.engine, 1);
    Vector3 const stopped = object.GetTransform().Position();
    platform::engine::StepFrames(scene.engine, 3);
    EXPECT_EQ(object.GetTransform().Position(), stopped) << "a destroyed target is skipped";
}

}
}

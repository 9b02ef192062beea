/*
 * Checks the layout rule, the kept rects, the refusal of non-finite values and the way canvases
 * and scalers size their rectangles. The fixture gives each of its tests a fresh engine, and
 * rectangles are built through MakeRect or CreateObject and then read back after changes. Canvas
 * tests change the screen size and then call Refresh() or Step(), since the rectangle is expected
 * to follow at that point. The scaler factor test calls static functions and needs no engine.
 */
#include "platform/ui/RectTransform.h"

#include "platform/engine/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>

namespace platform::ui {
namespace {

using engine::Engine;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

// The tolerance absorbs the rounding that a rotation brings in, and the label tells apart several
// checks within one test.
void ExpectNear(Vector3 actual, Vector3 expected, char const* what)
{
    SCOPED_TRACE(what);
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

class RectTransformTest : public ::testing::Test {
protected:
    // Some tests cause log lines on purpose, so echoing is turned off; the log can still be
    // searched.
    RectTransformTest() { engine.Log().SetEcho(false); }

    RectTransform& MakeRect(char const* name, RectTransform* parent = nullptr)
    {
        // Without a parent the object is a root. The cast holds because the object is created with
        // a RectTransform as its transform.
        auto& object = engine.CreateObject<RectTransform>(name, parent ? &parent->Object() : nullptr);
        return static_cast<RectTransform&>(object.GetTransform());
    }

    Engine engine;
};

// The child's default anchors mark the centre of the parent's rect, which is the parent's origin,
// so its local position equals its anchored one. In the world (10, 0) is scaled to (20, 0), turned
// 90 degrees to (0, 20) and moved by (100, 50) to (100, 70).
TEST_F(RectTransformTest, WorldValuesAndCornersUnderAScaledRotatedParent)
{
    RectTransform& parent = MakeRect("Parent");
    parent.SetLocalPosition({ 100.0f, 50.0f, 0.0f });
    parent.SetLocalRotation(Quaternion::AngleAxis(90.0f, Vector3::Forward()));
    parent.SetLocalScale({ 2.0f, 2.0f, 2.0f });

    RectTransform& child = MakeRect("Child", &parent);
    child.SetPivot({ 0.0f, 0.0f });
    child.SetSizeDelta({ 40.0f, 20.0f });
    child.SetAnchoredPosition({ 10.0f, 0.0f });

    ExpectNear(child.LocalPosition(), { 10.0f, 0.0f, 0.0f }, "local");
    ExpectNear(child.Position(), { 100.0f, 70.0f, 0.0f }, "world");
    auto const corners = child.GetWorldCorners();
    // bottom-left, top-left, top-right, bottom-right of the child's own rect
    ExpectNear(corners[0], { 100.0f, 70.0f, 0.0f }, "bottom-left");
    // Local corner (0, 20) is (10, 20) in the parent, (20, 40) scaled, (-40, 20) turned and (60,
    // 70) in the world.
    ExpectNear(corners[1], { 60.0f, 70.0f, 0.0f }, "top-left");
    ExpectNear(corners[2], { 60.0f, 150.0f, 0.0f }, "top-right");
    ExpectNear(corners[3], { 100.0f, 150.0f, 0.0f }, "bottom-right");
    ExpectNear(child.InverseTransformPoint(corners[2]), { 40.0f, 20.0f, 0.0f }, "back to local");
    EXPECT_EQ(child.GetRect(), (Rect { 0.0f, 0.0f, 40.0f, 20.0f }));
}

TEST_F(RectTransformTest, SizeAndPositionFollowTheAnchorsWhenTheParentResizes)
{
    RectTransform& parent = MakeRect("Parent");
    RectTransform& stretched = MakeRect("Stretched", &parent);
    stretched.SetAnchorMin({ 0.0f, 0.0f });
    stretched.SetAnchorMax({ 1.0f, 1.0f });
    stretched.SetSizeDelta({ -20.0f, -10.0f });
    RectTransform& corner = MakeRect("Corner", &parent);
    corner.SetAnchorMin({ 0.0f, 0.0f });
    corner.SetAnchorMax({ 0.0f, 0.0f });
    corner.SetPivot({ 0.0f, 0.0f });
    corner.SetAnchoredPosition({ 5.0f, 5.0f });

    // The parent has the default size of 100 by 100, so the stretched size is 100 - 20 by 100 -
    // 10.
    EXPECT_EQ(stretched.RectSize(), (Vector2 { 80.0f, 90.0f }));
    // The anchor is the parent's lower-left corner at (-50, -50), and the anchored position adds 5
    // on each axis.
    EXPECT_EQ(corner.LocalPosition(), (Vector3 { -45.0f, -45.0f, 0.0f }));

    // The parent's left edge moves from -50 to -100, so the corner's local x becomes -100 + 5,
    // while its anchored position stays as stored.
    parent.SetSizeDelta({ 200.0f, 100.0f });
    EXPECT_EQ(stretched.RectSize(), (Vector2 { 180.0f, 90.0f }));
    EXPECT_EQ(stretched.LocalPosition(), (Vector3 { 0.0f, 0.0f, 0.0f }));
    EXPECT_EQ(corner.LocalPosition(), (Vector3 { -95.0f, -45.0f, 0.0f }));
    EXPECT_EQ(corner.AnchoredPosition(), (Vector2 { 5.0f, 5.0f }));
    EXPECT_EQ(corner.OffsetMin(), (Vector2 { 5.0f, 5.0f }));
    // With equal anchors both offsets are measured from the same point, so the upper one is the
    // lower one plus the default size: 5 + 100.
    EXPECT_EQ(corner.OffsetMax(), (Vector2 { 105.0f, 105.0f }));

    // A local position set from outside (a tween) moves the anchored one.
    corner.SetLocalPosition({ -90.0f, -40.0f, 1.0f });
    // The anchor reference is now (-100, -50), so (-90, -40) works out to an anchored (10, 10),
    // and z is taken over as it is.
    EXPECT_EQ(corner.AnchoredPosition3D(), (Vector3 { 10.0f, 10.0f, 1.0f }));
}

// A rect is kept once worked out: every way its parent's size reaches it
// (a resize above, a move to another parent, to the root or under a plain
// transform) gives the rect the layout rule gives.
TEST_F(RectTransformTest, KeptRectsFollowResizesAndMovesAbove)
{
    // Middle is as wide as its parent less 20, and leaf is half as wide as middle, so a change at
    // the top has to pass through two levels to reach leaf.
    RectTransform& small = MakeRect("Small");
    small.SetSizeDelta({ 100.0f, 100.0f });
    RectTransform& large = MakeRect("Large");
    large.SetSizeDelta({ 300.0f, 200.0f });
    RectTransform& middle = MakeRect("Middle", &small);
    middle.SetAnchorMin({ 0.0f, 0.0f });
    middle.SetAnchorMax({ 1.0f, 1.0f });
    middle.SetSizeDelta({ -20.0f, 0.0f });
    RectTransform& leaf = MakeRect("Leaf", &middle);
    leaf.SetAnchorMin({ 0.0f, 0.0f });
    leaf.SetAnchorMax({ 0.5f, 1.0f });
    leaf.SetSizeDelta({ 0.0f, 0.0f });
    auto& plain = engine.CreateObject("Plain");

    struct Step {
        char const* what;
        std::function<void()> change;
        Rect leafRect;
    };
    // The steps build on each other, so their order matters. With the top 220 wide, middle is 200
    // and leaf 100. At the root or under a plain transform the parent rectangle is empty, so
    // middle is -20 wide and leaf -10, which puts leaf's x at +5 with its pivot at one half.
    Step const steps[] = {
        { "as made", [] {}, { -20.0f, -50.0f, 40.0f, 100.0f } },
        { "the top resized", [&] { small.SetSizeDelta({ 220.0f, 60.0f }); }, { -50.0f, -30.0f, 100.0f, 60.0f } },
        { "the middle moved under a larger parent", [&] { middle.SetParent(&large, engine::KeepWorld::No); }, { -70.0f, -100.0f, 140.0f, 200.0f } },
        { "the middle moved to the root", [&] { middle.SetParent(nullptr, engine::KeepWorld::No); }, { 5.0f, 0.0f, -10.0f, 0.0f } },
        { "the middle under a plain transform", [&] { middle.SetParent(&plain.GetTransform(), engine::KeepWorld::No); }, { 5.0f, 0.0f, -10.0f, 0.0f } },
        { "back under the resized top", [&] { middle.SetParent(&small, engine::KeepWorld::No); }, { -50.0f, -30.0f, 100.0f, 60.0f } },
    };
    for (auto const& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        // Reading the rect after every step makes sure one is already kept when the next step
        // changes the parents, so a stale rect would show up here.
        EXPECT_EQ(leaf.GetRect(), step.leafRect);
        EXPECT_EQ(leaf.RectSize(), step.leafRect.Size());
    }
}

TEST_F(RectTransformTest, NonFiniteValuesAreRefusedAndLogged)
{
    RectTransform& rect = MakeRect("Rect");
    rect.SetAnchoredPosition({ 3.0f, 4.0f });
    float const nan = std::nanf("");
    // One bad component refuses the whole pair: y stays 4 and does not become 1.
    rect.SetAnchoredPosition({ nan, 1.0f });
    rect.SetSizeDelta({ INFINITY, 1.0f });
    rect.SetPivot({ nan, nan });
    rect.SetLocalPosition({ nan, 0.0f, 0.0f });
    EXPECT_EQ(rect.AnchoredPosition(), (Vector2 { 3.0f, 4.0f }));
    // A root has an empty parent rectangle at the origin, so its local and anchored positions are
    // the same.
    EXPECT_EQ(rect.LocalPosition(), (Vector3 { 3.0f, 4.0f, 0.0f }));
    EXPECT_EQ(rect.SizeDelta(), (Vector2 { 100.0f, 100.0f }));
    EXPECT_TRUE(engine.Log().Contains("anchored position is not a finite number"));
    EXPECT_TRUE(engine.Log().Contains("local position of 'Rect' is not finite"));
}

TEST_F(RectTransformTest, RootCanvasCoversTheScreenInPixels)
{
    engine.Screen().width = 1600;
    engine.Screen().height = 1200;
    auto& root = engine.CreateObject<RectTransform>("Canvas");
    // The scaler is added before the canvas, and the size is checked without a step in between, so
    // adding the canvas must already lay out the rectangle.
    auto& scaler = root.AddComponent<CanvasScaler>();
    scaler.SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    auto& canvas = root.AddComponent<Canvas>();
    auto& rect = static_cast<RectTransform&>(root.GetTransform());
    // The scale is 2 here, so 1600 by 1200 pixels become 800 by 600 units, while the world corners
    // stay in pixels.
    EXPECT_EQ(rect.RectSize(), (Vector2 { 800.0f, 600.0f }));
    auto const corners = rect.GetWorldCorners();
    ExpectNear(corners[0], { 0.0f, 0.0f, 0.0f }, "bottom-left is the screen's");
    ExpectNear(corners[2], { 1600.0f, 1200.0f, 0.0f }, "top-right is the screen's");

    engine.Screen().width = 800;
    engine.Screen().height = 600;
    canvas.Refresh();
    EXPECT_EQ(rect.LocalScale(), (Vector3 { 1.0f, 1.0f, 1.0f }));
    EXPECT_EQ(rect.CanvasSize(), (Vector2 { 800.0f, 600.0f }));
}

TEST_F(RectTransformTest, OnlyARootCanvasFollowsTheScreenAsCanvasesMoveAndScalersCome)
{
    engine.Screen().width = 1600;
    engine.Screen().height = 1200;
    auto& outer = engine.CreateObject<RectTransform>("Outer");
    outer.AddComponent<Canvas>();
    auto& inner = engine.CreateObject<RectTransform>("Inner");
    inner.AddComponent<Canvas>();
    auto& outerRect = static_cast<RectTransform&>(outer.GetTransform());
    auto& innerRect = static_cast<RectTransform&>(inner.GetTransform());
    // Both canvases are roots for this step, so inner has already been sized as a root before it
    // is moved under outer.
    engine.Step(0.05f);
    inner.SetParent(&outer, engine::KeepWorld::No);
    // Set after the move, because a root canvas would drive the size itself.
    innerRect.SetSizeDelta({ 100.0f, 100.0f });
    engine.Step(0.05f);

    engine.Screen().width = 800;
    engine.Screen().height = 600;
    engine.Step(0.05f);
    EXPECT_EQ(outerRect.RectSize(), (Vector2 { 800.0f, 600.0f }));
    EXPECT_EQ(innerRect.RectSize(), (Vector2 { 100.0f, 100.0f })) << "a nested canvas leaves its rectangle to the layout";

    inner.SetParent(nullptr);
    engine.Step(0.05f);
    EXPECT_EQ(innerRect.RectSize(), (Vector2 { 800.0f, 600.0f })) << "taken out, it is a root again";

    // A factor of 2 halves the 800 by 600 screen to 400 by 300 units.
    outer.AddComponent<CanvasScaler>().SetConstantScaleFactor(2.0f);
    engine.Step(0.05f);
    EXPECT_EQ(outerRect.RectSize(), (Vector2 { 400.0f, 300.0f })) << "a scaler added later is followed";
}

TEST_F(RectTransformTest, ANestedCanvasSeesItsLineMoveAndAScalerComeWhileObjectsComeAndGoElsewhere)
{
    auto& grand = engine.CreateObject<RectTransform>("Grand");
    grand.AddComponent<Canvas>();
    auto& parent = engine.CreateObject<RectTransform>("Parent", &grand);
    auto& inner = engine.CreateObject<RectTransform>("Inner", &parent);
    inner.AddComponent<Canvas>();
    auto& innerRect = static_cast<RectTransform&>(inner.GetTransform());
    innerRect.SetSizeDelta({ 100.0f, 100.0f });
    // Each frame also creates and destroys an unrelated object, so the canvases must notice their
    // own changes while the set of objects keeps changing.
    auto const frame = [&](int width, int height) {
        // Objects elsewhere come and go every frame, as in a battle.
        engine.Destroy(engine.CreateObject("Elsewhere"));
        engine.Screen().width = width;
        engine.Screen().height = height;
        engine.Step(0.05f);
    };
    frame(1600, 1200);
    frame(800, 600);
    EXPECT_EQ(static_cast<RectTransform&>(grand.GetTransform()).RectSize(), (Vector2 { 800.0f, 600.0f }));
    EXPECT_EQ(innerRect.RectSize(), (Vector2 { 100.0f, 100.0f })) << "a canvas two levels up makes it nested";

    // Only the parent moves; inner keeps the same direct parent, so its canvas has to notice a
    // change further up its line.
    parent.SetParent(nullptr);
    frame(1000, 500);
    EXPECT_EQ(innerRect.RectSize(), (Vector2 { 1000.0f, 500.0f })) << "its parent taken out from under that canvas, it is a root";

    // The size is again the screen divided by the factor: 1000 / 2 by 500 / 2.
    inner.AddComponent<CanvasScaler>().SetConstantScaleFactor(2.0f);
    frame(1000, 500);
    EXPECT_EQ(innerRect.RectSize(), (Vector2 { 500.0f, 250.0f })) << "a scaler added to it is followed";
}

TEST(CanvasScalerFactor, MatchModesAndPhysicalUnits)
{
    using Mode = CanvasScaler::ScreenMatchMode;
    struct Case {
        Vector2 screen;
        Mode mode;
        float match;
        float factor;
    };
    Vector2 const reference { 800.0f, 600.0f };
    // A 1600 by 600 screen gives ratios of 2 for width and 1 for height. Expand takes the smaller,
    // Shrink the larger, and a match of 0.5 their geometric mean, the square root of 2. A match of
    // 7 acts like 1, which is height alone, and an unknown mode gives 0.
    Case const cases[] = {
        { { 1600.0f, 1200.0f }, Mode::MatchWidthOrHeight, 0.0f, 2.0f },
        { { 1600.0f, 1200.0f }, Mode::Expand, 0.0f, 2.0f },
        { { 1600.0f, 1200.0f }, Mode::Shrink, 0.0f, 2.0f },
        { { 1600.0f, 600.0f }, Mode::Expand, 0.0f, 1.0f },
        { { 1600.0f, 600.0f }, Mode::Shrink, 0.0f, 2.0f },
        { { 1600.0f, 600.0f }, Mode::MatchWidthOrHeight, 0.5f, std::sqrt(2.0f) },
        { { 1600.0f, 600.0f }, Mode::MatchWidthOrHeight, 7.0f, 1.0f },
        { { 1600.0f, 600.0f }, static_cast<Mode>(9), 0.0f, 0.0f },
    };
    for (auto const& c : cases)
        EXPECT_FLOAT_EQ(CanvasScaler::ScaleWithScreenSizeFactor(c.screen, reference, c.mode, c.match), c.factor)
            << c.screen.x << "x" << c.screen.y << " mode " << static_cast<int>(c.mode);

    using Unit = CanvasScaler::Unit;
    // A screen density of 0 falls back to the 96 passed in, and a point is 1/72 inch.
    EXPECT_FLOAT_EQ(CanvasScaler::PhysicalSizeFactor(0.0f, 96.0f, Unit::Points), 96.0f / 72.0f);
    // An inch is 2.54 centimeters, so 254 / 2.54 gives 100.
    EXPECT_FLOAT_EQ(CanvasScaler::PhysicalSizeFactor(254.0f, 96.0f, Unit::Centimeters), 100.0f);
    EXPECT_FLOAT_EQ(CanvasScaler::PhysicalSizeFactor(300.0f, 96.0f, Unit::Inches), 300.0f);
    // An unknown unit is treated like inches.
    EXPECT_FLOAT_EQ(CanvasScaler::PhysicalSizeFactor(300.0f, 96.0f, static_cast<Unit>(42)), 300.0f);
}

}
}

/*
 * Runs the touch routing end to end with GoogleTest. The tests place elements in a UiTestScene,
 * queue a finger in TouchInput or let UiInspector script one, step the engine, and check clicks,
 * states, scroll positions or values. A queued touch shows its effect in the next Step, so a
 * press, move or release that should be seen by itself gets its own frame. Positions are in pixels
 * with y growing upwards, and an element's x and y give its lower left corner within its parent.
 */
#include "platform/engine/GameService.h"
#include "platform/ui/EventSystem.h"

#include "platform/engine/TestSupport.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/SceneInputSwitch.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/TouchInput.h"
#include "platform/ui/UiInspector.h"
#include "platform/ui/UiTestScene.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>

namespace platform::ui {
namespace {

using engine::Vector2;

// GoogleTest builds a new fixture for each test, so the scene starts empty of a previous test's
// elements and `clicks` starts at 0.
class EventSystemTest : public ::testing::Test {
protected:
    Button& MakeButton(std::string name, float x, float y, float w = 200.0f, float h = 100.0f)
    {
        // The image gives the button an area that the raycast can hit; the Button on the same
        // object then takes the event.
        Image& image = scene.PlaceImage(std::move(name), x, y, w, h);
        Button& button = image.Object().AddComponent<Button>();
        button.onClick.AddListener([this] { ++clicks; });
        return button;
    }
    // Two frames, one for Began and one for Ended. The finger does not move between them, so no
    // drag can start.
    void Tap(Vector2 at)
    {
        touch().Press(at);
        scene.engine.Step(engine::TestFrameSeconds);
        touch().Release();
        scene.engine.Step(engine::TestFrameSeconds);
    }
    // The service belongs to one engine, so this finger acts on the fixture's scene alone.
    TouchInput& touch() { return platform::engine::GameService<TouchInput>(scene.engine); }

    UiTestScene scene;
    int clicks { 0 };
};

TEST_F(EventSystemTest, TouchPhasesFollowTheQueuedFinger)
{
    auto& engine = scene.engine;
    // Steps first and reads afterwards, so each call shows the phase of a new frame; -1 stands for
    // no touch.
    auto phase = [&] {
        engine.Step(engine::TestFrameSeconds);
        auto t = touch().FirstTouch(engine);
        return t ? static_cast<int>(t->phase) : -1;
    };
    touch().Press({ 10.0f, 10.0f });
    touch().Release(); // queued together, still two frames
    EXPECT_EQ(phase(), static_cast<int>(TouchPhase::Began));
    EXPECT_EQ(phase(), static_cast<int>(TouchPhase::Ended));
    EXPECT_EQ(phase(), -1);
    touch().Press({ 10.0f, 10.0f });
    EXPECT_EQ(phase(), static_cast<int>(TouchPhase::Began));
    // Nothing was queued since the press, yet the finger is still down, so the frame reports it as
    // still.
    EXPECT_EQ(phase(), static_cast<int>(TouchPhase::Stationary));
    touch().MoveTo({ 20.0f, 10.0f });
    // Both moves fall into one frame. The delta spans them together: from (10, 10) to (30, 15) is
    // (20, 5).
    touch().MoveTo({ 30.0f, 15.0f });
    EXPECT_EQ(phase(), static_cast<int>(TouchPhase::Moved));
    EXPECT_EQ(touch().FirstTouch(engine)->deltaPosition, (Vector2 { 20.0f, 5.0f }));
    touch().Cancel();
    EXPECT_EQ(phase(), static_cast<int>(TouchPhase::Canceled));
}

// The cover is placed after the button and so lies above it, over the whole screen. Each case
// changes one thing about what the touch meets, and the click count tells whether the button was
// reached.
TEST_F(EventSystemTest, ATouchReachesTheTopmostElementOnly)
{
    struct Case {
        char const* name;
        std::function<void(Image& cover, Button& button)> setup;
        int clicks;
    };
    Case const cases[] = {
        { "no cover", [](Image& cover, Button&) { cover.Object().SetActive(false); }, 1 },
        { "a touch blocker above", [](Image&, Button&) {}, 0 },
        { "the blocker lets touches through", [](Image& cover, Button&) { cover.SetRaycastTarget(false); }, 1 },
        { "a group that lets touches through", [](Image& cover, Button&) { cover.Object().AddComponent<CanvasGroup>().SetBlocksRaycasts(false); }, 1 },
        { "a switched-off group over the button",
            [](Image& cover, Button& button) {
                // The cover is taken away first, so that the group on the button is the sole
                // reason for the missing click.
                cover.Object().SetActive(false);
                button.Object().AddComponent<CanvasGroup>().SetInteractable(false);
            },
            0 },
        { "a switched-off button", [](Image& cover, Button& button) { cover.Object().SetActive(false); button.SetInteractable(false); }, 0 },
        { "the cover drawn on a canvas sorted below",
            [](Image& cover, Button&) {
                auto& canvas = cover.Object().AddComponent<Canvas>();
                // The cover comes later in the tree than the button, so it needs its own sorting,
                // with an order below the button's canvas, to go underneath.
                canvas.SetOverrideSorting(true);
                canvas.SetSortingOrder(-1);
            },
            1 },
        { "a disabled canvas under the cover",
            [](Image& cover, Button&) { cover.Object().AddComponent<Canvas>().SetEnabled(false); }, 1 },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        // A new scene per case, since the setups switch off objects and add components that would
        // otherwise carry over into the next one.
        UiTestScene fresh;
        scene.engine.Log().SetEcho(false);
        // The listeners of all cases count into the same fixture member.
        clicks = 0;
        // Build in the fresh scene: the engine of the fixture is replaced for this case.
        Image& buttonImage = fresh.PlaceImage("Button", 100.0f, 100.0f, 200.0f, 100.0f);
        Button& button = buttonImage.Object().AddComponent<Button>();
        button.onClick.AddListener([this] { ++clicks; });
        Image& cover = fresh.PlaceImage("TouchBlocker", 0.0f, 0.0f, 1080.0f, 1920.0f);
        c.setup(cover, button);
        // Taken from the fresh engine; the fixture's touch() would feed the other scene, and the
        // button here would never be pressed.
        auto& input = platform::engine::GameService<TouchInput>(fresh.engine);
        input.Press({ 150.0f, 150.0f });
        fresh.engine.Step(engine::TestFrameSeconds);
        input.Release();
        fresh.engine.Step(engine::TestFrameSeconds);
        EXPECT_EQ(clicks, c.clicks);
    }
}

TEST_F(EventSystemTest, ReleasingAwayFromTheButtonOrDraggingAScrollViewDoesNotClick)
{
    // Covers x 100 to 300 and y 1000 to 1100, so the press at (150, 1050) is inside and the move
    // to (600, 600) leaves it.
    Button& button = MakeButton("Inside", 100.0f, 1000.0f);
    touch().Press({ 150.0f, 1050.0f });
    scene.engine.Step(engine::TestFrameSeconds);
    EXPECT_EQ(button.CurrentSelectionState(), SelectionState::Pressed);
    // No drag handler lies above this button, so it stays the pressed object while the finger
    // wanders off. At the release nothing is under the finger, the click handler found there is
    // null, and the comparison in ProcessRelease fails.
    touch().MoveTo({ 600.0f, 600.0f });
    scene.engine.Step(engine::TestFrameSeconds);
    touch().Release();
    scene.engine.Step(engine::TestFrameSeconds);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(button.CurrentSelectionState(), SelectionState::Normal);

    // A button on the content of a vertical scroll view; the drag starts
    // on the button and belongs to the scroll view, which only counts the
    // finger's way from where the drag began (10 px past the press).
    Image& view = scene.PlaceImage("View", 0.0f, 0.0f, 1080.0f, 800.0f);
    view.Object().AddComponent<RectMask2D>();
    auto& scroll = view.Object().AddComponent<ScrollRect>();
    // 1000 high in a view of 800, so there are 200 to scroll. At y -200 the content's top meets
    // the view's top, and at y 0 its bottom meets the view's bottom.
    RectTransform& content = scene.Place("Content", 0.0f, -200.0f, 1080.0f, 1000.0f, &view.Object());
    scroll.SetContent(&content);
    scroll.SetHorizontal(false);
    // Without inertia the content stops with the finger, which makes the exact positions below
    // possible.
    scroll.SetInertia(false);
    scroll.SetMovementType(ScrollRect::MovementType::Clamped);
    // At 900 within content that sits at -200, the row shows at y 700 to 800, where the first
    // swipe starts.
    Image& row = scene.PlaceImage("Row", 0.0f, 900.0f, 1080.0f, 100.0f, &content.Object());
    row.Object().AddComponent<Button>().onClick.AddListener([this] { ++clicks; });

    UiInspector inspector(scene.engine);
    // The first of the five moves is 60 px and passes the threshold, so the scroll view takes over
    // and the row is released without a click. The remaining way is more than the 200 available,
    // so the content stops at 0.
    inspector.Swipe({ 500.0f, 750.0f }, { 500.0f, 1050.0f }, 5);
    EXPECT_EQ(clicks, 0);
    EXPECT_FLOAT_EQ(content.AnchoredPosition().y, 0.0f) << "clamped at the content's bottom edge";
    // With the content at 0 the row lies at y 900 to 1000, above the view's edge at 800.
    EXPECT_FALSE(UiRaycaster::Raycast(scene.engine, { 500.0f, 950.0f }).has_value()) << "the row is outside the mask";
    inspector.Swipe({ 500.0f, 400.0f }, { 500.0f, 300.0f }, 5);
    // Five moves of 20 px. The drag begins at the position after the first one, so four count: 0 -
    // 4 * 20 = -80.
    EXPECT_FLOAT_EQ(content.AnchoredPosition().y, -80.0f);
    inspector.Swipe({ 500.0f, 400.0f }, { 500.0f, 100.0f }, 5);
    // Four moves of 60 px count, which would give -80 - 240 = -320, so the clamp holds it at -200.
    EXPECT_FLOAT_EQ(content.AnchoredPosition().y, -200.0f) << "clamped at the top edge";
}

TEST_F(EventSystemTest, NothingUnderASwitchedOffGroupActsOnATouchNorDoesWhatLiesBelow)
{
    // Placed before the view, so the view covers it. A tap at (150, 150) would reach this button
    // if the group let touches through.
    Button& below = MakeButton("Below", 100.0f, 100.0f);
    Image& view = scene.PlaceImage("View", 0.0f, 0.0f, 1080.0f, 800.0f);
    auto& group = view.Object().AddComponent<CanvasGroup>();
    auto& scroll = view.Object().AddComponent<ScrollRect>();
    RectTransform& content = scene.Place("Content", 0.0f, -200.0f, 1080.0f, 1000.0f, &view.Object());
    scroll.SetContent(&content);
    scroll.SetHorizontal(false);
    scroll.SetInertia(false);
    // At 500 within content that sits at -200, the row shows at y 300 to 400, under the taps at
    // (150, 350).
    Image& row = scene.PlaceImage("Row", 0.0f, 500.0f, 1080.0f, 100.0f, &content.Object());
    int rowClicks = 0;
    row.Object().AddComponent<Button>().onClick.AddListener([&] { ++rowClicks; });
    UiInspector inspector(scene.engine);

    group.SetInteractable(false);
    // The first tap is on the row inside the group and the second on the bare view with the other
    // button behind it. The swipe then tries the scroll view itself.
    Tap({ 150.0f, 350.0f });
    Tap({ 150.0f, 150.0f });
    inspector.Swipe({ 500.0f, 400.0f }, { 500.0f, 300.0f }, 5);
    EXPECT_EQ(rowClicks, 0);
    EXPECT_EQ(clicks, 0) << "the group still stops the touch";
    EXPECT_FLOAT_EQ(content.AnchoredPosition().y, -200.0f) << "no drag reaches the scroll view";

    group.SetInteractable(true);
    Tap({ 150.0f, 350.0f });
    inspector.Swipe({ 500.0f, 400.0f }, { 500.0f, 300.0f }, 5);
    EXPECT_EQ(rowClicks, 1);
    // The content already sits at its top edge and the movement type was left alone, so it is
    // pulled past the edge. How far depends on the scroll view's damping, so the check is for the
    // direction and not a number.
    EXPECT_LT(content.AnchoredPosition().y, -200.0f) << "the drag moves it once the group allows";
    // The covered button was not touched in either half, and its state shows that no press was
    // left on it.
    EXPECT_EQ(below.CurrentSelectionState(), SelectionState::Normal);
}

TEST_F(EventSystemTest, AFlickKeepsTheContentMovingAndAnEdgeSpringsItBack)
{
    Image& view = scene.PlaceImage("View", 0.0f, 0.0f, 1080.0f, 800.0f);
    auto& scroll = view.Object().AddComponent<ScrollRect>();
    // 2000 high in a view of 800: -1200 is the top edge and 0 the bottom edge, so a flick up has
    // 1200 to travel.
    RectTransform& content = scene.Place("Content", 0.0f, -1200.0f, 1080.0f, 2000.0f, &view.Object());
    scroll.SetContent(&content);
    scroll.SetHorizontal(false);
    UiInspector inspector(scene.engine);

    // 300 px in three frames is 100 px a frame, and inertia is left on, so the content still has
    // speed at the release.
    inspector.Swipe({ 500.0f, 100.0f }, { 500.0f, 400.0f }, 3); // a quick flick up
    // Read right after the swipe, so a later and larger value can come from inertia alone, the
    // finger being up.
    float const released = content.AnchoredPosition().y;
    EXPECT_GT(scroll.Velocity().y, 0.0f);
    engine::StepFrames(scene.engine, 5);
    EXPECT_GT(content.AnchoredPosition().y, released) << "inertia carries it on";
    // Has to end the motion at once: five more frames may not change the position.
    scroll.StopMovement();
    float const stopped = content.AnchoredPosition().y;
    engine::StepFrames(scene.engine, 5);
    EXPECT_FLOAT_EQ(content.AnchoredPosition().y, stopped);

    // Dragged down past the top edge, it follows less and less, then springs back.
    scroll.SetNormalizedPosition({ 0.0f, 1.0f });
    EXPECT_FLOAT_EQ(content.AnchoredPosition().y, -1200.0f);
    auto& touch = platform::engine::GameService<TouchInput>(scene.engine);
    touch.Press({ 500.0f, 700.0f });
    scene.engine.Step(engine::TestFrameSeconds);
    // Exactly the threshold: 10 is not below 10, so the drag begins here with the finger at 690,
    // and the next move counts in full from there.
    touch.MoveTo({ 500.0f, 690.0f });
    scene.engine.Step(engine::TestFrameSeconds);
    // 400 px further down. Following the finger one to one would bring the content to -1600, so a
    // value strictly between -1600 and -1200 shows the damping.
    touch.MoveTo({ 500.0f, 290.0f });
    scene.engine.Step(engine::TestFrameSeconds);
    float const stretched = content.AnchoredPosition().y;
    EXPECT_LT(stretched, -1200.0f);
    EXPECT_GT(stretched, -1600.0f) << "rubber band: less than the finger's way";
    touch.Release();
    // Long enough for the spring to settle. Half a pixel of the 1200 px range is about 0.0004 in
    // normalized terms, which fits within the 1e-3 allowed below.
    engine::StepFrames(scene.engine, 60);
    EXPECT_NEAR(content.AnchoredPosition().y, -1200.0f, 0.5f);
    EXPECT_NEAR(scroll.VerticalNormalizedPosition(), 1.0f, 1e-3f);
}

TEST_F(EventSystemTest, SliderKeepsItsValueInRangeAndFollowsTheFinger)
{
    Image& track = scene.PlaceImage("Slider", 100.0f, 500.0f, 800.0f, 50.0f);
    Slider& slider = track.Object().AddComponent<Slider>();
    std::vector<float> changes;
    slider.onValueChanged.AddListener([&](float v) { changes.push_back(v); });
    // The cases below expect values from 0 to 28: 40 is cut to 28 and -3 raised to 0. Infinity is
    // not cut to the maximum but gives 0 like NaN, and the log gets a message.
    slider.SetMaxValue(28.0f);
    struct Case {
        float set;
        bool whole;
        float value;
    };
    Case const cases[] = {
        { 5.0f, false, 5.0f },
        { 40.0f, false, 28.0f },
        { -3.0f, false, 0.0f },
        { std::nanf(""), false, 0.0f },
        { INFINITY, false, 0.0f },
        { 7.4f, true, 7.0f },
        { 7.6f, true, 8.0f },
    };
    for (auto const& c : cases) {
        // Set before the value, so that the rounding applies to this case: 7.4 becomes 7 and 7.6
        // becomes 8.
        slider.SetWholeNumbers(c.whole);
        slider.SetValue(c.set);
        EXPECT_FLOAT_EQ(slider.Value(), c.value) << "set " << c.set;
    }
    EXPECT_TRUE(scene.engine.Log().Contains("Slider: value is not a finite number"));

    slider.SetWholeNumbers(false);
    // The track runs from x 100 to 900, so (300 - 100) / 800 = 0.25, and 0.25 * 28 = 7. The press
    // alone already sets the value, without any move.
    touch().Press({ 300.0f, 520.0f }); // a quarter along
    scene.engine.Step(engine::TestFrameSeconds);
    EXPECT_FLOAT_EQ(slider.Value(), 7.0f);
    // The finger is off the track now, yet the slider still follows, because the drag handler was
    // remembered at the press. The fraction above 1 ends at the maximum of 28.
    touch().MoveTo({ 2000.0f, 520.0f }); // past the end
    scene.engine.Step(engine::TestFrameSeconds);
    EXPECT_FLOAT_EQ(slider.Value(), 28.0f);
    touch().Release();
    scene.engine.Step(engine::TestFrameSeconds);
}

TEST_F(EventSystemTest, ASliderWithoutARangeStaysEmptyWhateverTheFingerDoes)
{
    // An enemy gauge set up with a maximum HP of 0.
    Image& track = scene.PlaceImage("Gauge", 100.0f, 500.0f, 800.0f, 50.0f);
    RectTransform& fill = scene.Place("Fill", 0.0f, 0.0f, 0.0f, 0.0f, &track.Object());
    Slider& slider = track.Object().AddComponent<Slider>();
    slider.SetFillRect(&fill);
    slider.SetMaxValue(0.0f);
    // With minimum and maximum both 0, nothing but 0 is in range, whether the value comes from
    // here or from the finger.
    slider.SetValue(5.0f);
    touch().Press({ 500.0f, 520.0f });
    scene.engine.Step(engine::TestFrameSeconds);
    touch().Release();
    scene.engine.Step(engine::TestFrameSeconds);
    // A plain share of the range would be 0 / 0. NaN compares unequal to everything, so a NaN in
    // either value would fail these checks.
    EXPECT_EQ(slider.Value(), 0.0f);
    EXPECT_EQ(slider.NormalizedValue(), 0.0f);
    EXPECT_EQ(fill.AnchorMax().x, 0.0f); // a number, not NaN
}

TEST_F(EventSystemTest, AScriptedGestureFollowsItsPathAndHoldsStill)
{
    // What a swipe-reading game component sees, frame by frame.
    struct Finger : engine::Component {
        std::vector<std::string> seen;
        void OnFrame() override
        {
            auto const touch = platform::engine::GameService<TouchInput>(GetEngine()).FirstTouch(GetEngine());
            if (!touch)
                return;
            // Indexed by the phase's number, so the order has to match TouchPhase: began, moved,
            // stationary, ended, canceled.
            char const* phases[] = { "began", "moved", "still", "ended", "canceled" };
            seen.push_back(std::string(phases[static_cast<int>(touch->phase)]) + "@" + std::to_string(static_cast<int>(touch->position.x)));
        }
    };
    auto& finger = scene.engine.CreateObject("Hero").AddComponent<Finger>();
    UiInspector inspector(scene.engine);
    // Each leg is a target and a number of frames. Two frames to 300 pass through 200, two more to
    // the same point hold still, and one jumps to 400. The press and the release take a frame
    // each, which makes seven entries.
    inspector.Swipe({ 100.0f, 500.0f }, { { { 300.0f, 500.0f }, 2 }, { { 300.0f, 500.0f }, 2 }, { { 400.0f, 500.0f }, 1 } });
    EXPECT_EQ(finger.seen,
        std::vector<std::string>({ "began@100", "moved@200", "moved@300", "still@300", "still@300", "moved@400", "ended@400" }));
}

TEST_F(EventSystemTest, InspectorTapsByNameThroughTheRouting)
{
    Button& ok = MakeButton("OkButton", 400.0f, 400.0f);
    UiInspector inspector(scene.engine);
    EXPECT_EQ(inspector.FindButton("OkButton"), &ok);
    EXPECT_TRUE(inspector.IsInteractable("OkButton"));
    EXPECT_EQ(inspector.Tap("OkButton").result, UiInspector::TapResult::Tapped);
    EXPECT_EQ(clicks, 1);

    EXPECT_EQ(inspector.Tap("Missing").result, UiInspector::TapResult::NotFound);
    // Placed last and as large as the screen, so it lies over the button and takes its touch.
    scene.PlaceImage("Blocker", 0.0f, 0.0f, 1080.0f, 1920.0f);
    auto const blocked = inspector.Tap("OkButton");
    EXPECT_EQ(blocked.result, UiInspector::TapResult::Blocked);
    EXPECT_EQ(blocked.blockedBy, "Canvas/Blocker");
    // The blocked tap left the count where the first tap put it.
    EXPECT_EQ(clicks, 1);

    // The blocker goes away before the button is switched off; otherwise the tap would still be
    // reported as blocked rather than as not interactable.
    scene.engine.FindObjectByName("Blocker")->SetActive(false);
    ok.SetInteractable(false);
    EXPECT_FALSE(inspector.IsInteractable("OkButton"));
    EXPECT_EQ(inspector.Tap("OkButton").result, UiInspector::TapResult::NotInteractable);
    EXPECT_EQ(clicks, 1);
}

// A disabled entry holding an "empty" stand-in of its own size: the touch
// reaches the stand-in, so the check names it instead of calling the tap ignored.
TEST_F(EventSystemTest, InspectorNamesANestedControlThatTakesTheTouch)
{
    Button& entry = MakeButton("Entry", 400.0f, 400.0f);
    entry.SetInteractable(false);
    // A child at (0, 0) with the parent's size covers the entry completely, so no point of the
    // entry can be touched past it.
    Image& stand = scene.PlaceImage("Empty", 0.0f, 0.0f, 200.0f, 100.0f, &entry.Object());
    int standClicks = 0;
    // Has a Button of its own, which the entry's switched-off state does not reach. The search for
    // a click handler starts at the child and stops there.
    stand.Object().AddComponent<Button>().onClick.AddListener([&] { ++standClicks; });
    UiInspector inspector(scene.engine);
    auto const outcome = inspector.Tap(entry);
    EXPECT_EQ(outcome.result, UiInspector::TapResult::Blocked);
    EXPECT_EQ(outcome.blockedBy, stand.Object().Path());
    EXPECT_EQ(standClicks, 1) << "the finger's touch still went where it lands";
    EXPECT_EQ(clicks, 0);
    // The same place tapped under the child's own name counts as tapped, since the object that
    // takes the click is now the one asked for.
    EXPECT_EQ(inspector.Tap("Empty").result, UiInspector::TapResult::Tapped);
}

TEST_F(EventSystemTest, ASceneWithItsInputOffBlocksOnlyItsOwnCanvases)
{
    // A scene of one overlay canvas holding one button at (x, y); it counts its clicks.
    auto canvasScene = [this](std::string name, int sortingOrder, float x, int& clicked) {
        // The callback can run after this lambda has returned, so name, order and position are
        // captured by copy. `clicked` is a reference to a counter of the test, which lives until
        // the end of the test.
        scene.engine.RegisterScene(name, [this, name, sortingOrder, x, &clicked](engine::Engine& engine, engine::Scene&) {
            auto& root = engine.CreateObject<RectTransform>(name + "Canvas");
            root.AddComponent<Canvas>().SetSortingOrder(sortingOrder);
            Button& button = scene.PlaceImage(name + "Button", x, 900.0f, 200.0f, 100.0f, &root).Object().AddComponent<Button>();
            button.onClick.AddListener([&clicked] { ++clicked; });
            // The dialog scene gets no switch, so its canvas has to keep working when the battle
            // scene's input is off.
            if (name == "Battle")
                engine.CreateObject("InputEventSystem").AddComponent<SceneInputSwitch>();
        });
        scene.engine.LoadScene(name, engine::LoadSceneMode::Additive, engine::MakeActive::No);
    };
    int battleClicks = 0;
    int dialogClicks = 0;
    // The buttons lie at x 100 to 300 and 600 to 800 at the same height, so neither covers the
    // other and a missing click must come from the switch.
    canvasScene("Battle", 0, 100.0f, battleClicks);
    canvasScene("Dialog", 10, 600.0f, dialogClicks);
    // The scenes are not expected to be there right after the request, so the engine is stepped
    // for up to 10 frames.
    ASSERT_TRUE(engine::RunUntil(scene.engine, 10, [&] { return scene.engine.FindLoadedScene("Dialog") != nullptr; })) << "the dialog scene is loaded";
    UiInspector inspector(scene.engine);
    EXPECT_EQ(inspector.Tap("BattleButton").result, UiInspector::TapResult::Tapped);

    scene.engine.FindObjectByName("InputEventSystem")->SetActive(false);
    EXPECT_NE(inspector.Tap("BattleButton").result, UiInspector::TapResult::Tapped);
    // A raw touch in the middle of the button, besides the inspector's tap, shows that the routing
    // itself holds back the click and not just the inspector's check.
    Tap({ 200.0f, 950.0f }); // a finger on the battle button
    EXPECT_EQ(inspector.Tap("DialogButton").result, UiInspector::TapResult::Tapped);
    // Still the one click from before the switch went off.
    EXPECT_EQ(battleClicks, 1);
    EXPECT_EQ(dialogClicks, 1);

    // Found by scene and name while inactive. Switching it on has to bring the input back without
    // loading the scene again.
    scene.engine.FindObject("Battle:InputEventSystem")->SetActive(true);
    Tap({ 200.0f, 950.0f });
    EXPECT_EQ(battleClicks, 2);
}

TEST_F(EventSystemTest, ATapFlipsAToggleAndItsCheckShowsTheState)
{
    Image& box = scene.PlaceImage("Vibration", 100.0f, 100.0f, 100.0f, 100.0f);
    auto& toggle = box.Object().AddComponent<Toggle>();
    // Same size as the box and on top of it. A touch that lands on the check still finds the
    // Toggle, because the handler search goes up to the parent.
    Image& check = scene.PlaceImage("Check", 0.0f, 0.0f, 100.0f, 100.0f, &box.Object());
    toggle.SetCheckGraphic(&check);
    std::vector<bool> changes;
    toggle.onValueChanged.AddListener([&](bool on) { changes.push_back(on); });
    // The toggle starts off, and the check is hidden through its alpha while its object stays
    // active.
    EXPECT_FLOAT_EQ(check.TintColor().a, 0.0f);
    UiInspector inspector(scene.engine);
    inspector.Tap("Vibration");
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_FLOAT_EQ(check.TintColor().a, 1.0f);
    inspector.Tap("Vibration");
    // Turns the toggle on again after the second tap turned it off. The list stays at true, false,
    // so this setter called no listener.
    toggle.SetIsOnWithoutNotify(true);
    EXPECT_EQ(changes, (std::vector<bool> { true, false }));
}

TEST_F(EventSystemTest, InspectorReadsVisibleTextsAndTypesIntoTheFocusedField)
{
    auto& title = scene.Place("Title", 0.0f, 1800.0f, 1080.0f, 100.0f).Object().AddComponent<Text>();
    // The color tags are markup: the inspector is expected to give back the bare text at the end.
    title.SetText("<color=red>ようこそ</color>");
    auto& hidden = scene.Place("Hidden", 0.0f, 1700.0f, 1080.0f, 100.0f).Object().AddComponent<Text>();
    hidden.SetText("secret");
    // The object stays active, so an alpha of 0 from the group is what keeps this text out of the
    // visible ones.
    hidden.Object().AddComponent<CanvasGroup>().SetAlpha(0.0f);

    Image& box = scene.PlaceImage("NameField", 100.0f, 300.0f, 800.0f, 100.0f);
    auto& field = box.Object().AddComponent<InputField>();
    field.SetCharacterLimit(10);
    std::string ended;
    field.onEndEdit.AddListener([&](std::string const& text) { ended = text; });

    UiInspector inspector(scene.engine);
    EXPECT_FALSE(inspector.Type("x")) << "nothing focused yet";
    inspector.Tap("NameField");
    EXPECT_TRUE(inspector.Type("ブレンマール勇者です、よろしく"));
    // The limit counts characters and not bytes: the first ten are kept, although each of them
    // takes three bytes in UTF-8.
    EXPECT_EQ(field.GetText(), "ブレンマール勇者です");
    EXPECT_EQ(InputField::CountCharacters(field.GetText()), 10);
    // Nothing lies at (10, 10), so the pressed object is null and DeselectUnless drops the
    // selection. The field then reports its text, already cut to the limit.
    platform::engine::GameService<TouchInput>(scene.engine).Press({ 10.0f, 10.0f }); // a press elsewhere ends the edit
    scene.engine.Step(engine::TestFrameSeconds);
    EXPECT_EQ(ended, "ブレンマール勇者です");

    auto const texts = inspector.VisibleTexts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].path, "Canvas/Title");
    EXPECT_EQ(texts[0].text, "ようこそ");
}

}
}

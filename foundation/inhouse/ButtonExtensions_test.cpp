/*
 * Drives a button and a slider with simulated touches, and the vibration switch through its stored
 * preference, then reads the effects. The button tests share a fixture whose listeners count
 * design-time clicks, runtime clicks and long presses apart, so a gesture is judged by which
 * counters moved. A press or release is followed by at least one engine step before its result is
 * checked, because the controls react while the engine steps. The vibration calls are static and
 * take no engine, so those tests create an engine first and watch its store and vibrator services.
 */
#include "foundation/inhouse/ButtonExtensions.h"

#include "foundation/inhouse/AndroidUtil.h"
#include "foundation/inhouse/SliderExtensions.h"
#include "foundation/inhouse/VibrationContorller.h"
#include "platform/device/Vibrator.h"
#include "platform/engine/GameService.h"
#include "platform/engine/TestSupport.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/TouchInput.h"
#include "platform/ui/UiTestScene.h"

#include <cmath>
#include <functional>
#include <memory>
#include <gtest/gtest.h>

namespace Pellorin {
namespace {

using platform::engine::TestFrameSeconds;
using platform::ui::UiTestScene;

class ButtonExtensionsTest : public ::testing::Test {
protected:
    // The image starts at (100, 100) and is 200 by 100, so the touches at (150, 150) used by the
    // tests land on it.
    ButtonExtensionsTest()
    {
        auto& image = scene.PlaceImage("Button", 100.0f, 100.0f, 200.0f, 100.0f);
        button = &image.Object().AddComponent<ButtonExtensions>();
        // Persistent and runtime listeners get separate counters because a long press holds back
        // only the persistent ones.
        button->onClick.AddPersistentListener([this] { ++designClicks; });
        button->onClick.AddListener([this] { ++runtimeClicks; });
        button->onLongPresse.AddListener([this] { ++longPresses; });
    }
    // Presses, keeps the touch down for the given time, and releases. The time is rounded to whole
    // frames, since a float quotient just under a whole number would lose a frame if truncated.
    // The step after the release lets the button handle it before the caller reads the counters.
    void Hold(float seconds)
    {
        auto& touch = platform::engine::GameService<platform::ui::TouchInput>(scene.engine);
        touch.Press({ 150.0f, 150.0f });
        platform::engine::StepFrames(scene.engine, static_cast<int>(std::lround(seconds / TestFrameSeconds)));
        touch.Release();
        scene.engine.Step(TestFrameSeconds);
    }

    UiTestScene scene;
    // Refers to a component on an object of `scene`, so it is usable only while the scene lives.
    ButtonExtensions* button { nullptr };
    int designClicks { 0 };
    int runtimeClicks { 0 };
    int longPresses { 0 };
};

TEST_F(ButtonExtensionsTest, ALongPressFiresOnceAndKeepsTheDesignTimeClickActionsFromRunning)
{
    // The expected counts are running totals, as the counters are not reset between holds. The 1.0
    // s hold, for example, takes the long presses from 1 to 2, not to 1.
    struct Step {
        float hold;
        int longPresses;
        int designClicks;
        int runtimeClicks;
    };
    Step const timeline[] = {
        { 0.5f, 1, 0, 1 }, // long press; the click runs only what code added
        { 0.1f, 1, 1, 2 }, // a short tap runs the design-time actions again
        { 0.3f, 1, 2, 3 }, // released before 0.4 s: no long press
        { 1.0f, 2, 2, 4 }, // held long: still one long press per hold
    };
    for (auto const& step : timeline) {
        Hold(step.hold);
        EXPECT_EQ(longPresses, step.longPresses) << "hold " << step.hold;
        EXPECT_EQ(designClicks, step.designClicks) << "hold " << step.hold;
        EXPECT_EQ(runtimeClicks, step.runtimeClicks) << "hold " << step.hold;
    }
}

// Nothing steps for a button nobody presses; a press's countdown runs while
// the press lasts and ends with its release, its long press or the button's
// disabling (which lets no long press through later).
TEST_F(ButtonExtensionsTest, OnlyAPressedButtonCountsDownToItsLongPress)
{
    // One step before the baselines are taken lets the fixture's own button settle, so later
    // differences come from the idle buttons or the press.
    scene.engine.Step(TestFrameSeconds);
    auto const frameSteps = scene.engine.Lifecycle().FrameStepCount();
    auto const routines = scene.engine.Routines().Count();
    // The idle buttons stand at x = 400, clear of the touch at x = 150. With twenty of them, a
    // frame step or routine per button would show plainly in the counts.
    for (int i = 0; i < 20; ++i)
        scene.PlaceImage("Idle" + std::to_string(i), 400.0f, 10.0f * static_cast<float>(i), 10.0f, 10.0f).Object().AddComponent<ButtonExtensions>();
    platform::engine::StepFrames(scene.engine, 3);
    EXPECT_EQ(scene.engine.Lifecycle().FrameStepCount(), frameSteps) << "an unpressed button takes no frame step";
    EXPECT_EQ(scene.engine.Routines().Count(), routines);

    auto& touch = platform::engine::GameService<platform::ui::TouchInput>(scene.engine);
    // `longPresses` is the total for the one case, since the loop resets the counter first.
    struct Case {
        char const* name;
        std::function<void()> end; // what ends the press after 0.2 s
        int longPresses;
    };
    // The middle case does nothing to end the press, so its countdown runs out by itself while the
    // touch is still down.
    Case const cases[] = {
        { "released", [&] { touch.Release(); }, 0 },
        { "held past the time", [] {}, 1 },
        { "disabled", [&] { button->SetEnabled(false); }, 0 },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        longPresses = 0;
        button->SetEnabled(true);
        touch.Press({ 150.0f, 150.0f });
        // The press is taken up in this step, which is when its single extra routine appears.
        scene.engine.Step(TestFrameSeconds);
        EXPECT_EQ(scene.engine.Routines().Count(), routines + 1) << "the press counts down";
        // With the step above, this puts the end at about 0.2 s, before the 0.4 s a long press
        // needs. The fifteen frames after it would carry a countdown that was still running past
        // that time.
        platform::engine::StepFrames(scene.engine, 6);
        c.end();
        platform::engine::StepFrames(scene.engine, 15);
        EXPECT_EQ(scene.engine.Routines().Count(), routines) << "nothing counts down any more";
        // In the disabled case the finger is still down here. Enabling the button again and
        // waiting as long once more shows that the old press is not resumed, so the long presses
        // are checked only after this wait.
        button->SetEnabled(true);
        platform::engine::StepFrames(scene.engine, 15);
        EXPECT_EQ(longPresses, c.longPresses);
        // Two of the cases have not lifted the touch yet. Releasing and stepping once ends the
        // gesture before the next case presses again.
        touch.Release();
        scene.engine.Step(TestFrameSeconds);
    }
}

TEST_F(ButtonExtensionsTest, TheTintReachesChildGraphicsExceptIgnoredOnes)
{
    // The three images are children of the button's object and differ in one respect each: plain,
    // tagged to be ignored, and inactive.
    auto& child = scene.PlaceImage("Icon", 10.0f, 10.0f, 50.0f, 50.0f, &button->Object());
    auto& ignored = scene.PlaceImage("Badge", 70.0f, 10.0f, 50.0f, 50.0f, &button->Object());
    ignored.Object().SetTag(ButtonExtensions::IgnoreSyncColorTag);
    auto& hidden = scene.PlaceImage("Hidden", 10.0f, 10.0f, 50.0f, 50.0f, &button->Object());
    hidden.Object().SetActive(false);
    // A multiplier of 1 leaves the pressed colour unscaled, so the tints can be compared with it
    // exactly. The 0.1 s fade is short enough to finish within the five frames stepped below.
    platform::ui::ColorBlock colors;
    colors.pressedColor = { 0.5f, 0.5f, 0.5f, 1.0f };
    colors.colorMultiplier = 1.0f;
    colors.fadeDuration = 0.1f;
    button->SetColors(colors);
    scene.engine.GetTime().SetTimeScale(0.0f); // the tint ignores the time scale

    platform::engine::GameService<platform::ui::TouchInput>(scene.engine).Press({ 150.0f, 150.0f });
    platform::engine::StepFrames(scene.engine, 5);
    platform::engine::Color const pressed { 0.5f, 0.5f, 0.5f, 1.0f };
    // The button's own image and the plain child take the tint, while the tagged and the inactive
    // child stay white.
    EXPECT_EQ(child.TintColor(), pressed);
    EXPECT_EQ(button->GetComponent<platform::ui::Image>()->TintColor(), pressed);
    EXPECT_EQ(ignored.TintColor(), platform::engine::Color::White());
    EXPECT_EQ(hidden.TintColor(), platform::engine::Color::White());
    // Only the pressed colour was set above, so the selected state still resolves to white.
    EXPECT_EQ(button->GetStateColor(platform::ui::SelectionState::Selected), platform::engine::Color::White());
}

// The move and the release fall between the same two steps, so the slider has to take the last
// position before it reports. The track is 1000 wide from x = 0, so x = 750 gives 0.75; a report
// of 0.2 would be the value of the press.
TEST(SliderExtensions, ReleasingMovesTheValueThenReportsIt)
{
    UiTestScene scene;
    auto& slider = scene.PlaceImage("Volume", 0.0f, 500.0f, 1000.0f, 50.0f).Object().AddComponent<SliderExtensions>();
    std::vector<float> ends;
    slider.onEndEdit.AddListener([&](float v) { ends.push_back(v); });
    auto& touch = platform::engine::GameService<platform::ui::TouchInput>(scene.engine);
    touch.Press({ 200.0f, 520.0f });
    scene.engine.Step(TestFrameSeconds);
    touch.MoveTo({ 750.0f, 520.0f });
    touch.Release();
    scene.engine.Step(TestFrameSeconds);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_FLOAT_EQ(ends[0], 0.75f);
    EXPECT_NE(slider.CurrentSelectionState(), platform::ui::SelectionState::Pressed);
}

TEST(VibrationContorller, StoredSwitchDecidesTheBuzz)
{
    platform::engine::Engine engine;
    engine.Log().SetEcho(false);
    auto& store = engine.Services().GetOrCreate<platform::storage::PreferenceStore>();
    auto const& vibrator = engine.Services().GetOrCreate<platform::device::Vibrator>();

    // Asked before anything is written, so this covers the missing key.
    EXPECT_TRUE(VibrationContorller::IsEnabled()) << "absent means on";
    VibrationContorller::OnPlaySingle();
    VibrationContorller::SetEnabled(false);
    EXPECT_EQ(store.GetInt("VIBRATION", -1), 0);
    VibrationContorller::OnPlaySingle();
    // Written past the setter, to show that a nonzero value other than 1 counts as off.
    store.SetInt("VIBRATION", 2);
    EXPECT_FALSE(VibrationContorller::IsEnabled()) << "only 1 is on";
    VibrationContorller::SetEnabled(true);
    VibrationContorller::OnPlaySingle();
    // A negative duration must add no entry to the vibrator's list.
    NativeUtil::AndroidUtil::Vibrate(-5);
    // The two entries come from the first call and the one after switching on again. The call made
    // while the switch was off left nothing.
    EXPECT_EQ(vibrator.Vibrations(), (std::vector<std::chrono::milliseconds> { std::chrono::milliseconds(100), std::chrono::milliseconds(100) }));
}

// The switch is read once and kept; every way the store can change is
// followed at the next buzz.
TEST(VibrationContorller, EveryChangeOfTheStoreIsFollowedAtTheNextBuzz)
{
    using platform::storage::PreferenceStore;
    // `change` runs before the buzz, and `buzzes` tells whether one more vibration is expected.
    // The steps share one engine and build on each other, so their order matters: "asked again,
    // unchanged" relies on the switch being off from the step before.
    struct Step {
        char const* name;
        std::function<void(PreferenceStore&)> change;
        bool buzzes;
    };
    platform::engine::Engine engine;
    engine.Log().SetEcho(false);
    auto const& vibrator = engine.Services().GetOrCreate<platform::device::Vibrator>();
    Step const steps[] = {
        { "nothing stored", [](PreferenceStore&) {}, true },
        { "switched off by the setter", [](PreferenceStore&) { VibrationContorller::SetEnabled(false); }, false },
        { "asked again, unchanged", [](PreferenceStore&) {}, false },
        { "written to the store directly", [](PreferenceStore& store) { store.SetInt("VIBRATION", 1); }, true },
        { "written off directly", [](PreferenceStore& store) { store.SetInt("VIBRATION", 0); }, false },
        { "its key deleted", [](PreferenceStore& store) { store.DeleteKey("VIBRATION"); }, true },
        { "off, then every key deleted",
            [](PreferenceStore& store) {
                store.SetInt("VIBRATION", 0);
                // Reading the switch here makes "off" the remembered value. Without it, a deletion
                // that went unnoticed could pass, because the off value might never have been
                // read.
                EXPECT_FALSE(VibrationContorller::IsEnabled());
                store.DeleteAll();
            },
            true },
        { "off, then the store reopened empty",
            [](PreferenceStore& store) {
                store.SetInt("VIBRATION", 0);
                EXPECT_FALSE(VibrationContorller::IsEnabled());
                // Reopening drops the stored 0 without a call that names the key, so the change
                // has to be noticed at the level of the whole store.
                store.OpenInMemory();
            },
            true },
        { "off, then another store in its place",
            [&](PreferenceStore& store) {
                store.SetInt("VIBRATION", 0);
                EXPECT_FALSE(VibrationContorller::IsEnabled());
                // `store` still refers to the store being replaced, so nothing uses it after this.
                engine.Services().Set<PreferenceStore>(std::make_shared<PreferenceStore>());
            },
            true },
    };
    for (auto const& step : steps) {
        step.change(engine.Services().GetOrCreate<PreferenceStore>());
        // Counted after the change, so only the buzz below can raise the number.
        std::size_t const before = vibrator.Vibrations().size();
        VibrationContorller::OnPlaySingle();
        EXPECT_EQ(vibrator.Vibrations().size(), before + (step.buzzes ? 1 : 0)) << step.name;
    }
}

}
}

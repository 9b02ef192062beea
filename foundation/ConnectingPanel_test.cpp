/*
 * Tests the waiting panel's blocker and progress bar, and the character animation that cycles
 * through sprites. The panel tests share a fixture that builds each part and assigns it to the
 * panel's fields by hand. The character test has no fixture: it registers a template, then steps
 * the engine frame by frame and records which sprite is shown.
 */
#include "foundation/ConnectingPanel.h"

#include "foundation/inhouse/ConnectingCharacterPanel.h"
#include "platform/engine/TestSupport.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTestScene.h"

#include <gtest/gtest.h>

namespace Brenmar {
namespace {

using platform::ui::UiTestScene;

class ConnectingPanelTest : public ::testing::Test {
protected:
    ConnectingPanelTest()
    {
        auto& root = scene.Place("ConnectingPanel", 0.0f, 0.0f, 1080.0f, 1920.0f).Object();
        panel = &root.AddComponent<ConnectingPanel>();
        auto& blockCanvasObject = scene.Place("TouchBlock", 0.0f, 0.0f, 1080.0f, 1920.0f, &root).Object();
        panel->canvasTouchBlock = &blockCanvasObject.AddComponent<platform::ui::Canvas>();
        panel->goTouchBlockPanel = &scene.PlaceImage("Panel", 0.0f, 0.0f, 1080.0f, 1920.0f, &blockCanvasObject).Object();
        auto& progress = scene.Place("Progress", 0.0f, 100.0f, 800.0f, 50.0f, &root).Object();
        panel->goProgress = &progress;
        panel->sliderProgress = &progress.AddComponent<platform::ui::Slider>();
        panel->textProgress = &scene.Place("Text", 0.0f, 0.0f, 200.0f, 50.0f, &progress).Object().AddComponent<platform::ui::Text>();
        // The bar starts hidden, so its later appearance can only come from ShowProgress.
        progress.SetActive(false);
    }

    UiTestScene scene;
    ConnectingPanel* panel { nullptr };
};

TEST_F(ConnectingPanelTest, ProgressTextIsTheShareRoundedDownToATenth)
{
    struct Case {
        int max;
        int done;
        char const* text;
    };
    Case const cases[] = {
        { 28, 5, "17.8%" },
        { 3, 2, "66.6%" },
        { 3, 3, "100.0%" },
        { 3, 7, "100.0%" }, // past the maximum the bar stays full
        { 28, 1, "3.5%" },
    };
    for (auto const& c : cases) {
        // Each case starts the bar again at 0, so the cases do not add up. For 5 of 28 the share
        // is 178.57 thousandths, cut to 178 and written as 17.8; rounding to the nearest tenth
        // would give 17.9.
        panel->ShowProgress(c.max);
        panel->AddProgress(c.done);
        EXPECT_EQ(panel->textProgress->GetText(), c.text) << c.done << " of " << c.max;
    }
}

TEST_F(ConnectingPanelTest, ShowingAndHidingSwitchesTheBlockerAndTheBar)
{
    // A marker text shows whether ShowProgress writes the percentage, which it must not.
    panel->textProgress->SetText("before");
    panel->ShowProgress(0); // no bar: nothing changes
    EXPECT_FALSE(panel->goProgress->ActiveSelf());
    panel->ShowProgress(28, 3);
    EXPECT_TRUE(panel->goProgress->ActiveSelf());
    EXPECT_FLOAT_EQ(panel->sliderProgress->Value(), 3.0f);
    EXPECT_EQ(panel->textProgress->GetText(), "before") << "the text waits for the first step";
    // A maximum of 0 returns before the slider is touched, so the range from the previous call
    // survives.
    panel->ShowProgress(0);
    EXPECT_FLOAT_EQ(panel->sliderProgress->MaxValue(), 28.0f);

    panel->HideConnecting();
    EXPECT_FALSE(panel->canvasTouchBlock->IsEnabled());
    EXPECT_FALSE(panel->goTouchBlockPanel->ActiveSelf());
    panel->ShowConnecting();
    EXPECT_TRUE(panel->canvasTouchBlock->IsEnabled());
    EXPECT_TRUE(panel->goTouchBlockPanel->ActiveSelf());
    panel->HideProgress();
    EXPECT_FALSE(panel->goProgress->ActiveSelf());

    // A panel built without its parts logs and goes on.
    auto& bare = scene.engine.CreateObject("Bare").AddComponent<ConnectingPanel>();
    // Every reference in this panel is empty, so the calls must pass over each part, and the rate
    // reads 0 without a slider.
    bare.ShowConnecting();
    bare.AddProgress();
    EXPECT_FLOAT_EQ(bare.GetProgressRate(), 0.0f);
    EXPECT_TRUE(scene.engine.Log().Contains("ConnectingPanel: canvasTouchBlock is not set"));
}

TEST(ConnectingCharacterPanel, ShowsEachSpriteForItsIntervalAndGoesOnAfterARestart)
{
    UiTestScene scene;
    // Built as a template, so the settings are in place before its creation step.
    scene.engine.RegisterTemplate("Character", [&](platform::engine::Engine&, platform::engine::SceneObject* parent) {
        auto& object = scene.PlaceImage("Character", 0.0f, 0.0f, 100.0f, 100.0f, parent).Object();
        auto& made = object.AddComponent<Pellorin::ConnectingCharacterPanel>();
        made.sprites = { { "Walk0", 64, 64 }, { "Walk1", 64, 64 }, { "Walk2", 64, 64 } };
        // Each sprite lasts two frames.
        made.intervalFrame = 2;
        return &object;
    });
    auto* created = scene.engine.Instantiate<Pellorin::ConnectingCharacterPanel>("Character", scene.canvasRoot);
    ASSERT_NE(created, nullptr);
    auto& panel = *created;
    auto* image = panel.imageTarget.Get();
    ASSERT_NE(image, nullptr);
    auto shown = [&] { return image->GetSprite() ? image->GetSprite()->name : std::string("none"); };
    // The first sprite is there right after creation, before any frame has run.
    EXPECT_EQ(shown(), "Walk0");
    std::vector<std::string> seen;
    for (int frame = 0; frame < 8; ++frame) {
        scene.engine.Step(platform::engine::TestFrameSeconds);
        seen.push_back(shown());
    }
    // The routine's first step shows the sprite already shown, so the first
    // one stays for two intervals.
    EXPECT_EQ(seen, (std::vector<std::string> { "Walk0", "Walk0", "Walk0", "Walk1", "Walk1", "Walk2", "Walk2", "Walk0" }));
    // The index already points at the sprite to show next: Walk0 is on screen and 1 stands for
    // Walk1.
    EXPECT_EQ(panel.index, 1);

    panel.SetEnabled(false);
    // Five more frames of a running animation would have reached Walk2, so seeing Walk0 proves
    // that disabling stops it.
    platform::engine::StepFrames(scene.engine, 5);
    EXPECT_EQ(shown(), "Walk0");
    // The index outlives the disabling, so the animation carries on with Walk1.
    panel.SetEnabled(true);
    platform::engine::StepFrames(scene.engine, 1);
    EXPECT_EQ(shown(), "Walk0");
    platform::engine::StepFrames(scene.engine, 1);
    EXPECT_EQ(shown(), "Walk1") << "the next sprite, not the first";
}

}
}

/*
 * Runs the looping components in a real engine with a fixed frame time and checks what they show
 * after a counted number of frames. Components whose fields must be set before they are created go
 * through the fixture's build helper; the others are added directly and changed afterwards.
 */
#include "foundation/inhouse/KeepToFadeInOut.h"
#include "foundation/inhouse/KeepToRandomImage.h"
#include "foundation/inhouse/KeepToRandomImageByRotationY.h"
#include "foundation/inhouse/KeepToRotation.h"
#include "foundation/inhouse/KeepToTextFeed.h"

#include "platform/engine/Engine.h"
#include "platform/engine/TestSupport.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace Pellorin {
namespace {

using namespace platform;
using engine::StepFrames;
using engine::Vector3;

// Twenty frames make one second, so the intervals used here come out as whole frames: 0.25 s is 5
// and 0.5 s is 10.
constexpr float Frame = 0.05f;

class LoopingVisualsTest : public ::testing::Test {
protected:
    LoopingVisualsTest() { engine.Log().SetEcho(false); }

    // Adds T after `setUp` filled its fields, as a scene build would.
    template<typename T, typename SetUp>
    T& Build(engine::SceneObject& object, SetUp setUp)
    {
        // Creation is held until the build ends, so the component's create hook finds its sprites
        // or strings in place. Added plainly, it would run with empty lists.
        engine.Lifecycle().BeginBuild();
        auto& component = object.AddComponent<T>();
        setUp(component);
        engine.Lifecycle().EndBuild();
        return component;
    }

    engine::Engine engine;
};

TEST_F(LoopingVisualsTest, FadeInOutBlinksBetweenMaxAndMin)
{
    auto& object = engine.CreateObject("TouchScreen");
    auto& group = object.AddComponent<ui::CanvasGroup>();
    auto& blink = object.AddComponent<KeepToFadeInOut>();
    engine.Step(Frame); // start: the fade-out half begins at max
    EXPECT_EQ(group.Alpha(), 1.0f);
    // Eight frames are 0.4 s, the middle of a 0.8 s half, where the alpha must not have reached
    // the bottom yet.
    StepFrames(engine, 8, Frame);
    EXPECT_GT(group.Alpha(), 0.0f);
    StepFrames(engine, 8, Frame); // 0.8 s
    EXPECT_EQ(group.Alpha(), 0.0f);
    StepFrames(engine, 8, Frame);
    EXPECT_GT(group.Alpha(), 0.0f);
    StepFrames(engine, 8, Frame); // and back up
    EXPECT_EQ(group.Alpha(), 1.0f);
    // Leaves a fade-out running for 0.25 s, so the call below has to interrupt it and jump to the
    // minimum.
    StepFrames(engine, 5, Frame);
    blink.SetFadeIn();
    EXPECT_EQ(group.Alpha(), 0.0f);
    StepFrames(engine, 16, Frame);
    EXPECT_EQ(group.Alpha(), 1.0f);
    // The switch acts on the canvas group, not on the blinking component.
    blink.SetEnabled(false);
    EXPECT_FALSE(group.IsEnabled());
}

TEST_F(LoopingVisualsTest, RandomImageAlternatesBetweenTwoAndKeepsALoneSprite)
{
    ui::Sprite const a { "Card_A", 10.0f, 10.0f };
    ui::Sprite const b { "Card_B", 10.0f, 10.0f };
    auto& object = engine.CreateObject("Card");
    auto& image = object.AddComponent<ui::Image>();
    Build<KeepToRandomImage>(object, [&](KeepToRandomImage& k) {
        k.interval = 0.5f;
        k.sprites = { a, b };
    });
    ASSERT_TRUE(image.HasSprite());
    std::vector<std::string> shown { image.GetSprite()->name };
    for (int change = 0; change < 4; ++change) {
        // Ten frames are one interval of 0.5 s. With two sprites and the current one ruled out,
        // the pick can only be the other, which makes the random choice predictable.
        StepFrames(engine, 10, Frame);
        shown.push_back(image.GetSprite()->name);
    }
    for (std::size_t i = 1; i < shown.size(); ++i)
        EXPECT_NE(shown[i], shown[i - 1]);

    auto& lone = engine.CreateObject("Lone");
    auto& loneImage = lone.AddComponent<ui::Image>();
    Build<KeepToRandomImage>(lone, [&](KeepToRandomImage& k) { k.sprites = { a }; });
    // These 2.25 s cover two intervals of the default 1 s, in which the only sprite is the current
    // one and must stay.
    StepFrames(engine, 45, Frame);
    ASSERT_TRUE(loneImage.HasSprite());
    EXPECT_EQ(loneImage.GetSprite()->name, "Card_A");
}

TEST_F(LoopingVisualsTest, ImageChangesEachTimeItTurnsPastTheNextAngle)
{
    ui::Sprite const a { "Face_A", 10.0f, 10.0f };
    ui::Sprite const b { "Face_B", 10.0f, 10.0f };
    auto& object = engine.CreateObject("Spinner");
    auto& image = object.AddComponent<ui::Image>();
    Build<KeepToRandomImageByRotationY>(object, [&](KeepToRandomImageByRotationY& k) {
        k.rotationYs = { 90.0f, 270.0f };
        k.sprites = { a, b };
    });
    auto& spin = object.AddComponent<KeepToRotation>();
    spin.angularyVelocity = { 0.0f, 100.0f, 0.0f }; // 5 degrees a frame
    // The sprite picked at creation is random, so changes are counted from whatever it was.
    std::string const first = image.GetSprite()->name;
    int changes = 0;
    std::string last = first;
    // At 5 degrees a frame the angle reaches 90 at about frame 18 and 270 at about frame 54, and
    // the loop stops before a full turn. With two sprites each pass shows a different name, so
    // both changes are seen.
    for (int frame = 0; frame < 70; ++frame) { // 350 degrees: past 90 and past 270
        engine.Step(Frame);
        if (image.GetSprite()->name != last) {
            ++changes;
            last = image.GetSprite()->name;
        }
    }
    EXPECT_EQ(changes, 2);
}

TEST_F(LoopingVisualsTest, RotationTurnsAboutTheWorldAxesAndRefusesNonFiniteSpeeds)
{
    auto& object = engine.CreateObject("Gear");
    auto& spin = object.AddComponent<KeepToRotation>();
    spin.angularyVelocity = { 0.0f, 0.0f, 90.0f };
    StepFrames(engine, 20, Frame); // 1 s
    // Twenty steps of 90 × 0.05 = 4.5 degrees add up to 90.
    EXPECT_NEAR(object.GetTransform().Rotation().EulerAngles().z, 90.0f, 1e-3f);
    spin.angularyVelocity = { NAN, 0.0f, 0.0f };
    engine.Step(Frame);
    // A NaN that got into the rotation would stay there, so both the quaternion and the earlier
    // angle are checked.
    EXPECT_TRUE(std::isfinite(object.GetTransform().Rotation().w));
    EXPECT_NEAR(object.GetTransform().Rotation().EulerAngles().z, 90.0f, 1e-3f);
}

TEST_F(LoopingVisualsTest, TextFeedShowsTheFirstTextOneIntervalAfterEachEnable)
{
    auto& object = engine.CreateObject("Loading");
    auto& text = object.AddComponent<ui::Text>();
    Build<KeepToTextFeed>(object, [](KeepToTextFeed& k) {
        k.interval = 0.25f;
        k.strings = { ".", "..", "..." };
    });
    std::vector<std::string> seen;
    // Only changes are recorded. The 20 frames hold four intervals of 0.25 s, so the starting
    // empty text is followed by four entries, the last one after wrapping.
    for (int frame = 0; frame < 20; ++frame) {
        engine.Step(Frame);
        if (seen.empty() || seen.back() != text.GetText())
            seen.push_back(text.GetText());
    }
    EXPECT_EQ(seen, std::vector<std::string>({ "", ".", "..", "...", "." }));
    // The next string in line was "..", so seeing "." again one interval later shows that enabling
    // went back to the first.
    object.SetActive(false);
    object.SetActive(true);
    // Four frames are 0.2 s, one short of the interval.
    StepFrames(engine, 4, Frame);
    EXPECT_EQ(text.GetText(), "."); // unchanged until one interval has passed
    engine.Step(Frame);
    EXPECT_EQ(text.GetText(), ".");
    StepFrames(engine, 5, Frame);
    EXPECT_EQ(text.GetText(), "..");
}

}
}

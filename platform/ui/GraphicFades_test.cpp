// Cross-fades run off the frame-step list: a still graphic costs no frame
// step, a fade moves once a frame while its graphic is live, waits while it
// is hidden, and leaves the list when done or destroyed.
#include "platform/ui/GraphicFades.h"

#include "platform/engine/GameService.h"
#include "platform/ui/UiTestScene.h"

#include <gtest/gtest.h>

namespace platform::ui {
namespace {

TEST(GraphicFades, AStillGraphicTakesNoFrameStep)
{
    UiTestScene scene;
    scene.engine.Step(0.05f);
    auto const before = scene.engine.Lifecycle().FrameStepCount();
    for (int i = 0; i < 20; ++i)
        scene.PlaceImage("Image" + std::to_string(i), 0.0f, 0.0f, 10.0f, 10.0f);
    scene.engine.Step(0.05f);
    EXPECT_EQ(scene.engine.Lifecycle().FrameStepCount(), before);
}

TEST(GraphicFades, AFadeMovesWhileLiveWaitsWhileHiddenAndLeavesWhenDone)
{
    UiTestScene scene;
    auto& image = scene.PlaceImage("Image", 0.0f, 0.0f, 10.0f, 10.0f);
    auto& gone = scene.PlaceImage("Gone", 0.0f, 0.0f, 10.0f, 10.0f);
    scene.engine.Step(0.05f);
    auto& fades = engine::GameService<GraphicFades>(scene.engine);
    scene.engine.GetTime().SetTimeScale(0.0f); // these fades ignore the time scale

    image.CrossFadeAlpha(0.0f, 0.2f, true);
    image.CrossFadeAlpha(0.0f, 0.2f, true); // asked again: still one entry
    gone.CrossFadeAlpha(0.0f, 0.2f, true);
    EXPECT_EQ(fades.Count(), 2u);
    scene.engine.Step(0.05f);
    EXPECT_FLOAT_EQ(image.TintColor().a, 0.75f);

    scene.engine.Destroy(gone.Object());
    image.Object().SetActive(false);
    for (int i = 0; i < 4; ++i)
        scene.engine.Step(0.05f);
    EXPECT_FLOAT_EQ(image.TintColor().a, 0.75f) << "a hidden graphic's fade waits";
    EXPECT_EQ(fades.Count(), 1u) << "the destroyed graphic's fade is dropped";

    image.Object().SetActive(true);
    for (int i = 0; i < 2; ++i)
        scene.engine.Step(0.05f);
    EXPECT_TRUE(image.IsCrossFading());
    EXPECT_FLOAT_EQ(image.TintColor().a, 0.25f) << "three steps of four";
    scene.engine.Step(0.05f);
    EXPECT_FALSE(image.IsCrossFading());
    EXPECT_FLOAT_EQ(image.TintColor().a, 0.0f);
    EXPECT_EQ(fades.Count(), 0u);

    // A new fade after the last one ended joins the list again.
    image.CrossFadeAlpha(1.0f, 0.1f, true);
    scene.engine.Step(0.05f);
    EXPECT_FLOAT_EQ(image.TintColor().a, 0.5f);
}

}
}

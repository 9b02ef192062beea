/*
 * Checks the camera's conversions against points worked out by hand, then checks that rays and
 * canvas touches agree with them. Each test builds its own scene, so cameras and tags don't carry
 * over. The ray test feeds a projected point back in, so an error in either direction shows as a
 * miss.
 */
#include "platform/ui/Camera.h"

#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/UiRaycaster.h"
#include "platform/ui/UiTestScene.h"

#include <gtest/gtest.h>

namespace platform::ui {
namespace {

using engine::Vector2;
using engine::Vector3;

void ExpectNear(Vector3 actual, Vector3 expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

TEST(Camera, ProjectsBetweenWorldViewportAndScreen)
{
    UiTestScene scene; // 1080 x 1920
    auto& object = scene.engine.CreateObject("Main Camera");
    object.SetTag(Camera::MainCameraTag);
    // Ten units back, so points at world z = 0 have depth 10 in the expectations below.
    object.GetTransform().SetLocalPosition({ 0.0f, 0.0f, -10.0f });
    auto& camera = object.AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), &camera);
    camera.SetOrthographic(true);
    camera.SetOrthographicSize(5.0f);

    ExpectNear(camera.WorldToScreenPoint({ 0.0f, 0.0f, 0.0f }), { 540.0f, 960.0f, 10.0f });
    // Size 5 makes the view 10 units high and 10 * 1080 / 1920 = 5.625 wide; half of each,
    // (2.8125, 5), is the top right corner.
    ExpectNear(camera.WorldToScreenPoint({ 2.8125f, 5.0f, 0.0f }), { 1080.0f, 1920.0f, 10.0f });
    ExpectNear(camera.ScreenToWorldPoint({ 1080.0f, 0.0f, 10.0f }), { 2.8125f, -5.0f, 0.0f });
    ExpectNear(camera.ViewportToWorldPoint({ 0.5f, 1.0f, 10.0f }), { 0.0f, 5.0f, 0.0f });

    camera.SetOrthographic(false);
    camera.SetFieldOfView(90.0f);
    // The tangent of half of 90 degrees is 1 and the depth is 10 + 10 = 20, so y is 10 / 20 * 0.5
    // + 0.5 = 0.75.
    ExpectNear(camera.WorldToViewportPoint({ 0.0f, 10.0f, 10.0f }), { 0.5f, 0.75f, 20.0f });
    Vector3 const world { 1.5f, -2.0f, 4.0f };
    ExpectNear(camera.ScreenToWorldPoint(camera.WorldToScreenPoint(world)), world);

    // The camera stays active, so the tag alone decides that there is no main camera now.
    object.SetTag("Untagged");
    EXPECT_EQ(Camera::Main(), nullptr);
}

TEST(Camera, AWorldPointSeenOnTheScreenCastsARayBackToItself)
{
    struct Case {
        float fieldOfView;
        Vector3 euler;
        Vector3 start;
    };
    // Tilted cameras and off-centre points bring the rotation and both screen axes into play.
    Case const cases[] = {
        { 83.0f, { 9.0f, 0.0f, 0.0f }, { 0.7f, 0.3f, -4.5f } },
        { 60.0f, { 15.0f, 5.0f, 0.0f }, { -1.2f, -0.4f, -4.5f } },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.fieldOfView);
        UiTestScene scene;
        auto& object = scene.engine.CreateObject("Main Camera");
        object.GetTransform().SetLocalPosition({ 0.0f, 1.5f, -10.0f });
        object.GetTransform().SetLocalEulerAngles(c.euler);
        auto& camera = object.AddComponent<Camera>();
        camera.SetFieldOfView(c.fieldOfView);

        Vector3 const screen = camera.WorldToScreenPoint(c.start);
        EXPECT_GT(screen.z, 0.0f); // in front of the camera
        engine::Ray const ray = camera.ScreenPointToRay({ screen.x, screen.y });
        ASSERT_NE(ray.direction.z, 0.0f);
        // How far along the ray the plane z = -4.5 lies, which holds both start points. The
        // assertion above keeps this division valid.
        float const distance = (-4.5f - ray.origin.z) / ray.direction.z;
        ExpectNear(ray.GetPoint(distance), c.start);
    }
}

TEST(Camera, ACanvasSeenThroughACameraTakesTouchesWhereItShows)
{
    UiTestScene scene;
    auto& object = scene.engine.CreateObject("UiCamera");
    object.GetTransform().SetLocalPosition({ 3.0f, 1.0f, -10.0f });
    auto& camera = object.AddComponent<Camera>();
    camera.SetOrthographic(true);
    // The view is 19.2 units high over 1920 pixels, so one pixel is 0.01 world units.
    camera.SetOrthographicSize(9.6f);
    scene.canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
    scene.canvas->SetWorldCamera(&camera);
    scene.canvas->SetPlaneDistance(5.0f);
    Image& button = scene.PlaceImage("Button", 100.0f, 200.0f, 300.0f, 100.0f);

    // The touch is 250 - 100 = 150 right of and 250 - 200 = 50 above the position the image was
    // placed at.
    auto const local = RectTransformUtility::ScreenPointToLocalPointInRectangle(*button.GetRectTransform(), { 250.0f, 250.0f }, &camera);
    ASSERT_TRUE(local.has_value());
    EXPECT_NEAR(local->x, 150.0f, 1e-2f);
    EXPECT_NEAR(local->y, 50.0f, 1e-2f);
    auto const hit = UiRaycaster::Raycast(scene.engine, { 250.0f, 250.0f });
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->object.Get(), &button.Object());
    // The image ends at x = 100 + 300 = 400, so a touch at 450 passes it.
    EXPECT_FALSE(UiRaycaster::Raycast(scene.engine, { 450.0f, 250.0f }).has_value());
}

}
}

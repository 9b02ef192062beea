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
    object.GetTransform().SetLocalPosition({ 0.0f, 0.0f, -10.0f });
    auto& camera = object.AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), &camera);
    camera.SetOrthographic(true);
    camera.SetOrthographicSize(5.0f);

    ExpectNear(camera.WorldToScreenPoint({ 0.0f, 0.0f, 0.0f }), { 540.0f, 960.0f, 10.0f });
    ExpectNear(camera.WorldToScreenPoint({ 2.8125f, 5.0f, 0.0f }), { 1080.0f, 1920.0f, 10.0f });
    ExpectNear(camera.ScreenToWorldPoint({ 1080.0f, 0.0f, 10.0f }), { 2.8125f, -5.0f, 0.0f });
    ExpectNear(camera.ViewportToWorldPoint({ 0.5f, 1.0f, 10.0f }), { 0.0f, 5.0f, 0.0f });

    camera.SetOrthographic(false);
    camera.SetFieldOfView(90.0f);
    ExpectNear(camera.WorldToViewportPoint({ 0.0f, 10.0f, 10.0f }), { 0.5f, 0.75f, 20.0f });
    Vector3 const world { 1.5f, -2.0f, 4.0f };
    ExpectNear(camera.ScreenToWorldPoint(camera.WorldToScreenPoint(world)), world);

    object.SetTag("Untagged");
    EXPECT_EQ(Camera::Main(), nullptr);
}

TEST(Camera, ACanvasSeenThroughACameraTakesTouchesWhereItShows)
{
    UiTestScene scene;
    auto& object = scene.engine.CreateObject("UiCamera");
    object.GetTransform().SetLocalPosition({ 3.0f, 1.0f, -10.0f });
    auto& camera = object.AddComponent<Camera>();
    camera.SetOrthographic(true);
    camera.SetOrthographicSize(9.6f);
    scene.canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
    scene.canvas->SetWorldCamera(&camera);
    scene.canvas->SetPlaneDistance(5.0f);
    Image& button = scene.PlaceImage("Button", 100.0f, 200.0f, 300.0f, 100.0f);

    auto const local = RectTransformUtility::ScreenPointToLocalPointInRectangle(*button.GetRectTransform(), { 250.0f, 250.0f }, &camera);
    ASSERT_TRUE(local.has_value());
    EXPECT_NEAR(local->x, 150.0f, 1e-2f);
    EXPECT_NEAR(local->y, 50.0f, 1e-2f);
    auto const hit = UiRaycaster::Raycast(scene.engine, { 250.0f, 250.0f });
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->object.Get(), &button.Object());
    EXPECT_FALSE(UiRaycaster::Raycast(scene.engine, { 450.0f, 250.0f }).has_value());
}

}
}

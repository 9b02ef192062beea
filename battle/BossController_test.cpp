// The boss's camera: unchanged without offsets, turned to the boss view with
// them, and a second turn of a scripted special replacing the first and
// returning to the boss view, not to the default.
#include "battle/BossController.h"

#include "battle/testing/EnemyWorld.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Camera.h"

#include <gtest/gtest.h>

namespace Brenmar::Battle {
namespace {

using Testing::EnemyWorld;

platform::ui::Camera* BossFight(EnemyWorld& world, std::int32_t rank)
{
    world.AddSection(1, { { 0, rank, 0, 1000 } });
    if (!world.StartInBattle(EnemyWorld::Chapter))
        return nullptr;
    world.Frames(70);
    return world.battle->mainCamera.Get();
}

TEST(BossControllerTest, ABossWithoutCameraOffsetsLeavesTheCameraAsItWas)
{
    EnemyWorld world;
    auto* camera = BossFight(world, EnemyWorld::OgreBoss);
    ASSERT_NE(camera, nullptr);
    EXPECT_NEAR(camera->GetTransform().LocalEulerAngles().x, 0.0f, 1e-4f);
    EXPECT_EQ(BossController::Instance()->bossCameraAngle, 15.0f);
    EXPECT_EQ(BossController::Instance()->bossCameraZoom, 83.0f);
}

TEST(BossControllerTest, ASecondTurnReplacesTheFirstAndComesBackToTheBossView)
{
    EnemyWorld world;
    auto* camera = BossFight(world, EnemyWorld::RunningBoss);
    ASSERT_NE(camera, nullptr);
    EXPECT_NEAR(camera->GetTransform().LocalEulerAngles().x, 20.0f, 1e-3f);
    BossController::ChangeCameraDirection(10.0f, 5.0f, 1.0f);
    world.Frames(15);
    BossController::ChangeCameraDirection(0.0f, 0.0f, 1.0f);
    world.Frames(31);
    EXPECT_NEAR(camera->GetTransform().LocalEulerAngles().x, 20.0f, 1e-3f);
    EXPECT_NEAR(camera->FieldOfView(), 81.5f, 1e-3f);
}

}
}

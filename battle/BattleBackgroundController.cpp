/*
 * Applies a background's fog colour to the scene wherever it is created, then its sky to the
 * battle camera if a battle and a camera exist.
 */
#include "battle/BattleBackgroundController.h"

#include "battle/BattleManager.h"
#include "platform/engine/GameService.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Skybox.h"
#include "platform/ui/Camera.h"

namespace Brenmar::Battle {

void BattleBackgroundController::OnCreate()
{
    platform::engine::GameService<platform::render::RenderSettings>(GetEngine()).fogColor = fogColor;
    if (!BattleManager::IsValid())
        return;
    auto* camera = BattleManager::MainCamera();
    if (!camera)
        return;
    // A camera that already has a sky keeps its component and just changes material, so a second
    // one is not added.
    auto* sky = camera->Object().GetComponent<platform::render::Skybox>();
    if (!sky)
        sky = &camera->Object().AddComponent<platform::render::Skybox>();
    sky->material = materialSkybox;
}

}

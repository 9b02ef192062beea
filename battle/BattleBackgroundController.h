#pragma once

#include "platform/anim/Forward.h"
#include "platform/engine/Color.h"
#include "platform/engine/Component.h"

#include <memory>

namespace Brenmar::Battle {

// On a chapter's background model: when the model is placed, the scene's
// fog takes its colour and, in a battle, the battle camera its sky.
class BattleBackgroundController : public platform::engine::Component {
public:
    platform::engine::Color fogColor { 0.0f, 0.0f, 0.0f, 1.0f };
    std::shared_ptr<platform::anim::Material const> materialSkybox;

protected:
    void OnCreate() override;
};

}

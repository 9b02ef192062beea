#pragma once

#include "platform/anim/Forward.h"
#include "platform/engine/Component.h"

#include <memory>

namespace platform::render {

// The sky a camera shows, on the camera's object; it wins over the scenes'
// RenderSettings::skybox.
class Skybox : public engine::Component {
public:
    std::shared_ptr<anim::Material const> material;
};

}

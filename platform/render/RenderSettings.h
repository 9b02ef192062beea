#pragma once

#include "platform/anim/Forward.h"
#include "platform/engine/Color.h"
#include "platform/engine/Forward.h"

#include <memory>

namespace platform::render {

// How the scenes of an engine are lit and fogged, as a record: the fog
// colour and the sky material that a camera without its own Skybox shows.
// One per engine (GameService<RenderSettings>).
class RenderSettings {
public:
    bool fog { false };
    engine::Color fogColor { 0.5f, 0.5f, 0.5f, 1.0f };
    std::shared_ptr<anim::Material const> skybox;
};

}

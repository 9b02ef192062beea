#include "platform/render/RenderSettings.h"

#include "platform/engine/Engine.h"

namespace platform::render {

RenderSettings& RenderSettings::Of(engine::Engine& engine) { return engine.Services().GetOrCreate<RenderSettings>(); }

}

#include "platform/render/RenderSettings.h"

#include "platform/engine/Engine.h"

namespace platform::render {


}

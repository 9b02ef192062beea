#pragma once

#include "platform/render/Renderer.h"

namespace platform::render {

// A renderer of a fixed mesh (a model part, a collider's visible shape).
class MeshRenderer : public Renderer { };

}

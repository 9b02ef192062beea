#pragma once

#include "platform/render/Bounds.h"
#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"

#include <memory>

namespace platform::render {

// A renderer of a mesh bent by a skeleton (an enemy model): the mesh it
// shares with the other copies of the model, and the box around it in the
// renderer's own space.
class SkinnedMeshRenderer : public Renderer {
public:
    std::shared_ptr<Mesh const> sharedMesh;
    Bounds localBounds;
};

}

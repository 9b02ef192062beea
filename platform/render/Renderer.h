#pragma once

#include "platform/anim/Forward.h"
#include "platform/engine/Component.h"

#include <memory>
#include <vector>

namespace platform::render {

// What draws an object, as a record: nothing is drawn, but whether it would
// be (the component's enabled flag) and with which materials is real, so
// the game can switch parts off and swap their look. Materials are shared
// records; swapping one changes only this renderer.
class Renderer : public engine::Component {
public:
    using MaterialRef = std::shared_ptr<anim::Material const>;

    // The first material, or null.
    MaterialRef SharedMaterial() const { return m_materials.empty() ? nullptr : m_materials.front(); }
    // Replaces the first material (adding it when there is none).
    void SetSharedMaterial(MaterialRef material);
    std::vector<MaterialRef> const& SharedMaterials() const { return m_materials; }
    void SetSharedMaterials(std::vector<MaterialRef> materials) { m_materials = std::move(materials); }

private:
    std::vector<MaterialRef> m_materials;
};

}

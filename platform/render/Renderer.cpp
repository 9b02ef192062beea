/*
 * Swaps the first material in place, so later ones keep their positions.
 */
#include "platform/render/Renderer.h"

namespace platform::render {

void Renderer::SetSharedMaterial(MaterialRef material)
{
    if (m_materials.empty())
        m_materials.push_back(std::move(material));
    else
        m_materials.front() = std::move(material);
}

}

/*
 * Keeps shaders by name under shared ownership, so replacing one leaves it alive for earlier
 * holders.
 */
#include "platform/anim/ShaderLibrary.h"

#include "platform/anim/Shader.h"

namespace platform::anim {

std::shared_ptr<Shader const> ShaderLibrary::Add(std::string name)
{
    // Copies `name`, which the next line still needs as the key.
    auto shader = std::make_shared<Shader const>(Shader { name });
    m_shaders[std::move(name)] = shader;
    return shader;
}

std::shared_ptr<Shader const> ShaderLibrary::Find(std::string_view name) const
{
    auto const found = m_shaders.find(name);
    return found == m_shaders.end() ? nullptr : found->second;
}

}

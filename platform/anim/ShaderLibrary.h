#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace platform::anim {

struct Shader;

// The shaders the game can look up by name; an engine service
// (engine.Services().GetOrCreate<ShaderLibrary>()), so each engine starts empty.
class ShaderLibrary {
public:
    // Registers (or replaces) a shader of that name and returns it.
    std::shared_ptr<Shader const> Add(std::string name);
    // The shader of that name, or null.
    std::shared_ptr<Shader const> Find(std::string_view name) const;

private:
    std::map<std::string, std::shared_ptr<Shader const>, std::less<>> m_shaders;
};

}

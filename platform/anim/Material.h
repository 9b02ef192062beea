#pragma once

#include <memory>
#include <string>

namespace platform::anim {

struct Shader;

// A material as a named record: its shader and the name of its main texture.
struct Material {
    std::string name;
    std::shared_ptr<Shader const> shader;
    std::string mainTexture;
};

}

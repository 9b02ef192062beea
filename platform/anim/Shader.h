#pragma once

#include <string>

namespace platform::anim {

// A shader, as a named record: nothing is drawn.
struct Shader {
    std::string name;
};

}

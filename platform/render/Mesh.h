#pragma once

#include "platform/render/Bounds.h"

#include <string>

namespace platform::render {

// A mesh as a record: its name and the box around its vertices.
struct Mesh {
    std::string name;
    Bounds bounds;
};

}

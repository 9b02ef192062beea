#pragma once

#include <memory>
#include <string>
#include <vector>

namespace platform::anim {

struct Material;

// A texture atlas of a skeletal model: the atlas text (page and region
// description, kept as text) and the materials that draw its pages.
struct AtlasAsset {
    std::string name;
    std::string atlasText;
    std::vector<std::shared_ptr<Material>> materials;
};

}

#pragma once

#include "data/MasterSprites.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Brenmar::Data {

// The pages of a raid's description dialog: a data asset made in the editor
// and loaded by the asset loader, not master data.
class RaidDescriptionAsset {
public:
    std::int32_t version = 0;
    std::optional<std::vector<SpriteRef>> descriptionImages = std::vector<SpriteRef> {};

    std::int32_t PageCount() const;
    // Pages count from 1; a page outside 1 … PageCount gives none.
    SpriteRef GetSpriteByPage(std::int32_t page) const;
};

}

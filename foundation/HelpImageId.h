#pragma once

#include <cstdint>

namespace Brenmar {

// The tutorial image sets (ResourceLoader::GetTutorialAssetId gives their ids).
enum class HelpImageId : std::int32_t {
    Battle = 0,
    Rank = 1,
    TreasureBox = 2,
    EditWardane = 3,
};

}

/*
 * Ranks card rarities in rising order, from None to UltraRare.
 */
#pragma once

#include <cstdint>

namespace Brenmar::Data {

enum class CardRarity : std::int32_t {
    None = 0,
    Normal = 1,
    Rare = 2,
    SuperRare = 3,
    UltraRare = 4,
};

}

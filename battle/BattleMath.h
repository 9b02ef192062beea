#pragma once

#include "data/MasterText.h"
#include "foundation/BRUtils.h"

#include <cstdint>

namespace Brenmar::Battle {

// The roundings every battle number goes through: floors of single-precision
// products, percentages turned into factors first.
class BattleMath {
public:
    static std::int32_t Floor(float value) { return Data::MasterText::FloorToInt(value); }
    // floor(percent % × of).
    static std::int32_t PercentOf(std::int32_t percent, std::int32_t of)
    {
        return Floor(BRUtils::ConvertIntToPercentageValue(percent) * static_cast<float>(of));
    }
};

}

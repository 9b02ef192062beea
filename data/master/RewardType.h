#pragma once

#include <cstdint>
#include <string>

namespace Brenmar::Data {

// What a reward row gives or a price takes. Numbers beyond these may come
// from the server; they are kept as they are and link nothing.
enum class RewardType : std::int32_t {
    Unit = 1,
    Skill = 2,
    Equip = 3,
    Item = 4,
    Icon = 5,
    FreeChargeItem = 6,
    TreasureBox = 7,
    EnhanceMaterial = 8,
};

// The member's name, or the number in decimal for a number without a member.
std::string RewardTypeName(RewardType type);

}

/*
 * Gives a reward type its readable name, falling back to the plain number.
 */
#include "data/master/RewardType.h"

namespace Brenmar::Data {

std::string RewardTypeName(RewardType type)
{
    switch (type) {
    case RewardType::Unit:
        return "Unit";
    case RewardType::Skill:
        return "Skill";
    case RewardType::Equip:
        return "Equip";
    case RewardType::Item:
        return "Item";
    case RewardType::Icon:
        return "Icon";
    case RewardType::FreeChargeItem:
        return "FreeChargeItem";
    case RewardType::TreasureBox:
        return "TreasureBox";
    case RewardType::EnhanceMaterial:
        return "EnhanceMaterial";
    }
    // Reached only by numbers without a member, so 9 gives "9" and an unknown type still shows
    // which one it was.
    return std::to_string(static_cast<std::int32_t>(type));
}

}

#pragma once

#include <cstdint>

namespace Brenmar::Menu {

// What a stamina row in raid mode needs of the raid's BP recovery dialog,
// which lives in the raid room above: the BP shown after using the chosen
// number of raid potions.
class IRaidRecoveryStaminaDialog {
public:
    virtual ~IRaidRecoveryStaminaDialog() = default;
    virtual void UpdateAfterBp(std::int32_t count) = 0;
};

}

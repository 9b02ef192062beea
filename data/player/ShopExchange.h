#pragma once

#include "data/master/RewardType.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Brenmar::Data {

class RewardData;
class ShopGetResponse;

// How a successful shop exchange reaches the player, the same for an
// item-shop line and a raid-shop line: the gems and the cost item's count;
// the material and icons received (the box result screen does not apply
// them); then a box goes to the treasure-box result screen with the boss it
// may have spawned and the screen to return to, anything else is merged
// with the "交換が完了しました。" message. The line's own stock is the caller's.
class ShopExchange {
public:
    static constexpr char const* ExchangedText = "交換が完了しました。";

    struct Line {
        std::int32_t swid = 0;
        RewardType replaceCategory {};
        bool hasCostItem = false;
        std::shared_ptr<RewardData> reward;
        std::string backMenuName;
    };

    static void Apply(ShopGetResponse const& answer, Line const& line);
};

}

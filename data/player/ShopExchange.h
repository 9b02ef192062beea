#pragma once

#include "data/master/RewardType.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Brenmar::Data {

class RewardData;
class ShopGetResponse;

}

namespace Brenmar::Net {
enum class APIResultCode : std::int32_t;
}

namespace Brenmar::Data {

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

    // Exchanges `count` of the line, for an item-shop or a raid-shop line
    // alike. On success the line takes its new stock (`takeStock`, when the
    // answer carries the receipt), the exchange is applied, then
    // `onCompleted`; a failure gives its result code (Undefined without an
    // answer), after the road's own error handling.
    static void Request(Line line, std::int32_t count, std::function<void(std::int32_t stock)> takeStock, std::function<void()> onCompleted,
        std::function<void(Net::APIResultCode)> onError);
};

}

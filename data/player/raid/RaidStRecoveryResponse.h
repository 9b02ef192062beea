#pragma once

#include "data/player/ItemInfo.h"
#include "net/APIResponse.h"
#include "net/APIResultCode.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace Brenmar::Data {

// Raid stamina after a recovery with items, the seconds until it is full,
// and the items used with their counts afterwards.
class RaidStRecoveryResponse : public Net::APIResponse {
public:
    std::int32_t rdst = 0;
    std::int32_t rdst_sec = 0;
    std::vector<std::shared_ptr<ItemInfo>> ils;

    // A success's items must each be a known item (linked on the way).
    bool Validation() override;

    std::int32_t RaidStamina() const { return rdst; }
    std::int32_t RaidStaminaSec() const { return rdst_sec; }
    std::vector<std::shared_ptr<ItemInfo>> const& ItemList() const { return ils; }
    // The raid stamina was already full: the caller shows its own message.
    bool IsAlreadyRecoveryResultCode() const { return result == static_cast<std::int32_t>(Net::APIResultCode::ApMax); }
};
BOOST_DESCRIBE_STRUCT(RaidStRecoveryResponse, (Net::APIResponse), (rdst, rdst_sec, ils))

}

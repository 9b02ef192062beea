/*
 * Carries the player's new gem and stamina values and the changed item records out of a stamina
 * recovery answer, and recognises the ApMax result.
 */
#pragma once

#include "data/player/ItemInfo.h"
#include "net/APIResponse.h"
#include "net/APIResultCode.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace Brenmar::Data {

// Gems, stamina and the changed items after a stamina recovery.
class StRecoveryResponse : public Net::APIResponse {
public:
    std::int32_t free_pt = 0;
    std::int32_t paid_pt = 0;
    std::int32_t st = 0;
    std::int32_t st_sec = 0;
    std::vector<std::shared_ptr<ItemInfo>> ils;

    std::int32_t FreePoint() const { return free_pt; }
    std::int32_t PaidPoint() const { return paid_pt; }
    std::int32_t Stamina() const { return st; }
    std::int32_t StaminaSec() const { return st_sec; }
    std::vector<std::shared_ptr<ItemInfo>> const& ItemList() const { return ils; }
    // Compares the raw number in result, so the enumerator has to be cast first.
    bool IsAlreadyRecoveryResultCode() const { return result == static_cast<std::int32_t>(Net::APIResultCode::ApMax); }
};
// A member added to the class must be listed here too, or description-based code will not see it.
BOOST_DESCRIBE_STRUCT(StRecoveryResponse, (Net::APIResponse), (free_pt, paid_pt, st, st_sec, ils))

}

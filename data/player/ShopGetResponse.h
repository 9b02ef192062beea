#pragma once

#include "data/player/ReceiptLists.h"
#include "data/player/ShopGetReceiveInfo.h"
#include "data/player/SpawnRaidBossInfo.h"
#include "net/APIResponse.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <memory>

namespace Brenmar::Data {

// The answer to a shop exchange: what it gave, the cost item's and the gems'
// resulting counts, and a raid boss an exchanged box may have spawned.
class ShopGetResponse : public Net::APIResponse {
public:
    std::shared_ptr<ShopGetReceiveInfo> receive;
    std::int32_t iid = 0;
    std::int32_t cnt = 0;
    std::int32_t free_pt = 0;
    std::int32_t paid_pt = 0;
    std::shared_ptr<SpawnRaidBossInfo> raid;

    // A success must carry its receipt; a spawn record without a boss is
    // dropped, one with a boss must name its chapter.
    bool Validation() override;

    std::shared_ptr<ShopGetReceiveInfo> const& Receive() const { return receive; }
    std::int32_t ItemId() const { return iid; }
    std::int32_t Count() const { return cnt; }
    std::int32_t FreePoint() const { return free_pt; }
    std::int32_t PaidPoint() const { return paid_pt; }
    std::shared_ptr<SpawnRaidBossInfo> const& SpawnRaid() const { return raid; }
    bool IsSpawnRaid() const { return SpawnRaidBossInfo::IsSpawn(raid); }
};
BOOST_DESCRIBE_STRUCT(ShopGetResponse, (Net::APIResponse), (receive, iid, cnt, free_pt, paid_pt, raid))

}

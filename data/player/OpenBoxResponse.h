#pragma once

#include "data/player/ReceiveInfo.h"
#include "data/player/SpawnRaidBossInfo.h"
#include "net/APIResponse.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace Brenmar::Data {

// The answer to opening a box: its contents, the key item's and the gems'
// resulting counts, the missions the opening cleared and a raid boss the box
// may have spawned.
class OpenBoxResponse : public Net::APIResponse {
public:
    std::shared_ptr<ReceiveInfo> receive;
    std::int32_t iid = 0;
    std::int32_t cnt = 0;
    std::int32_t free_pt = 0;
    std::int32_t paid_pt = 0;
    std::vector<std::uint32_t> misls;
    std::shared_ptr<SpawnRaidBossInfo> raid;

    // As for a shop exchange.
    bool Validation() override;

    std::shared_ptr<ReceiveInfo> const& Receive() const { return receive; }
    std::int32_t ItemId() const { return iid; }
    std::int32_t Count() const { return cnt; }
    std::int32_t FreePoint() const { return free_pt; }
    std::int32_t PaidPoint() const { return paid_pt; }
    std::vector<std::uint32_t> const& ClearedMissionId() const { return misls; }
    std::shared_ptr<SpawnRaidBossInfo> const& SpawnRaid() const { return raid; }
    bool IsSpawnRaid() const { return SpawnRaidBossInfo::IsSpawn(raid); }
};
BOOST_DESCRIBE_STRUCT(OpenBoxResponse, (Net::APIResponse), (receive, iid, cnt, free_pt, paid_pt, misls, raid))

}

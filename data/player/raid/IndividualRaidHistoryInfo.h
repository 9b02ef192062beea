#pragma once

#include "data/player/raid/RaidHistoryInfo.h"
#include "data/player/raid/RaidPlayerInfo.h"

#include <boost/describe/class.hpp>

#include <memory>

namespace Brenmar::Data {

// An individual boss the player fought, with the player who found it,
// named with the chapter's boss rank.
class IndividualRaidHistoryInfo : public RaidHistoryInfo {
public:
    std::shared_ptr<RaidPlayerInfo> owner;

    std::shared_ptr<EnemyData> RaidBossEnemyData() const override;
    std::string BossName() const override;
    // An owner without a player id is dropped.
    bool Validation() override;

    std::shared_ptr<RaidPlayerInfo> const& OwnerPlayerInfo() const { return owner; }
};
BOOST_DESCRIBE_STRUCT(IndividualRaidHistoryInfo, (RaidHistoryInfo), (owner))

}

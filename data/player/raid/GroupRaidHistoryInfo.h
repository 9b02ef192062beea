#pragma once

#include "data/player/raid/RaidHistoryInfo.h"

#include <boost/describe/class.hpp>

#include <cstdint>

namespace Brenmar::Data {

// A group boss the player's group fought, named with the chapter's boss level.
class GroupRaidHistoryInfo : public RaidHistoryInfo {
public:
    std::int32_t getbns = 0;

    std::shared_ptr<EnemyData> RaidBossEnemyData() const override;
    std::string BossName() const override;

    std::int32_t GetGroupScoreBonus() const { return getbns; }
};
BOOST_DESCRIBE_STRUCT(GroupRaidHistoryInfo, (RaidHistoryInfo), (getbns))

}

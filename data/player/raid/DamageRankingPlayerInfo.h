#pragma once

#include "data/player/raid/RaidRankingPlayerInfo.h"

#include <boost/describe/class.hpp>

#include <cstdint>

namespace Brenmar::Data {

// A row of a boss's damage ranking; it keeps the player row's check.
class DamageRankingPlayerInfo : public RaidRankingPlayerInfo {
public:
    std::int32_t dmg = 0;

    std::int32_t TotalDamage() const { return dmg; }
};
BOOST_DESCRIBE_STRUCT(DamageRankingPlayerInfo, (RaidRankingPlayerInfo), (dmg))

}

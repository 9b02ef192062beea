/*
 * Adds a 64-bit score, described as sc next to the base row's fields, to a ranking row.
 */
#pragma once

#include "data/player/raid/RaidRankingPlayerInfo.h"

#include <boost/describe/class.hpp>

#include <cstdint>

namespace Brenmar::Data {

// A player's row of a score ranking.
class RaidScoreRankingPlayerInfo : public RaidRankingPlayerInfo {
public:
    std::int64_t sc = 0;

    std::int64_t Score() const { return sc; }
};
BOOST_DESCRIBE_STRUCT(RaidScoreRankingPlayerInfo, (RaidRankingPlayerInfo), (sc))

}

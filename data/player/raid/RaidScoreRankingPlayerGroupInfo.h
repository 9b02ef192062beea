#pragma once

#include "data/player/raid/RaidScoreRankingPlayerInfo.h"

#include <boost/describe/class.hpp>

#include <string>

namespace Brenmar::Data {

// A row of the overall score ranking, with the player's group (players'
// text: escape before rich text).
class RaidScoreRankingPlayerGroupInfo : public RaidScoreRankingPlayerInfo {
public:
    std::string gp;

    std::string const& GroupName() const { return gp; }
};
BOOST_DESCRIBE_STRUCT(RaidScoreRankingPlayerGroupInfo, (RaidScoreRankingPlayerInfo), (gp))

}

#pragma once

#include "data/player/raid/RaidGroupRankingInfo.h"
#include "data/player/raid/RaidPhaseResponse.h"
#include "data/player/raid/RaidScoreRankingPlayerGroupInfo.h"
#include "data/player/raid/RaidScoreRankingPlayerInfo.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Brenmar::Data {

// The raid's three rankings at once (groups, players inside the player's
// group, all players), each with the time it was last updated, and the
// player's own places.
class RaidRankingListResponse : public RaidPhaseResponse {
public:
    std::int32_t rdid = 0;
    std::string gp;
    std::int32_t girk = 0;
    std::int32_t irk = 0;
    std::int64_t ttlsc = 0;
    std::string grkdt;
    std::string girkdt;
    std::string rkdt;
    std::vector<std::shared_ptr<RaidGroupRankingInfo>> grkls;
    std::vector<std::shared_ptr<RaidScoreRankingPlayerInfo>> girkls;
    std::vector<std::shared_ptr<RaidScoreRankingPlayerGroupInfo>> rnkls;

    std::int32_t RaidId() const { return rdid; }
    std::string const& GroupName() const { return gp; }
    std::int32_t GroupPersonalRanking() const { return girk; }
    std::int32_t PersonalRanking() const { return irk; }
    std::int64_t TotalScore() const { return ttlsc; }
    std::string const& GroupRankingUpdateDate() const { return grkdt; }
    std::string const& GroupScoreRankingUpdateDate() const { return girkdt; }
    std::string const& ScoreRankingUpdateDate() const { return rkdt; }
    std::vector<std::shared_ptr<RaidGroupRankingInfo>> const& GroupRankingList() const { return grkls; }
    std::vector<std::shared_ptr<RaidScoreRankingPlayerInfo>> const& GroupScoreRankingList() const { return girkls; }
    std::vector<std::shared_ptr<RaidScoreRankingPlayerGroupInfo>> const& ScoreRankingList() const { return rnkls; }

    // The first group row named like the player's group; none when absent.
    std::shared_ptr<RaidGroupRankingInfo> MyGroupRankingInfo() const;
    // That row's place; 0 when the group is not in the ranking.
    std::int32_t GroupRanking() const;

protected:
    bool RaidValidation() override;
};
BOOST_DESCRIBE_STRUCT(RaidRankingListResponse, (RaidPhaseResponse),
    (rdid, gp, girk, irk, ttlsc, grkdt, girkdt, rkdt, grkls, girkls, rnkls))

}

/*
 * Carries the reward bands for the group ranking, the ranking inside a group and the ranking of
 * all players. Validation goes from the answer to its bands and from each band to its rewards, so
 * one reward without a proper id fails the whole answer. A failed call skips those checks.
 */
#pragma once

#include "data/player/raid/RaidRankingRewardInfo.h"
#include "net/APIResponse.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace Brenmar::Data {

// The reward bands of the raid's three rankings.
class RaidRankingRewardListResponse : public Net::APIResponse {
public:
    std::int32_t rdid = 0;
    std::vector<std::shared_ptr<RaidRankingRewardInfo>> grkls;
    std::vector<std::shared_ptr<RaidRankingRewardInfo>> girkls;
    std::vector<std::shared_ptr<RaidRankingRewardInfo>> rnkls;

    bool Validation() override;

    std::int32_t RaidId() const { return rdid; }
    std::vector<std::shared_ptr<RaidRankingRewardInfo>> const& GroupRankingRewardList() const { return grkls; }
    std::vector<std::shared_ptr<RaidRankingRewardInfo>> const& GroupScoreRankingRewardList() const { return girkls; }
    std::vector<std::shared_ptr<RaidRankingRewardInfo>> const& ScoreRankingRewardList() const { return rnkls; }
};
BOOST_DESCRIBE_STRUCT(RaidRankingRewardListResponse, (Net::APIResponse), (rdid, grkls, girkls, rnkls))

}

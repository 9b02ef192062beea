#pragma once

#include "data/player/RewardInfo.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Brenmar::Data {

// One band of places of a raid ranking and what it earns. `lwrk` equals
// `uprk` for a single place and is 0 or less for an open band.
class RaidRankingRewardInfo {
public:
    std::int32_t uprk = 0;
    std::int32_t lwrk = 0;
    std::vector<std::shared_ptr<RewardInfo>> rwdls;

    virtual ~RaidRankingRewardInfo() = default;
    // Every reward of the band names a reward; a band without rewards is valid.
    virtual bool Validation();

    std::int32_t UpperRanking() const { return uprk; }
    std::int32_t LowerRanking() const { return lwrk; }
    std::vector<std::shared_ptr<RewardInfo>> const& RewardList() const { return rwdls; }
    // The band starts in the first three places: the reward tables give it the ranker look.
    bool IsRanker() const { return uprk < 4; }
    // The place text of a normal reward row, with the text component's align tags.
    std::string GetRankingText() const;
};
BOOST_DESCRIBE_STRUCT(RaidRankingRewardInfo, (), (uprk, lwrk, rwdls))

}

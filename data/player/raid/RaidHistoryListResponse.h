/*
 * Carries the battle history as two lists, since group and individual rows are different types.
 * Validation checks both, and one bad row in either fails the whole answer. The accessors hand out
 * references into the answer, which must outlive them.
 */
#pragma once

#include "data/player/raid/GroupRaidHistoryInfo.h"
#include "data/player/raid/IndividualRaidHistoryInfo.h"
#include "net/APIResponse.h"

#include <boost/describe/class.hpp>

#include <memory>
#include <vector>

namespace Brenmar::Data {

// The bosses the player fought in the event: the group's, then individual ones.
class RaidHistoryListResponse : public Net::APIResponse {
public:
    std::vector<std::shared_ptr<GroupRaidHistoryInfo>> gpls;
    std::vector<std::shared_ptr<IndividualRaidHistoryInfo>> ils;

    bool Validation() override;

    std::vector<std::shared_ptr<GroupRaidHistoryInfo>> const& GroupRaidHistoryList() const { return gpls; }
    std::vector<std::shared_ptr<IndividualRaidHistoryInfo>> const& IndividualRaidHistoryList() const { return ils; }
};
BOOST_DESCRIBE_STRUCT(RaidHistoryListResponse, (Net::APIResponse), (gpls, ils))

}

#pragma once

#include "data/Forward.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <memory>

namespace Brenmar::Data {

// One reward row of the raid lists: a reward master id and how many.
class RewardInfo {
public:
    std::int32_t rwid = 0;
    std::int32_t rwcnt = 0;

    virtual ~RewardInfo() = default;

    // A row must name a reward; a raid answer with a row that does not fails whole.
    virtual bool Validation() { return rwid > 0; }

    std::int32_t RewardId() const { return rwid; }
    std::int32_t RewardCount() const { return rwcnt; }
    // Null when the reward table has no such row (or is not loaded).
    std::shared_ptr<Data::RewardData> RewardData() const;
};
BOOST_DESCRIBE_STRUCT(RewardInfo, (), (rwid, rwcnt))

}

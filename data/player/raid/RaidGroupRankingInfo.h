#pragma once

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>

namespace Brenmar::Data {

// A group's row of the group ranking. The name is players' text: escape it
// before rich text.
class RaidGroupRankingInfo {
public:
    std::int32_t rank = 0;
    std::string gp;
    std::int64_t gsc = 0;
    std::int32_t gbns = 0;

    virtual ~RaidGroupRankingInfo() = default;
    virtual bool Validation() { return true; }

    std::int32_t Ranking() const { return rank; }
    std::string const& GroupName() const { return gp; }
    std::int64_t GroupScore() const { return gsc; }
    std::int32_t GroupRankingScoreBonus() const { return gbns; }
};
BOOST_DESCRIBE_STRUCT(RaidGroupRankingInfo, (), (rank, gp, gsc, gbns))

}

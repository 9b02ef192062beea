#pragma once

#include "data/DataElementBase.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>

namespace Brenmar::Data {

// One row of RankMst: the name of a player rank.
class RankData : public DataElementBase {
public:
    std::int32_t rank_id = 0;
    std::string name;

    std::int32_t RankId() const { return rank_id; }
    std::string const& Name() const { return name; }
    std::string FullName() const { return name + "等級"; }
};
BOOST_DESCRIBE_STRUCT(RankData, (DataElementBase), (rank_id, name))

}

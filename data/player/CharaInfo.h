#pragma once

#include "data/DataElementBase.h"

#include <boost/describe/class.hpp>

#include <cstdint>

namespace Brenmar::Data {

// An owned character copy: transaction id, character id, rank and count.
class CharaInfo : public DataElementBase {
public:
    std::int64_t tcid = 0;
    std::uint32_t cid = 0;
    std::uint32_t rk = 0;
    std::uint32_t cnt = 0;
};
BOOST_DESCRIBE_STRUCT(CharaInfo, (DataElementBase), (tcid, cid, rk, cnt))

}

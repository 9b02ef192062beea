#pragma once

#include "net/APIResponse.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <vector>

namespace Brenmar::Net {

// How many of each enemy kind the player has defeated, for the picture book.
class EnemySlayListResponse : public APIResponse {
public:
    class EnemySlayInfo {
    public:
        std::int32_t eid = 0;
        std::int32_t cnt = 0;

        std::int32_t EnemyId() const { return eid; }
        std::int32_t Count() const { return cnt; }
    };

    std::vector<EnemySlayInfo> ls;

    std::vector<EnemySlayInfo> const& EnemySlayInfos() const { return ls; }
};
BOOST_DESCRIBE_STRUCT(EnemySlayListResponse::EnemySlayInfo, (), (eid, cnt))
BOOST_DESCRIBE_STRUCT(EnemySlayListResponse, (APIResponse), (ls))

}

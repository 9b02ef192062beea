#pragma once

#include "net/PlayerPostRequest.h"

#include <boost/describe/class.hpp>

#include <cstdint>

namespace Brenmar::Data {

// Recovers raid stamina (the player's BP) with `cnt` of item `iid`.
class RaidStRecoveryRequest : public Net::PlayerPostRequest {
public:
    std::int32_t iid = 0;
    std::int32_t cnt = 0;
};
BOOST_DESCRIBE_STRUCT(RaidStRecoveryRequest, (Net::PlayerPostRequest), (iid, cnt))

}

#pragma once

#include "net/PlayerPostRequest.h"

#include <boost/describe/class.hpp>

#include <cstdint>

namespace Brenmar::Net {

// A request that names the player and the raid event. An aggregate, like the
// records built on it: `RaidEntryRequest{ playerId, raidId }`.
class RaidPostRequest : public PlayerPostRequest {
public:
    std::int32_t rdid = 0;
};
BOOST_DESCRIBE_STRUCT(RaidPostRequest, (PlayerPostRequest), (rdid))

}

#pragma once

#include "net/PlayerPostRequest.h"

#include <boost/describe/class.hpp>

#include <cstdint>

namespace Brenmar::Net {

// A request that names the player and the raid event.
class RaidPostRequest : public PlayerPostRequest {
public:
    std::int32_t rdid = 0;

    RaidPostRequest() = default;
    RaidPostRequest(std::uint32_t playerId, std::int32_t raidId)
        : PlayerPostRequest(playerId)
        , rdid(raidId)
    {
    }
};
BOOST_DESCRIBE_STRUCT(RaidPostRequest, (PlayerPostRequest), (rdid))

}

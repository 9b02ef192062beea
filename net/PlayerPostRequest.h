#pragma once

#include "net/APIPostRequest.h"

#include <boost/describe/class.hpp>

#include <cstdint>

namespace Brenmar::Net {

// A request that names the player.
class PlayerPostRequest : public APIPostRequest {
public:
    std::uint32_t id = 0;

    PlayerPostRequest() = default;
    explicit PlayerPostRequest(std::uint32_t playerID)
        : id(playerID)
    {
    }
};
BOOST_DESCRIBE_STRUCT(PlayerPostRequest, (APIPostRequest), (id))

}

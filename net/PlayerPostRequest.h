#pragma once

#include "net/APIPostRequest.h"

#include <boost/describe/class.hpp>

#include <cstdint>

namespace Brenmar::Net {

// A request that names the player: the base of every request sent with the
// player id. The records built on it are aggregates that list their own keys
// and no constructor, built with braces in key order (`CostumeEditRequest{ id,
// sctp, cosid }`): the id converts to this base, which stamps the record, and
// the keys not given keep their defaults. So the text written is the fields'
// declaration order, and a record has no second place where its keys are listed.
class PlayerPostRequest : public APIPostRequest {
public:
    std::uint32_t id = 0;

    PlayerPostRequest() = default;
    // Not explicit: it is what lets `Record{ playerId, ... }` start with the id.
    PlayerPostRequest(std::uint32_t playerID)
        : id(playerID)
    {
    }
};
BOOST_DESCRIBE_STRUCT(PlayerPostRequest, (APIPostRequest), (id))

}

#pragma once

#include "net/APIPostRequest.h"

#include <boost/describe/class.hpp>

#include <cstdint>

namespace Brenmar::Net {

// Exchanges a shop line `swcnt` times at once.
class ShopGetRequest : public APIPostRequest {
public:
    std::uint32_t id = 0;
    std::int32_t swid = 0;
    std::int32_t swcnt = 0;

    ShopGetRequest() = default;
    ShopGetRequest(std::uint32_t playerId, std::int32_t salesId, std::int32_t count)
        : id(playerId)
        , swid(salesId)
        , swcnt(count)
    {
    }
};
BOOST_DESCRIBE_STRUCT(ShopGetRequest, (APIPostRequest), (id, swid, swcnt))

}

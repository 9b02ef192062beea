#pragma once

#include "net/PlayerPostRequest.h"

#include <boost/describe/class.hpp>

#include <cstdint>

namespace Brenmar::Net {

// Exchanges a shop line `swcnt` times at once.
class ShopGetRequest : public PlayerPostRequest {
public:
    std::int32_t swid = 0;
    std::int32_t swcnt = 0;
};
BOOST_DESCRIBE_STRUCT(ShopGetRequest, (PlayerPostRequest), (swid, swcnt))

}

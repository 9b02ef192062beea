#pragma once

#include "net/PlayerPostRequest.h"

#include <boost/describe/class.hpp>

#include <cstdint>

namespace Brenmar::Net {

// Opens a held treasure box; `op` is how: 0 the unlock time has passed, 1 paid
// with gems, 2 paid with the box's key item.
class OpenBoxRequest : public PlayerPostRequest {
public:
    std::int64_t ttid = 0;
    std::uint32_t op = 0;
};
BOOST_DESCRIBE_STRUCT(OpenBoxRequest, (PlayerPostRequest), (ttid, op))

}

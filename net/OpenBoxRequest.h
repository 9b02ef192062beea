#pragma once

#include "net/APIPostRequest.h"

#include <boost/describe/class.hpp>

#include <cstdint>

namespace Brenmar::Net {

// Opens a held treasure box; `op` is how: 0 the unlock time has passed, 1 paid
// with gems, 2 paid with the box's key item.
class OpenBoxRequest : public APIPostRequest {
public:
    std::uint32_t id = 0;
    std::int64_t ttid = 0;
    std::uint32_t op = 0;

    OpenBoxRequest() = default;
    OpenBoxRequest(std::uint32_t playerId, std::int64_t transaction, std::uint32_t openType)
        : id(playerId)
        , ttid(transaction)
        , op(openType)
    {
    }
};
BOOST_DESCRIBE_STRUCT(OpenBoxRequest, (APIPostRequest), (id, ttid, op))

}

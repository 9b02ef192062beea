/*
 * Builds directly on APIPostRequest and therefore declares the player id itself.
 */
#pragma once

#include "net/APIPostRequest.h"

#include <boost/describe/class.hpp>

#include <cstdint>

namespace Brenmar::Net {

// The treasure box copy whose unlock timer starts.
class SetTimeRequest : public APIPostRequest {
public:
    std::uint32_t id = 0;
    std::int64_t ttid = 0;

    SetTimeRequest() = default;
    // With constructors declared, the class is no aggregate; SetTimeRequest{ 123, 6 } calls this
    // one.
    SetTimeRequest(std::uint32_t id_, std::int64_t ttid_)
        : id(id_)
        , ttid(ttid_)
    {
    }
};
BOOST_DESCRIBE_STRUCT(SetTimeRequest, (APIPostRequest), (id, ttid))

}

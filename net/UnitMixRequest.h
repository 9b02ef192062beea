#pragma once

#include "net/APIPostRequest.h"

#include <boost/describe/class.hpp>

#include <cstdint>

namespace Brenmar::Net {

// The unit copy to enhance.
class UnitMixRequest : public APIPostRequest {
public:
    std::uint32_t id = 0;
    std::int64_t tuid = 0;

    UnitMixRequest() = default;
    UnitMixRequest(std::uint32_t id_, std::int64_t tuid_)
        : id(id_)
        , tuid(tuid_)
    {
    }
};
BOOST_DESCRIBE_STRUCT(UnitMixRequest, (APIPostRequest), (id, tuid))

}

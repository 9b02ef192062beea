#pragma once

#include "net/APIPostRequest.h"

#include <boost/describe/class.hpp>

#include <cstdint>

namespace Brenmar::Net {

// The hero enhancement type and the level asked for.
class WardaneReinforceRequest : public APIPostRequest {
public:
    std::uint32_t id = 0;
    std::uint32_t enhance = 0;
    std::int32_t level = 0;

    WardaneReinforceRequest() = default;
    WardaneReinforceRequest(std::uint32_t id_, std::uint32_t enhance_, std::int32_t level_)
        : id(id_)
        , enhance(enhance_)
        , level(level_)
    {
    }
};
BOOST_DESCRIBE_STRUCT(WardaneReinforceRequest, (APIPostRequest), (id, enhance, level))

}

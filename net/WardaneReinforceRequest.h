#pragma once

#include "net/PlayerPostRequest.h"

#include <boost/describe/class.hpp>

#include <cstdint>

namespace Brenmar::Net {

// The hero enhancement type and the level asked for.
class WardaneReinforceRequest : public PlayerPostRequest {
public:
    std::uint32_t enhance = 0;
    std::int32_t level = 0;
};
BOOST_DESCRIBE_STRUCT(WardaneReinforceRequest, (PlayerPostRequest), (enhance, level))

}

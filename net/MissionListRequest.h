/*
 * Adds a list of 32-bit ids, empty until filled, to the player request and describes it.
 */
#pragma once

#include "net/PlayerPostRequest.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <vector>

namespace Brenmar::Net {

// The missions to fetch.
class MissionListRequest : public PlayerPostRequest {
public:
    std::vector<std::int32_t> midls;
};
BOOST_DESCRIBE_STRUCT(MissionListRequest, (PlayerPostRequest), (midls))

}

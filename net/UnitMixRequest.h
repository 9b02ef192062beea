/*
 * Sends one 64-bit id after the player's keys.
 */
#pragma once

#include "net/PlayerPostRequest.h"

#include <boost/describe/class.hpp>

#include <cstdint>

namespace Brenmar::Net {

// The unit copy to enhance.
class UnitMixRequest : public PlayerPostRequest {
public:
    std::int64_t tuid = 0;
};
// Described members become JSON keys, here "tuid".
BOOST_DESCRIBE_STRUCT(UnitMixRequest, (PlayerPostRequest), (tuid))

}

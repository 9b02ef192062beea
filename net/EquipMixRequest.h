/*
 * Adds one 64-bit id to the player request.
 */
#pragma once

#include "net/PlayerPostRequest.h"

#include <boost/describe/class.hpp>

#include <cstdint>

namespace Brenmar::Net {

// The equipment copy to enhance.
class EquipMixRequest : public PlayerPostRequest {
public:
    std::int64_t twid = 0;
};
// Reflection sees only the fields listed here.
BOOST_DESCRIBE_STRUCT(EquipMixRequest, (PlayerPostRequest), (twid))

}

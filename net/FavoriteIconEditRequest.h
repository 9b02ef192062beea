/*
 * Adds one 64-bit id, 0 until set, to the player request and describes it for reflection.
 */
#pragma once

#include "net/PlayerPostRequest.h"

#include <boost/describe/class.hpp>

#include <cstdint>

namespace Brenmar::Net {

// The favourite icon copy to show.
class FavoriteIconEditRequest : public PlayerPostRequest {
public:
    std::int64_t tiid = 0;
};
BOOST_DESCRIBE_STRUCT(FavoriteIconEditRequest, (PlayerPostRequest), (tiid))

}

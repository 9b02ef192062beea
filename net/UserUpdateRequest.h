/*
 * Sends the three profile values together after the player's keys.
 */
#pragma once

#include "net/PlayerPostRequest.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>

namespace Brenmar::Net {

// New nickname, age type and profile comment.
class UserUpdateRequest : public PlayerPostRequest {
public:
    std::string nnm;
    std::int32_t age = 0;
    std::string msg;
};
// This order is the key order in JSON: nnm, age, msg.
BOOST_DESCRIBE_STRUCT(UserUpdateRequest, (PlayerPostRequest), (nnm, age, msg))

}

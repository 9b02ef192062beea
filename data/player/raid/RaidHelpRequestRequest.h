#pragma once

#include "net/PlayerPostRequest.h"

#include <boost/describe/class.hpp>

#include <cstdint>

namespace Brenmar::Data {

// Asks other players for help against the player's own boss.
class RaidHelpRequestRequest : public Net::PlayerPostRequest {
public:
    std::int64_t rbid = 0;
};
BOOST_DESCRIBE_STRUCT(RaidHelpRequestRequest, (Net::PlayerPostRequest), (rbid))

}

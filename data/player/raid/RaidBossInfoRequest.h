#pragma once

#include "net/PlayerPostRequest.h"

#include <boost/describe/class.hpp>

#include <cstdint>

namespace Brenmar::Data {

// Asks for one raid boss by its unique id.
class RaidBossInfoRequest : public Net::PlayerPostRequest {
public:
    std::int64_t rbid = 0;
};
BOOST_DESCRIBE_STRUCT(RaidBossInfoRequest, (Net::PlayerPostRequest), (rbid))

}

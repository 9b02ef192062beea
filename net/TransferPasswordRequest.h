#pragma once

#include "net/PlayerPostRequest.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>

namespace Brenmar::Net {

// The password the player chose for a new transfer id.
class TransferPasswordRequest : public PlayerPostRequest {
public:
    std::string tpw;
};
BOOST_DESCRIBE_STRUCT(TransferPasswordRequest, (PlayerPostRequest), (tpw))

}

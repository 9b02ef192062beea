#pragma once

#include "net/PlayerPostRequest.h"

#include <boost/describe/class.hpp>

#include <cstdint>

namespace Brenmar::Net {

// The treasure box copy to discard.
class DeleteBoxRequest : public PlayerPostRequest {
public:
    std::int64_t ttid = 0;
};
BOOST_DESCRIBE_STRUCT(DeleteBoxRequest, (PlayerPostRequest), (ttid))

}

#pragma once

#include "net/PlayerPostRequest.h"

#include <boost/describe/class.hpp>

#include <cstdint>

namespace Brenmar::Net {

// The screen type and the costume to show there.
class CostumeEditRequest : public PlayerPostRequest {
public:
    std::int32_t sctp = 0;
    std::int32_t cosid = 0;
};
BOOST_DESCRIBE_STRUCT(CostumeEditRequest, (PlayerPostRequest), (sctp, cosid))

}

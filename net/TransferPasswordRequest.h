#pragma once

#include "net/APIPostRequest.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>
#include <utility>

namespace Brenmar::Net {

// The password the player chose for a new transfer id.
class TransferPasswordRequest : public APIPostRequest {
public:
    std::uint32_t id = 0;
    std::string tpw;

    TransferPasswordRequest() = default;
    TransferPasswordRequest(std::uint32_t id_, std::string tpw_)
        : id(id_)
        , tpw(std::move(tpw_))
    {
    }
};
BOOST_DESCRIBE_STRUCT(TransferPasswordRequest, (APIPostRequest), (id, tpw))

}

#pragma once

#include "net/APIPostRequest.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>

namespace Brenmar::Net {

// Takes over the account with this transfer id and password (no player id).
class TransferRequest : public APIPostRequest {
public:
    std::string tid;
    std::string tpw;
};
BOOST_DESCRIBE_STRUCT(TransferRequest, (APIPostRequest), (tid, tpw))

}

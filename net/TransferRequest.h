#pragma once

#include "net/APIPostRequest.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>
#include <utility>

namespace Brenmar::Net {

// Takes over the account with this transfer id and password (no player id).
class TransferRequest : public APIPostRequest {
public:
    std::string tid;
    std::string tpw;

    TransferRequest() = default;
    TransferRequest(std::string tid_, std::string tpw_)
        : tid(std::move(tid_))
        , tpw(std::move(tpw_))
    {
    }
};
BOOST_DESCRIBE_STRUCT(TransferRequest, (APIPostRequest), (tid, tpw))

}

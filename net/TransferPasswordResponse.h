#pragma once

#include "net/APIResponse.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>

namespace Brenmar::Net {

// The new transfer id, its password and the date until which the id is valid (shown unchanged).
class TransferPasswordResponse : public APIResponse {
public:
    std::string tid;
    std::string tpw;
    std::string dt;

    std::string const& TransferId() const { return tid; }
    std::string const& TransferPassword() const { return tpw; }
    std::string const& Date() const { return dt; }
};
BOOST_DESCRIBE_STRUCT(TransferPasswordResponse, (APIResponse), (tid, tpw, dt))

}

#pragma once

#include "net/APIResponse.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>

namespace Brenmar::Net {

// The user id of the account taken over.
class TransferResponse : public APIResponse {
public:
    std::string uid;

    std::string const& UserId() const { return uid; }
};
BOOST_DESCRIBE_STRUCT(TransferResponse, (APIResponse), (uid))

}

#pragma once

#include "net/APIPostRequest.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>

namespace Brenmar::Net {

// Registration: nickname and age type (2 adult, 1 not). No player id: the account does not exist yet.
class UserEntryRequest : public APIPostRequest {
public:
    std::string nnm;
    std::int32_t age = 0;
};
BOOST_DESCRIBE_STRUCT(UserEntryRequest, (APIPostRequest), (nnm, age))

}

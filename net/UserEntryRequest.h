#pragma once

#include "net/APIPostRequest.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>
#include <utility>

namespace Brenmar::Net {

// Registration: nickname and age type (2 adult, 1 not). No player id: the account does not exist yet.
class UserEntryRequest : public APIPostRequest {
public:
    std::string nnm;
    std::int32_t age = 0;

    UserEntryRequest() = default;
    UserEntryRequest(std::string nnm_, std::int32_t age_)
        : nnm(std::move(nnm_))
        , age(age_)
    {
    }
};
BOOST_DESCRIBE_STRUCT(UserEntryRequest, (APIPostRequest), (nnm, age))

}

#pragma once

#include "net/APIResponse.h"

#include <boost/describe/class.hpp>

#include <string>

namespace Brenmar::Net {

// The new account's user id; a successful registration must carry one.
class UserEntryResponse : public APIResponse {
public:
    std::string user_id;

    bool Validation() override;

    std::string const& UserId() const { return user_id; }
};
BOOST_DESCRIBE_STRUCT(UserEntryResponse, (APIResponse), (user_id))

}

#pragma once

#include "net/APIPostRequest.h"

#include <boost/describe/class.hpp>

#include <cstdint>

namespace Brenmar::Net {

// The login: the user id stored on the device.
class LoginPostRequest : public APIPostRequest {
public:
    std::uint32_t uid = 0;
};
BOOST_DESCRIBE_STRUCT(LoginPostRequest, (APIPostRequest), (uid))

}

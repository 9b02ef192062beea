#pragma once

#include "net/APIResponse.h"

#include <boost/describe/class.hpp>

namespace Brenmar::Net {

// The versions and the server time of the base: what every state change is checked against first.
class AppInfoResponse : public APIResponse {
};
BOOST_DESCRIBE_STRUCT(AppInfoResponse, (APIResponse), ())

}

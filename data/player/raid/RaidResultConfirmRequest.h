#pragma once

#include "net/RaidPostRequest.h"

#include <boost/describe/class.hpp>

#include <cstdint>

namespace Brenmar::Data {

// Tells the server the player has seen the raid's final result.
class RaidResultConfirmRequest : public Net::RaidPostRequest {
};
BOOST_DESCRIBE_STRUCT(RaidResultConfirmRequest, (Net::RaidPostRequest), ())

}

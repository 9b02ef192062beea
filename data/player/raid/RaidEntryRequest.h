#pragma once

#include "net/RaidPostRequest.h"

#include <boost/describe/class.hpp>

#include <cstdint>

namespace Brenmar::Data {

// Asks to enter the raid event; the server places the player in a group.
class RaidEntryRequest : public Net::RaidPostRequest {
};
BOOST_DESCRIBE_STRUCT(RaidEntryRequest, (Net::RaidPostRequest), ())

}

/*
 * Describes an answer that adds no fields of its own to the base APIResponse.
 */
#pragma once

#include "net/APIResponse.h"

#include <boost/describe/class.hpp>

namespace Brenmar::Data {

class RaidResultConfirmResponse : public Net::APIResponse { };
BOOST_DESCRIBE_STRUCT(RaidResultConfirmResponse, (Net::APIResponse), ())

}

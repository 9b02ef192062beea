/*
 * Answers a help request with nothing beyond what APIResponse carries.
 */
#pragma once

#include "net/APIResponse.h"

#include <boost/describe/class.hpp>

namespace Brenmar::Data {

class RaidHelpRequestResponse : public Net::APIResponse { };
BOOST_DESCRIBE_STRUCT(RaidHelpRequestResponse, (Net::APIResponse), ())

}

/*
 * Has no fields of its own; the base answer's result carries the outcome.
 */
#pragma once

#include "net/APIResponse.h"

#include <boost/describe/class.hpp>

namespace Brenmar::Net {

// Success or failure only.
class TutorialUpdateResponse : public APIResponse {
};
BOOST_DESCRIBE_STRUCT(TutorialUpdateResponse, (APIResponse), ())

}

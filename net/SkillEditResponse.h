/*
 * Adds no keys to the base answer, whose result tells the outcome.
 */
#pragma once

#include "net/APIResponse.h"

#include <boost/describe/class.hpp>

namespace Brenmar::Net {

// Success or failure only.
class SkillEditResponse : public APIResponse {
};
BOOST_DESCRIBE_STRUCT(SkillEditResponse, (APIResponse), ())

}

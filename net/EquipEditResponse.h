/*
 * Adds no fields; the description names the base, so reflection reaches the inherited ones.
 */
#pragma once

#include "net/APIResponse.h"

#include <boost/describe/class.hpp>

namespace Brenmar::Net {

// Success or failure only.
class EquipEditResponse : public APIResponse {
};
BOOST_DESCRIBE_STRUCT(EquipEditResponse, (APIResponse), ())

}

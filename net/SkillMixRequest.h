/*
 * Carries one 64-bit id after the player's keys.
 */
#pragma once

#include "net/PlayerPostRequest.h"

#include <boost/describe/class.hpp>

#include <cstdint>

namespace Brenmar::Net {

// The skill copy to enhance.
class SkillMixRequest : public PlayerPostRequest {
public:
    std::int64_t tsid = 0;
};
// The described name is the JSON key, so renaming tsid changes the request.
BOOST_DESCRIBE_STRUCT(SkillMixRequest, (PlayerPostRequest), (tsid))

}

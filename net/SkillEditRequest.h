#pragma once

#include "net/PlayerPostRequest.h"

#include <boost/describe/class.hpp>

#include <cstdint>

namespace Brenmar::Net {

// The skill copy (transaction id) to set on the hero.
class SkillEditRequest : public PlayerPostRequest {
public:
    std::int64_t tsid = 0;
};
BOOST_DESCRIBE_STRUCT(SkillEditRequest, (PlayerPostRequest), (tsid))

}

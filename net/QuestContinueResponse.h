/*
 * Holds two unsigned counts filled by key, zero when a key is absent, and wide enough for values
 * above 2147483647.
 */
#pragma once

#include "net/APIResponse.h"

#include <boost/describe/class.hpp>

#include <cstdint>

namespace Brenmar::Net {

// The gems left after continuing a quest.
class QuestContinueResponse : public APIResponse {
public:
    std::uint32_t free_pt = 0;
    std::uint32_t paid_pt = 0;

    std::uint32_t FreePoint() const { return free_pt; }
    std::uint32_t PaidPoint() const { return paid_pt; }
};
BOOST_DESCRIBE_STRUCT(QuestContinueResponse, (APIResponse), (free_pt, paid_pt))

}

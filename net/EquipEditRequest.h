#pragma once

#include "net/PlayerPostRequest.h"

#include <boost/describe/class.hpp>

#include <cstdint>

namespace Brenmar::Net {

// The weapon and armour copies to set on the hero.
class EquipEditRequest : public PlayerPostRequest {
public:
    std::int64_t wid = 0;
    std::int64_t aid = 0;
};
BOOST_DESCRIBE_STRUCT(EquipEditRequest, (PlayerPostRequest), (wid, aid))

}

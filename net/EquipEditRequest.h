#pragma once

#include "net/APIPostRequest.h"

#include <boost/describe/class.hpp>

#include <cstdint>

namespace Brenmar::Net {

// The weapon and armour copies to set on the hero.
class EquipEditRequest : public APIPostRequest {
public:
    std::uint32_t id = 0;
    std::int64_t wid = 0;
    std::int64_t aid = 0;

    EquipEditRequest() = default;
    EquipEditRequest(std::uint32_t id_, std::int64_t wid_, std::int64_t aid_)
        : id(id_)
        , wid(wid_)
        , aid(aid_)
    {
    }
};
BOOST_DESCRIBE_STRUCT(EquipEditRequest, (APIPostRequest), (id, wid, aid))

}

#pragma once

#include "net/APIPostRequest.h"

#include <boost/describe/class.hpp>

#include <cstdint>

namespace Brenmar::Net {

// The equipment copy to enhance.
class EquipMixRequest : public APIPostRequest {
public:
    std::uint32_t id = 0;
    std::int64_t twid = 0;

    EquipMixRequest() = default;
    EquipMixRequest(std::uint32_t id_, std::int64_t twid_)
        : id(id_)
        , twid(twid_)
    {
    }
};
BOOST_DESCRIBE_STRUCT(EquipMixRequest, (APIPostRequest), (id, twid))

}

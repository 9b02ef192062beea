#pragma once

#include "net/APIPostRequest.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <vector>
#include <utility>

namespace Brenmar::Net {

// The missions to fetch.
class MissionListRequest : public APIPostRequest {
public:
    std::uint32_t id = 0;
    std::vector<std::int32_t> midls;

    MissionListRequest() = default;
    MissionListRequest(std::uint32_t id_, std::vector<std::int32_t> midls_)
        : id(id_)
        , midls(std::move(midls_))
    {
    }
};
BOOST_DESCRIBE_STRUCT(MissionListRequest, (APIPostRequest), (id, midls))

}

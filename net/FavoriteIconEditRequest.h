#pragma once

#include "net/APIPostRequest.h"

#include <boost/describe/class.hpp>

#include <cstdint>

namespace Brenmar::Net {

// The favourite icon copy to show.
class FavoriteIconEditRequest : public APIPostRequest {
public:
    std::uint32_t id = 0;
    std::int64_t tiid = 0;

    FavoriteIconEditRequest() = default;
    FavoriteIconEditRequest(std::uint32_t id_, std::int64_t tiid_)
        : id(id_)
        , tiid(tiid_)
    {
    }
};
BOOST_DESCRIBE_STRUCT(FavoriteIconEditRequest, (APIPostRequest), (id, tiid))

}

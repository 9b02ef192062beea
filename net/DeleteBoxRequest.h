#pragma once

#include "net/APIPostRequest.h"

#include <boost/describe/class.hpp>

#include <cstdint>

namespace Brenmar::Net {

// The treasure box copy to discard.
class DeleteBoxRequest : public APIPostRequest {
public:
    std::uint32_t id = 0;
    std::int64_t ttid = 0;

    DeleteBoxRequest() = default;
    DeleteBoxRequest(std::uint32_t id_, std::int64_t ttid_)
        : id(id_)
        , ttid(ttid_)
    {
    }
};
BOOST_DESCRIBE_STRUCT(DeleteBoxRequest, (APIPostRequest), (id, ttid))

}

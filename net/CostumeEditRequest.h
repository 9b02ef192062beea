#pragma once

#include "net/APIPostRequest.h"

#include <boost/describe/class.hpp>

#include <cstdint>

namespace Brenmar::Net {

// The screen type and the costume to show there.
class CostumeEditRequest : public APIPostRequest {
public:
    std::uint32_t id = 0;
    std::int32_t sctp = 0;
    std::int32_t cosid = 0;

    CostumeEditRequest() = default;
    CostumeEditRequest(std::uint32_t id_, std::int32_t sctp_, std::int32_t cosid_)
        : id(id_)
        , sctp(sctp_)
        , cosid(cosid_)
    {
    }
};
BOOST_DESCRIBE_STRUCT(CostumeEditRequest, (APIPostRequest), (id, sctp, cosid))

}

#pragma once

#include "net/APIPostRequest.h"

#include <boost/describe/class.hpp>

#include <cstdint>

namespace Brenmar::Net {

// The skill copy to enhance.
class SkillMixRequest : public APIPostRequest {
public:
    std::uint32_t id = 0;
    std::int64_t tsid = 0;

    SkillMixRequest() = default;
    SkillMixRequest(std::uint32_t id_, std::int64_t tsid_)
        : id(id_)
        , tsid(tsid_)
    {
    }
};
BOOST_DESCRIBE_STRUCT(SkillMixRequest, (APIPostRequest), (id, tsid))

}

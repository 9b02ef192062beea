#pragma once

#include "net/APIResponse.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <vector>

namespace Brenmar::Net {

// Mission ids to notice; the list starts empty.
class NoticeAPIResponse : public APIResponse {
public:
    std::vector<std::uint32_t> misls;

    std::vector<std::uint32_t> const& NoticeMissionIdList() const { return misls; }
};
BOOST_DESCRIBE_STRUCT(NoticeAPIResponse, (APIResponse), (misls))

}

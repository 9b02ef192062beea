#pragma once

#include "net/APIResponse.h"

#include <boost/describe/class.hpp>

#include <cstdint>

namespace Brenmar::Net {

// A master table's answer; the loader reads the table rows from the raw text.
class APIMasterResponse : public APIResponse {
public:
    std::uint32_t version = 0;
};
BOOST_DESCRIBE_STRUCT(APIMasterResponse, (APIResponse), (version))

}

#pragma once

#include "net/APIResponse.h"

#include <boost/describe/class.hpp>

#include <cstdint>

namespace Brenmar::Net {

// A master table's version answer. `IsUpdate` is the caller's mark, not on the wire.
class MasterResponse : public APIResponse {
public:
    std::int32_t version = 0;
    bool IsUpdate = false;

    // Nothing is cached per table, so there is nothing to clear.
    virtual void ClearMasterCache() { }
};
BOOST_DESCRIBE_STRUCT(MasterResponse, (APIResponse), (version))

}

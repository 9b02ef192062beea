#pragma once

#include "net/APIResponse.h"

#include <boost/describe/class.hpp>

#include <string>

namespace Brenmar::Data {

// The group the player was placed in (a name players chose: escape before rich text).
class RaidEntryResponse : public Net::APIResponse {
public:
    std::string gp;

    std::string const& GroupName() const { return gp; }
};
BOOST_DESCRIBE_STRUCT(RaidEntryResponse, (Net::APIResponse), (gp))

}

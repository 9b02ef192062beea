#pragma once

#include "data/player/UnitInfo.h"
#include "net/APIResponse.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <memory>

namespace Brenmar::Data {

// The enhanced card and the recycle points its surplus copies gave.
class UnitMixResponse : public Net::APIResponse {
public:
    std::shared_ptr<Data::UnitInfo> unt;
    std::int32_t rcyp = 0;

    std::shared_ptr<Data::UnitInfo> const& UnitInfo() const { return unt; }
    std::int32_t RecyclePoint() const { return rcyp; }
};
BOOST_DESCRIBE_STRUCT(UnitMixResponse, (Net::APIResponse), (unt, rcyp))

}

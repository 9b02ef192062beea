#pragma once

#include "data/player/EquipInfo.h"
#include "net/APIResponse.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <memory>

namespace Brenmar::Data {

// The enhanced card and the recycle points its surplus copies gave.
class EquipMixResponse : public Net::APIResponse {
public:
    std::shared_ptr<Data::EquipInfo> eqp;
    std::int32_t rcyp = 0;

    std::shared_ptr<Data::EquipInfo> const& EquipInfo() const { return eqp; }
    std::int32_t RecyclePoint() const { return rcyp; }
};
BOOST_DESCRIBE_STRUCT(EquipMixResponse, (Net::APIResponse), (eqp, rcyp))

}

#pragma once

#include "data/player/SkillInfo.h"
#include "net/APIResponse.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <memory>

namespace Brenmar::Data {

// The enhanced card and the recycle points its surplus copies gave.
class SkillMixResponse : public Net::APIResponse {
public:
    std::shared_ptr<Data::SkillInfo> skl;
    std::int32_t rcyp = 0;

    std::shared_ptr<Data::SkillInfo> const& SkillInfo() const { return skl; }
    std::int32_t RecyclePoint() const { return rcyp; }
};
BOOST_DESCRIBE_STRUCT(SkillMixResponse, (Net::APIResponse), (skl, rcyp))

}

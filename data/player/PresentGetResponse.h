#pragma once

#include "data/player/PresentGetReceiveInfo.h"
#include "net/APIResponse.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <memory>

namespace Brenmar::Data {

// The answer to a present or mission-reward receipt.
class PresentGetResponse : public Net::APIResponse {
public:
    std::shared_ptr<PresentGetReceiveInfo> receive;
    std::uint32_t free_pt = 0;
    std::int32_t sum_result = 0;

    // A success must say what was received, so no caller meets a missing receipt.
    bool Validation() override;

    std::shared_ptr<PresentGetReceiveInfo> const& Receive() const { return receive; }
    std::uint32_t FreePoint() const { return free_pt; }
    std::int32_t SumResult() const { return sum_result; }
};
BOOST_DESCRIBE_STRUCT(PresentGetResponse, (Net::APIResponse), (receive, free_pt, sum_result))

}

#pragma once

#include "net/PlayerPostRequest.h"
#include "net/ProcessType.h"
#include "net/ReceiveType.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <optional>
#include <vector>

namespace Brenmar::Net {

// Receives presents or mission rewards: the ids named, or everything waiting.
class PresentGetRequest : public PlayerPostRequest {
public:
    ProcessType ptp = ProcessType::Present;
    ReceiveType rcg = ReceiveType::All;
    // Sent as null when receiving everything.
    std::optional<std::vector<std::uint32_t>> pridls {};
};
BOOST_DESCRIBE_STRUCT(PresentGetRequest, (PlayerPostRequest), (ptp, rcg, pridls))

}

#pragma once

#include "net/APIPostRequest.h"
#include "net/ProcessType.h"
#include "net/ReceiveType.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace Brenmar::Net {

// Receives presents or mission rewards: the ids named, or everything waiting.
class PresentGetRequest : public APIPostRequest {
public:
    std::uint32_t id = 0;
    std::int32_t ptp = 0;
    std::int32_t rcg = 0;
    // Not sent when receiving everything.
    std::optional<std::vector<std::uint32_t>> pridls;

    PresentGetRequest() = default;
    PresentGetRequest(std::uint32_t playerId, ProcessType processType, ReceiveType receiveType, std::vector<std::uint32_t> presentIds)
        : id(playerId)
        , ptp(static_cast<std::int32_t>(processType))
        , rcg(static_cast<std::int32_t>(receiveType))
        , pridls(std::move(presentIds))
    {
    }
    PresentGetRequest(std::uint32_t playerId, ProcessType processType)
        : id(playerId)
        , ptp(static_cast<std::int32_t>(processType))
        , rcg(static_cast<std::int32_t>(ReceiveType::All))
    {
    }
};
BOOST_DESCRIBE_STRUCT(PresentGetRequest, (APIPostRequest), (id, ptp, rcg, pridls))

}

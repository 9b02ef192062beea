#pragma once

#include "net/PlayerPostRequest.h"

#include <boost/describe/class.hpp>

#include <cstdint>

namespace Brenmar::Net {

// Tutorial progress (TutorialId) and the tutorial trigger shown (TutorialTriggerId).
class TutorialUpdateRequest : public PlayerPostRequest {
public:
    std::int32_t tutorial = 0;
    std::uint32_t trigger_tutorial = 0;
};
BOOST_DESCRIBE_STRUCT(TutorialUpdateRequest, (PlayerPostRequest), (tutorial, trigger_tutorial))

}

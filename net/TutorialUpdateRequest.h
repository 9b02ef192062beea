#pragma once

#include "net/APIPostRequest.h"

#include <boost/describe/class.hpp>

#include <cstdint>

namespace Brenmar::Net {

// Tutorial progress (TutorialId) and the tutorial trigger shown (TutorialTriggerId).
class TutorialUpdateRequest : public APIPostRequest {
public:
    std::uint32_t id = 0;
    std::int32_t tutorial = 0;
    std::uint32_t trigger_tutorial = 0;

    TutorialUpdateRequest() = default;
    TutorialUpdateRequest(std::uint32_t id_, std::int32_t tutorial_, std::uint32_t trigger_tutorial_)
        : id(id_)
        , tutorial(tutorial_)
        , trigger_tutorial(trigger_tutorial_)
    {
    }
};
BOOST_DESCRIBE_STRUCT(TutorialUpdateRequest, (APIPostRequest), (id, tutorial, trigger_tutorial))

}

#pragma once

#include "net/APIPostRequest.h"

#include <boost/describe/class.hpp>

#include <cstdint>

namespace Brenmar::Net {

// Skips a cleared quest: its rewards without the battle.
class QuestSkipRequest : public APIPostRequest {
public:
    std::uint32_t id = 0;
    std::int32_t qid = 0;

    QuestSkipRequest() = default;
    QuestSkipRequest(std::uint32_t playerId, std::int32_t chapterId)
        : id(playerId)
        , qid(chapterId)
    {
    }
};
BOOST_DESCRIBE_STRUCT(QuestSkipRequest, (APIPostRequest), (id, qid))

}

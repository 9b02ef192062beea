#pragma once

#include "net/APIPostRequest.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>

namespace Brenmar::Net {

// Continuing a lost quest for gems. The API exists, but no part of the
// game sends it.
class QuestContinueRequest : public APIPostRequest {
public:
    std::uint32_t id = 0;
    std::uint32_t qid = 0;
    std::string qtid;

    QuestContinueRequest() = default;
    QuestContinueRequest(std::uint32_t playerId, std::uint32_t questId, std::string transactionId)
        : id(playerId)
        , qid(questId)
        , qtid(std::move(transactionId))
    {
    }
};
BOOST_DESCRIBE_STRUCT(QuestContinueRequest, (APIPostRequest), (id, qid, qtid))

}

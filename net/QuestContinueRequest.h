#pragma once

#include "net/PlayerPostRequest.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>

namespace Brenmar::Net {

// Continuing a lost quest for gems. The API exists, but no part of the
// game sends it.
class QuestContinueRequest : public PlayerPostRequest {
public:
    std::uint32_t qid = 0;
    std::string qtid;
};
BOOST_DESCRIBE_STRUCT(QuestContinueRequest, (PlayerPostRequest), (qid, qtid))

}

#pragma once

#include "net/PlayerPostRequest.h"

#include <boost/describe/class.hpp>

#include <cstdint>

namespace Brenmar::Net {

// Skips a cleared quest: its rewards without the battle.
class QuestSkipRequest : public PlayerPostRequest {
public:
    std::int32_t qid = 0;
};
BOOST_DESCRIBE_STRUCT(QuestSkipRequest, (PlayerPostRequest), (qid))

}

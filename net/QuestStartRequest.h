#pragma once

#include "net/PlayerPostRequest.h"

#include <boost/describe/class.hpp>

#include <cstdint>

namespace Brenmar::Net {

// Starts a quest with the party's four units (0 for an empty slot). A raid
// battle names the boss and the raid stamina it spends; any other quest
// sends 0 for both.
class QuestStartRequest : public PlayerPostRequest {
public:
    std::int32_t qid = 0;
    std::int64_t m1 = 0;
    std::int64_t m2 = 0;
    std::int64_t m3 = 0;
    std::int64_t m4 = 0;
    std::int64_t rbid = 0;
    std::int32_t rdst = 0;
};
BOOST_DESCRIBE_STRUCT(QuestStartRequest, (PlayerPostRequest), (qid, m1, m2, m3, m4, rbid, rdst))

}

#pragma once

#include "net/APIPostRequest.h"

#include <boost/describe/class.hpp>

#include <cstdint>

namespace Brenmar::Net {

// Starts a quest with the party's four units (0 for an empty slot). A raid
// battle names the boss and the raid stamina it spends; any other quest
// sends 0 for both.
class QuestStartRequest : public APIPostRequest {
public:
    std::uint32_t id = 0;
    std::int32_t qid = 0;
    std::int64_t m1 = 0;
    std::int64_t m2 = 0;
    std::int64_t m3 = 0;
    std::int64_t m4 = 0;
    std::int64_t rbid = 0;
    std::int32_t rdst = 0;

    QuestStartRequest() = default;
    QuestStartRequest(std::uint32_t playerId, std::int32_t questId, std::int64_t member1, std::int64_t member2, std::int64_t member3,
        std::int64_t member4)
        : id(playerId)
        , qid(questId)
        , m1(member1)
        , m2(member2)
        , m3(member3)
        , m4(member4)
    {
    }
    QuestStartRequest(std::uint32_t playerId, std::int32_t questId, std::int64_t member1, std::int64_t member2, std::int64_t member3,
        std::int64_t member4, std::int64_t raidBossUniqueId, std::int32_t raidStaminaCount)
        : QuestStartRequest(playerId, questId, member1, member2, member3, member4)
    {
        rbid = raidBossUniqueId;
        rdst = raidStaminaCount;
    }
};
BOOST_DESCRIBE_STRUCT(QuestStartRequest, (APIPostRequest), (id, qid, m1, m2, m3, m4, rbid, rdst))

}

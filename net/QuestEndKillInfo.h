/*
 * Pairs an enemy id with a running kill count; QuestEndRequest keeps one entry per id, and the
 * keys are written as eid, then kcnt.
 */
#pragma once

#include <boost/describe/class.hpp>

#include <cstdint>

namespace Brenmar::Net {

// Kills of one enemy kind in a quest's log.
class QuestEndKillInfo {
public:
    std::int32_t eid = 0;
    std::int32_t kcnt = 0;

    QuestEndKillInfo() = default;
    QuestEndKillInfo(std::int32_t enemyId, std::int32_t killCount)
        : eid(enemyId)
        , kcnt(killCount)
    {
    }

    std::int32_t EnemyId() const { return eid; }
    void AddKillCount(std::int32_t count) { kcnt += count; }
};
BOOST_DESCRIBE_STRUCT(QuestEndKillInfo, (), (eid, kcnt))

}

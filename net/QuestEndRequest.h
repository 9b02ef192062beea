#pragma once

#include "net/PlayerPostRequest.h"
#include "net/QuestEndKillInfo.h"
#include "net/QuestEndType.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace Brenmar::Net {

// The quest's log, filled by the battle while it runs and sent once at the
// end. Enhancement material arrives in fractions; the whole units collected
// are taken when the quest ends (UpdateEnhanceItems).
class QuestEndRequest : public PlayerPostRequest {
public:
    std::int32_t qid = 0;
    std::string qtid;
    std::int32_t qrt = 0;
    std::int32_t gpoint = 0;
    std::int32_t gitem = 0;
    std::int32_t kill = 0;
    std::int32_t knkill = 0;
    std::vector<QuestEndKillInfo> kill_list;
    std::int32_t maxcb = 0;
    std::int32_t gsscnt = 0;
    std::int32_t chscnt = 0;
    std::int32_t cricnt = 0;
    std::int32_t bdmg = 0;
    std::int32_t crikill = 0;
    std::int32_t atkedcnt = 0;

    QuestEndRequest() = default;
    QuestEndRequest(std::uint32_t playerId, std::int32_t questId, std::string transactionId);

    void AddScore(std::int32_t value) { gpoint += value; }
    void AddEnhanceItems(float value) { tempEnhacenItemCount += value; }
    void UpdateEnhanceItems();
    void AddKillCount(std::int32_t count) { kill += count; }
    void AddKillCountByKnife() { knkill += 1; }
    // Kinds keep the order in which they were first killed.
    void AddKillEnemyList(std::int32_t enemyId);
    void AddCriticalCount(std::int32_t count) { cricnt += count; }
    void AddCriticalKillCount() { crikill += 1; }
    void SetMaxCombo(std::int32_t value) { maxcb = value > maxcb ? value : maxcb; }
    void SetEndType(QuestEndType type) { qrt = static_cast<std::int32_t>(type); }
    void AddBrenmarSkillCount() { gsscnt += 1; }
    void AddUnitSkillCount() { chscnt += 1; }
    void AddAttackedCount() { atkedcnt += 1; }
    void AddRaidBossDamage(std::int32_t damage) { bdmg += damage; }

    std::int32_t KillCount() const { return kill; }
    std::int32_t MaxCombo() const { return maxcb; }
    std::int32_t CriticalCount() const { return cricnt; }

private:
    float tempEnhacenItemCount = 0.0f;
};
BOOST_DESCRIBE_STRUCT(QuestEndRequest, (PlayerPostRequest),
    (qid, qtid, qrt, gpoint, gitem, kill, knkill, kill_list, maxcb, gsscnt, chscnt, cricnt, bdmg, crikill, atkedcnt))

}

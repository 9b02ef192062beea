#pragma once

#include "data/player/raid/RaidBossStatus.h"

#include <boost/describe/class.hpp>

#include <cstdint>

namespace Brenmar::Data {

// What one raid battle did to its boss and earned: the raid part of the
// quest-end answer.
class RaidBattleResultInfo {
public:
    std::int64_t rbid = 0;
    std::int32_t bst = 0;
    std::int32_t flg = 0;
    std::int32_t bdmg = 0;
    std::int32_t sc = 0;
    std::int32_t bnssc = 0;
    std::int32_t g_bns = 0;
    std::int32_t u_bns = 0;
    std::int32_t a_bns = 0;
    std::int32_t getsc = 0;
    std::int32_t getpt = 0;
    std::int64_t ttlsc = 0;
    std::int32_t riid = 0;
    std::int32_t rcnt = 0;

    virtual ~RaidBattleResultInfo() = default;

    // False for no boss or a status that is not Defeat, Escape or InCombat;
    // stores the status.
    virtual bool Validation();

    std::int64_t RaidBossUniqueId() const { return rbid; }
    RaidBossStatus BossStatus() const { return m_bossStatus; }
    // False when the boss's fight was already over: the damage did not count,
    // the score and points did.
    bool EnableBattle() const { return flg == 1; }
    std::int32_t Damage() const { return bdmg; }
    std::int32_t Score() const { return sc; }
    std::int32_t BonusScore() const { return bnssc; }
    std::int32_t GroupScoreBonus() const { return g_bns; }
    std::int32_t PartyScoreBonus() const { return u_bns; }
    std::int32_t AbilityScoreBonus() const { return a_bns; }
    std::int32_t GetScore() const { return getsc; }
    std::int32_t GetPoint() const { return getpt; }
    std::int64_t TotalScore() const { return ttlsc; }
    std::int32_t RaidPointItemId() const { return riid; }
    // The player's new total of the raid point item, not an amount to add.
    std::int32_t RaidPointItemCount() const { return rcnt; }

private:
    RaidBossStatus m_bossStatus = RaidBossStatus::Undefined;
};
BOOST_DESCRIBE_STRUCT(RaidBattleResultInfo, (), (rbid, bst, flg, bdmg, sc, bnssc, g_bns, u_bns, a_bns, getsc, getpt, ttlsc, riid, rcnt))

}

/*
 * Gives names to the mission kinds so that code can branch on them.
 */
#pragma once

#include <cstdint>

namespace Brenmar::Data {

// A mission master row's `mcg`: what the mission counts.
enum class MissionCategory : std::int32_t {
    SpecificMission = 10001,
    LoginTotal = 10010,
    LoginContinuity = 10011,
    // For this kind and SpecificChapterScoreMax the mission's second count is a chapter id, not an
    // amount; EnemyKillSpecific and UnitLevelSpecific use it likewise for an enemy and a unit.
    SpecificChpaterClear = 10020,
    DailyRanking = 10030,
    WeeklyRanking = 10031,
    PlayerRank = 10040,
    PlayerLevel = 10050,
    OpenTreasureBox = 10060,
    EnemyKill = 20010,
    EnemyKillSpecific = 20011,
    CriticalDamage = 20020,
    ComboDamage = 20030,
    ScoreTotal = 20031,
    SpecificChapterScoreMax = 20040,
    EquipEnhance = 30010,
    SkillEnhance = 30020,
    StatusEnahcen = 30030,
    EquipLevel = 30040,
    SkillLevel = 30050,
    UnitLevel = 30060,
    UnitLevelSpecific = 30061,
    UnitLevelMax = 30062,
};

}

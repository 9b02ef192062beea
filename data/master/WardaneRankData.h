#pragma once

#include "data/DataElementBase.h"
#include "data/Forward.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Brenmar::Data {

// One row of WardaneRankMst: the hero's base stats at one player rank, the
// enhancement cap and what the next rank asks for.
class WardaneRankData : public DataElementBase {
public:
    std::int32_t rank_id = 0;
    std::int32_t hp = 0;
    std::int32_t physical_attack = 0;
    std::int32_t physical_defense = 0;
    std::int32_t magical_defense = 0;
    std::int32_t dexterity = 0;
    std::int32_t enhance_cap = 0;
    std::int32_t next_rank_level = 0;
    std::string next_rank_mission;

    void LazySetup() override;

    std::int32_t RankId() const { return rank_id; }
    std::int32_t Hp() const { return hp; }
    std::int32_t PhysicalAttack() const { return physical_attack; }
    std::int32_t PhysicalDefense() const { return physical_defense; }
    std::int32_t MagicalDefense() const { return magical_defense; }
    std::int32_t Dexterity() const { return dexterity; }
    std::int32_t EnhanceLevelCap() const { return enhance_cap; }
    std::int32_t NextRankPlayerLevel() const { return next_rank_level; }

    bool IsNoneNextLevelAndMissions() const { return m_isNoneNextLevelAndMissions; }
    bool IsMaxRank() const { return m_isMaxRank; }
    // One entry per id of the text, in order (null for an id without a row); none without ids.
    std::optional<std::vector<std::shared_ptr<MissionData>>> const& NextRankMissionDatas() const { return m_nextRankMissionDatas; }
    // The mission ids to fetch again for the rank-cap dialog: those of the
    // rows found, in text order (an id without a row is not asked for).
    std::vector<std::int32_t> NextRankMissionIds() const;
    // Fetches the next rank's missions again when the player's records say
    // they changed, connecting panel shown, then calls onCompleted; with no
    // such missions or nothing changed it calls onCompleted at once. A failed
    // fetch shows the standard error and never calls onCompleted.
    void UpdateNextRankMissionInfo(std::function<void()> onCompleted) const;

private:
    bool m_isNoneNextLevelAndMissions = false;
    bool m_isMaxRank = false;
    std::optional<std::vector<std::shared_ptr<MissionData>>> m_nextRankMissionDatas;
};
BOOST_DESCRIBE_STRUCT(WardaneRankData, (DataElementBase),
    (rank_id, hp, physical_attack, physical_defense, magical_defense, dexterity, enhance_cap, next_rank_level, next_rank_mission))

}

#pragma once

#include "data/DataElementBase.h"
#include "data/Forward.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <memory>
#include <string>

namespace Brenmar::Data {

// One row of SkillRankMst: the strength of a skill card at one rank.
class SkillRankData : public DataElementBase {
public:
    std::int32_t skill_rank_id = 0;
    std::int32_t rank = 0;
    std::int32_t active_time = 0;
    std::int32_t skill_id = 0;
    float effect_rate = 0;
    std::int32_t next_rank_exp = 0;

    void LazySetup() override;

    std::int32_t Rank() const { return rank; }
    std::int32_t SkillId() const { return skill_id; }
    float EffectRate() const { return effect_rate; }
    std::int32_t NextRankExp() const { return next_rank_exp; }
    std::shared_ptr<Data::SkillData> const& SkillData() const { return m_skillData; }
    // Charge time in seconds (the table holds hundredths).
    float ActiveTime() const { return static_cast<float>(active_time) * 0.01f; }
    // The charge time as the screens write it, from the table's hundredths
    // in decimal (a float's shortest text of 1.2 is not "1.2"): at most two
    // decimals, trailing zeros and the point dropped ("1.2", "10", "-1.5").
    std::string ActiveTimeText() const { return ActiveTimeText(active_time); }
    static std::string ActiveTimeText(std::int32_t hundredths);
    // floor(effect_rate × the skill's effect value); 0 without a skill.
    std::int32_t GetEffectValue() const;

private:
    std::shared_ptr<Data::SkillData> m_skillData;
};
BOOST_DESCRIBE_STRUCT(SkillRankData, (DataElementBase), (skill_rank_id, rank, active_time, skill_id, effect_rate, next_rank_exp))

}

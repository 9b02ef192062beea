/*
 * Declares the rank row of a unit, with its raw columns, the links resolved from them and the
 * values computed from both. LazySetup fills the private links from the id columns, and the
 * getters only read them. Ability values go through the linked unit, since the row has no ability
 * column of its own.
 */
#pragma once

#include "data/master/AbilityType.h"
#include "data/DataElementBase.h"
#include "data/Forward.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Brenmar::Data {

// One row of UnitRankMst: a unit's skill, ability rate and combine skill at one rank.
class UnitRankData : public DataElementBase {
public:
    // The skill used instead when the partner unit is in the same party:
    // "12:3401*1.8" (partner 12, skill 3401, rate 1.8; without '*' the row's rate).
    class UnitCombineSkillInfo {
    public:
        // Parses and resolves the text at once; unitRankId serves only to name the row in load
        // errors.
        UnitCombineSkillInfo(std::string_view text, float rowSkillRate, std::int32_t unitRankId);

        // Null when the text is malformed or the lookup fails, so check it before use.
        std::shared_ptr<Data::UnitData> TargetUnitData;
        std::shared_ptr<Data::SkillData> SkillData;
        float SkillRate = 0;

        // True if the partner's unit id is in unitIds; an unresolved partner never matches.
        bool HaveCombineTarget(std::vector<std::int32_t> const& unitIds) const;
    };

    std::int32_t unit_rank_id = 0;
    std::int32_t unit_id = 0;
    std::int32_t rank = 0;
    std::int32_t skill_id = 0;
    std::int32_t skill_count = 0;
    float skill_rate = 0;
    float ability_rate = 0;
    std::int32_t next_rank_exp = 0;
    std::string unit_combine_skill;

    void LazySetup() override;

    std::int32_t UnitId() const { return unit_id; }
    std::int32_t Rank() const { return rank; }
    std::int32_t SkillCount() const { return skill_count; }
    float SkillRate() const { return skill_rate; }
    float AbilityRate() const { return ability_rate; }
    std::int32_t NextRankExp() const { return next_rank_exp; }
    std::shared_ptr<Data::UnitData> const& UnitData() const { return m_unitData; }
    std::shared_ptr<Data::RankData> const& RankData() const { return m_rankData; }
    std::shared_ptr<Data::SkillData> const& SkillData() const { return m_skillData; }
    // Null when the column is empty. The pointer refers into this row, so it is invalid once
    // LazySetup runs again or the row is destroyed.
    UnitCombineSkillInfo const* UnitCombineSkill() const { return m_unitCombineSkill ? &*m_unitCombineSkill : nullptr; }
    std::shared_ptr<SpecialAbilityData> AbilityData() const;
    std::optional<Data::AbilityType> AbilityType() const;

    // floor(ability_rate × the ability's effect value); 0 without an ability.
    std::int32_t GetAbilityEffectValue() const;
    // The unit's own bonus counts only if its ability applies to this raid; sub-abilities are
    // added either way.
    std::int32_t GetRaidScoreUp(std::int32_t raidId) const;

private:
    std::shared_ptr<Data::UnitData> m_unitData;
    std::shared_ptr<Data::RankData> m_rankData;
    std::shared_ptr<Data::SkillData> m_skillData;
    // Set for any non-empty text, even one that fails to parse, so a present value doesn't mean a
    // usable partner.
    std::optional<UnitCombineSkillInfo> m_unitCombineSkill;
};
BOOST_DESCRIBE_STRUCT(UnitRankData, (DataElementBase),
    (unit_rank_id, unit_id, rank, skill_id, skill_count, skill_rate, ability_rate, next_rank_exp, unit_combine_skill))

}

/*
 * Holds one ability row as the table delivers it, together with the typed values and links derived
 * from it. The public columns are filled first, then Setup parses the row's own text and LazySetup
 * connects it to other rows; until those have run, the accessors return empty defaults.
 */
#pragma once

#include "data/master/AbilityType.h"
#include "data/DataElementBase.h"
#include "data/master/SubAbilityData.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Brenmar::Data {

// One row of SpecialAbilityMst: the lasting gift of a unit or equipment card.
class SpecialAbilityData : public DataElementBase {
public:
    std::int32_t special_ability_id = 0;
    std::string name;
    std::int32_t ability_type = 0;
    std::int32_t effect_value = 0;
    // Comma-separated ids of other rows in this same table.
    std::string sub_ability_ids;
    std::string sub_ability_types;
    // Comma-separated raids for which this ability can raise the score; with no entry it matches
    // no raid.
    std::string raid_ids;
    // 0 when the ability calls no skill.
    std::int32_t call_skill_id = 0;

    void Setup() override;
    void LazySetup() override;

    std::int32_t AbilityId() const { return special_ability_id; }
    std::string const& Name() const { return name; }
    std::int32_t EffectValue() const { return effect_value; }
    std::string const& SubAbilityDatasStr() const { return sub_ability_ids; }
    Data::AbilityType AbilityType() const { return m_abilityType; }
    std::optional<std::vector<Data::AbilityType>> const& SubAbilityTypes() const { return m_subAbilityTypes; }
    // Null until LazySetup has run. The object belongs to this ability and must not be kept beyond
    // it.
    SubAbilityData const* SubAbilityInfo() const { return m_subAbilityInfo.get(); }
    std::shared_ptr<SkillData> const& CallSkillData() const { return m_callSkillData; }
    std::optional<std::vector<std::int32_t>> const& ScoreUpRaidIds() const { return m_scoreUpRaidIds; }
    bool IsPercentValeu() const { return m_isPercentValeu; }

    bool ExistsScoreUpRaidId(std::int32_t raidId) const;
    // Both are needed: a listed raid on an ability of another type adds no score.
    bool IsRaidScoreUp(std::int32_t raidId) const { return ExistsScoreUpRaidId(raidId) && m_abilityType == Data::AbilityType::RaidScoreUp; }
    static bool IsStatusAbility(Data::AbilityType type);
    std::string GetDescription(float rate, std::optional<std::string_view> colorCode, float compareRate) const;

private:
    Data::AbilityType m_abilityType {};
    std::optional<std::vector<Data::AbilityType>> m_subAbilityTypes;
    // Built with a plain pointer back to this ability, so it must not outlive it.
    std::unique_ptr<SubAbilityData> m_subAbilityInfo;
    std::shared_ptr<SkillData> m_callSkillData;
    std::optional<std::vector<std::int32_t>> m_scoreUpRaidIds;
    bool m_isPercentValeu = false;
};
// Lists the table columns by name; a new column must be added here as well to be part of the
// description.
BOOST_DESCRIBE_STRUCT(SpecialAbilityData, (DataElementBase),
    (special_ability_id, name, ability_type, effect_value, sub_ability_ids, sub_ability_types, raid_ids, call_skill_id))

}

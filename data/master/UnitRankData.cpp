/*
 * Links a unit's rank row to its unit, rank and skill rows and computes the ability values that
 * depend on the rank. LazySetup must run first: the ability is reached through the linked unit, so
 * the getters return null, none or 0 until that link is set. The optional combine skill is parsed
 * from its text in the same pass.
 */
#include "data/master/UnitRankData.h"

#include "data/DB.h"
#include "data/LinkCheck.h"
#include "data/MasterText.h"
#include "data/master/SpecialAbilityData.h"
#include "data/master/UnitData.h"

#include <algorithm>

namespace Brenmar::Data {

namespace {

std::string Owner(std::int32_t unitRankId)
{
    return "UnitRankMst unit_rank_id " + std::to_string(unitRankId);
}

}

UnitRankData::UnitCombineSkillInfo::UnitCombineSkillInfo(std::string_view text, float rowSkillRate, std::int32_t unitRankId)
{
    auto const owner = Owner(unitRankId);
    auto const pieces = MasterText::Split(MasterText::Trim(text), ':');
    // A text without exactly one ':' leaves both links null and the rate 0, so HaveCombineTarget
    // is false for every party.
    if (pieces.size() != 2)
        return;
    LinkCheck::Run(owner, [&] {
        auto const id = MasterText::ParseInt32(pieces[0]);
        TargetUnitData = LinkCheck::Require(DB::GetUnitData(id), "UnitMst", "unit_id", id, owner);
    });
    auto const skillPart = MasterText::Split(MasterText::Trim(pieces[1]), '*');
    // The skill is looked up in its own run, apart from the partner's.
    LinkCheck::Run(owner, [&] {
        auto const id = MasterText::ParseInt32(skillPart[0]);
        SkillData = LinkCheck::Require(DB::GetSkillData(id), "SkillMst", "skill_id", id, owner);
    });
    // The row's rate is stored first and stands unless exactly one '*' follows: with a row rate of
    // 1.5, "12:3401*1.8" ends at 1.8 and "12:3401" at 1.5.
    SkillRate = rowSkillRate;
    if (skillPart.size() == 2)
        LinkCheck::Run(owner, [&] { SkillRate = MasterText::ParseFloat(skillPart[1]); });
}

bool UnitRankData::UnitCombineSkillInfo::HaveCombineTarget(std::vector<std::int32_t> const& unitIds) const
{
    return TargetUnitData && std::find(unitIds.begin(), unitIds.end(), TargetUnitData->unit_id) != unitIds.end();
}

void UnitRankData::LazySetup()
{
    auto const owner = Owner(unit_rank_id);
    // All links are cleared before the lookups, so a repeated call can't keep a row from an
    // earlier load.
    m_unitData.reset();
    m_rankData.reset();
    m_skillData.reset();
    LinkCheck::Run(owner, [&] { m_unitData = LinkCheck::Require(DB::GetUnitData(unit_id), "UnitMst", "unit_id", unit_id, owner); });
    LinkCheck::Run(owner, [&] { m_rankData = LinkCheck::Require(DB::GetRankData(rank), "RankMst", "rank_id", rank, owner); });
    LinkCheck::Run(owner, [&] { m_skillData = LinkCheck::Require(DB::GetSkillData(skill_id), "SkillMst", "skill_id", skill_id, owner); });
    m_unitCombineSkill.reset();
    if (!unit_combine_skill.empty())
        m_unitCombineSkill.emplace(unit_combine_skill, skill_rate, unit_rank_id);
}

std::shared_ptr<SpecialAbilityData> UnitRankData::AbilityData() const
{
    return m_unitData ? m_unitData->AbilityData() : nullptr;
}

std::optional<Data::AbilityType> UnitRankData::AbilityType() const
{
    auto ability = AbilityData();
    if (!ability)
        return std::nullopt;
    return ability->AbilityType();
}

std::int32_t UnitRankData::GetAbilityEffectValue() const
{
    auto ability = AbilityData();
    if (!ability)
        return 0;
    // Rounds down after scaling: a rate of 1.5 and an effect value of 25 give 37.5, so 37.
    return MasterText::FloorToInt(ability_rate * static_cast<float>(ability->effect_value));
}

std::int32_t UnitRankData::GetRaidScoreUp(std::int32_t raidId) const
{
    auto ability = AbilityData();
    if (!ability)
        return 0;
    // Only the unit's own ability is scaled by ability_rate; the sub-abilities' bonus is added as
    // it comes. The sum is 64-bit, so two large int32 values can't overflow before the clamp.
    std::int64_t total = ability->IsRaidScoreUp(raidId) ? GetAbilityEffectValue() : 0;
    if (auto const* sub = ability->SubAbilityInfo())
        total += sub->GetAbilityRaidScoreUp(raidId);
    return MasterText::ClampToInt32(total);
}

}

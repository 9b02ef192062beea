/*
 * Tells what a player's unit card can do at its present rank by joining the record with its unit
 * master and rank row. Skill, rates and raid bonus come from the rank row and the ability from the
 * master; a missing link gives null, an empty text or 0 instead of a failure. The static look-ups
 * at the end supply the shared card base with the unit tables.
 */
#include "data/player/UnitInfo.h"

#include "data/DB.h"
#include "data/master/SkillData.h"
#include "data/master/SpecialAbilityData.h"
#include "data/master/UnitData.h"
#include "data/master/UnitRankData.h"
#include "data/player/CardEnhancement.h"
#include "data/player/PlayerAPI.h"
#include "data/player/UnitMixResponse.h"

namespace Brenmar::Data {

void UnitInfo::LazySetup() { LinkMaster(m_unitData); }

std::shared_ptr<Data::SkillData> UnitInfo::SkillData() const
{
    auto const row = GetUnitRankData();
    return row ? row->SkillData() : nullptr;
}

std::shared_ptr<SpecialAbilityData> UnitInfo::AbilityData() const
{
    return m_unitData ? m_unitData->AbilityData() : nullptr;
}

std::string UnitInfo::GetSkillDescription() const
{
    auto const row = GetUnitRankData();
    auto const skill = SkillData();
    return row && skill ? skill->GetDescription(row->skill_rate, std::nullopt, 0.0f) : std::string();
}

std::string UnitInfo::GetAbilityDescription() const
{
    auto const row = GetUnitRankData();
    auto const ability = AbilityData();
    // The ability hangs on the unit master and can exist without a rank row, but then there is no
    // rate to describe it with.
    return row && ability ? ability->GetDescription(row->ability_rate, std::nullopt, 0.0f) : std::string();
}

std::int32_t UnitInfo::GetRaidScoreUp(std::int32_t raidId) const
{
    auto const row = GetUnitRankData();
    return row ? row->GetRaidScoreUp(raidId) : 0;
}

UnitInfo& UnitInfo::CreateTemplate(std::shared_ptr<Data::UnitData> const& master)
{
    FillTemplate(master, m_unitData, master ? master->unit_id : 0);
    m_isTemplate = true;
    return *this;
}

void UnitInfo::OnEnhanceUnit(std::function<void(UnitMixResponse const&)> onCompleted, std::function<void()> onError)
{
    // The member pointer tells the shared handler where this answer keeps its card.
    PlayerAPI::RequestUnitMix(tuid, CardEnhancement::OnAnswer<UnitMixResponse>(*this, &UnitMixResponse::unt, std::move(onCompleted)),
        PlayerAPI::Failing<UnitMixResponse>(std::move(onError)));
}

std::shared_ptr<Data::UnitData> UnitInfo::FindMaster(std::int32_t id) { return DB::GetUnitData(id); }
Table<UnitRankData> const& UnitInfo::RankRows() { return DB::UnitRankDatas(); }
std::int32_t UnitInfo::RowCardId(UnitRankData const& row) { return row.unit_id; }

}

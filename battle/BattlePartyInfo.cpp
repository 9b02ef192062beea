/*
 * Chooses the skill a party member fights with, from its rank record and the unit ids of the
 * party.
 */
#include "battle/BattlePartyInfo.h"

#include "data/master/UnitRankData.h"

namespace Brenmar::Battle {

BattlePartyInfo BattlePartyInfo::Make(std::shared_ptr<Data::UnitRankData> rank, std::vector<std::int32_t> const& partyUnitIds)
{
    BattlePartyInfo info;
    info.UnitRankData = std::move(rank);
    // Without a rank the member keeps the defaults: no skill and a rate of 0.
    if (!info.UnitRankData)
        return info;
    auto const* combine = info.UnitRankData->UnitCombineSkill();
    // Only this branch sets SkillCombineTarget, so it stays null for the ordinary skill.
    if (combine && combine->HaveCombineTarget(partyUnitIds)) {
        info.SkillData = combine->SkillData;
        info.SkillRate = combine->SkillRate;
        info.SkillCombineTarget = combine->TargetUnitData;
    } else {
        info.SkillData = info.UnitRankData->SkillData();
        info.SkillRate = info.UnitRankData->SkillRate();
    }
    return info;
}

}

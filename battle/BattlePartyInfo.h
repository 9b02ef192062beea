#pragma once

#include "data/Forward.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Brenmar::Battle {

// One member of the battle's party: the card's rank record and the skill it
// uses in battle, which is the combined skill when its partner is in the
// party too.
struct BattlePartyInfo {
    std::shared_ptr<Data::UnitRankData> UnitRankData;
    std::shared_ptr<Data::SkillData> SkillData;
    float SkillRate = 0;
    std::shared_ptr<Data::UnitData> SkillCombineTarget;

    // `partyUnitIds`: the unit ids of the whole party.
    static BattlePartyInfo Make(std::shared_ptr<Data::UnitRankData> rank, std::vector<std::int32_t> const& partyUnitIds);
};

}

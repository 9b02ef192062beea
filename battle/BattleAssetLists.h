#pragma once

#include "battle/BattlePartyInfo.h"
#include "data/Forward.h"

#include <memory>
#include <string>
#include <vector>

namespace Brenmar::Battle {

// The asset ids a battle loads before it starts, for one chapter and party,
// each list in first-seen order without repeats.
struct BattleAssetLists {
    std::vector<std::string> unitIconAssetIds;
    std::vector<std::string> unitStandingAssetIds;
    std::vector<std::string> skillIconAssetIds;
    std::vector<std::string> skillVfxAssetIds;
    std::vector<std::string> enemyControllerAssetIds;
    std::vector<std::string> enemyBulletAssetIds;
    std::vector<std::string> enemySkillVfxAssetIds;

    // `enemies`: every enemy record of the chapter. Null entries are left out.
    static BattleAssetLists Build(std::vector<BattlePartyInfo> const& party, std::shared_ptr<Data::SkillData const> const& heroSkill,
        std::vector<std::shared_ptr<Data::EnemyData>> const& enemies);
    // The skills whose effects and icons a party member brings: its battle
    // skill, the skills its requirements name and its ability calls.
    static std::vector<std::shared_ptr<Data::SkillData const>> MemberSkills(BattlePartyInfo const& member);
};

}

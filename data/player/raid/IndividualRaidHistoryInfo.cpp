#include "data/player/raid/IndividualRaidHistoryInfo.h"

#include "data/master/EnemyData.h"
#include "data/player/raid/RaidBossMasters.h"

namespace Brenmar::Data {

std::shared_ptr<EnemyData> IndividualRaidHistoryInfo::RaidBossEnemyData() const
{
    return RaidBossMasters::BossEnemy(rdid, RaidCategory::Individual);
}

std::string IndividualRaidHistoryInfo::BossName() const { return RaidBossMasters::BossName(rdid, chid, RaidCategory::Individual); }

bool IndividualRaidHistoryInfo::Validation()
{
    if (!RaidHistoryInfo::Validation())
        return false;
    if (owner) {
        if (!owner->Validation())
            return false;
        if (owner->PlayerId() == 0)
            owner.reset();
    }
    return true;
}

}

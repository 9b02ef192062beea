/*
 * Answers boss lookups for the Individual category and extends the base row check with one for the
 * owner.
 */
#include "data/player/raid/IndividualRaidHistoryInfo.h"

#include "data/master/EnemyData.h"
#include "data/player/raid/RaidBossMasters.h"
#include "data/player/raid/RaidRows.h"

namespace Brenmar::Data {

std::shared_ptr<EnemyData> IndividualRaidHistoryInfo::RaidBossEnemyData() const
{
    return RaidBossMasters::BossEnemy(rdid, RaidCategory::Individual);
}

std::string IndividualRaidHistoryInfo::BossName() const { return RaidBossMasters::BossName(rdid, chid, RaidCategory::Individual); }

bool IndividualRaidHistoryInfo::Validation()
{
    // The base check goes first; when it fails, the owner is not looked at.
    return RaidHistoryInfo::Validation() && KeepValidOwner(owner);
}

}

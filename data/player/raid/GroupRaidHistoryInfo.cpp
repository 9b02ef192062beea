/*
 * Answers which enemy and name belong to a group history row by asking RaidBossMasters with the
 * category fixed to Group.
 */
#include "data/player/raid/GroupRaidHistoryInfo.h"

#include "data/master/EnemyData.h"
#include "data/player/raid/RaidBossMasters.h"

namespace Brenmar::Data {

std::shared_ptr<EnemyData> GroupRaidHistoryInfo::RaidBossEnemyData() const { return RaidBossMasters::BossEnemy(rdid, RaidCategory::Group); }

std::string GroupRaidHistoryInfo::BossName() const { return RaidBossMasters::BossName(rdid, chid, RaidCategory::Group); }

}

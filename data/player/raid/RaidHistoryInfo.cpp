/*
 * Validates a history row and links it to its masters, turning the raw status and end date into
 * typed values.
 */
#include "data/player/raid/RaidHistoryInfo.h"

#include "data/master/EnemyData.h"
#include "data/master/QuestChapterData.h"
#include "data/player/raid/RaidBossMasters.h"
#include "data/player/raid/RaidRows.h"


namespace Brenmar::Data {

std::shared_ptr<EnemyData> RaidHistoryInfo::RaidBossEnemyData() const { return RaidBossMasters::BossEnemy(rdid, RaidCategory::Group); }

bool RaidHistoryInfo::Validation()
{
    auto const status = ValidRaidBossStatus(rbid, chid, bst);
    if (!status)
        return false;
    bossStatus = *status;
    // Cleared first, so validating a row again cannot keep the date of an earlier pass when edt is
    // now empty.
    raidEndDateTime.reset();
    if (!edt.empty())
        raidEndDateTime = DateTime::Parse(edt);
    return true;
}

std::shared_ptr<Data::RaidData> RaidHistoryInfo::RaidData() const { return RaidBossMasters::Raid(rdid); }

std::shared_ptr<QuestChapterData> RaidHistoryInfo::RaidBossChapterData() const { return RaidBossMasters::Chapter(chid); }

}

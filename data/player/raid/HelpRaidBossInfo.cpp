/*
 * Checks a help-list row and starts its escape countdown, then answers lookups through
 * RaidBossMasters from the row's ids. Boss lookups use the Individual category.
 */
#include "data/player/raid/HelpRaidBossInfo.h"

#include "data/master/EnemyData.h"
#include "data/master/QuestChapterData.h"
#include "data/player/raid/RaidBossMasters.h"
#include "data/player/raid/RaidRows.h"

namespace Brenmar::Data {

bool HelpRaidBossInfo::Validation()
{
    auto const status = ValidRaidBossStatus(rbid, chid, bst);
    if (!status)
        return false;
    bossStatus = *status;
    // e_sec counts from this moment, so validate a row as soon as it arrives; a row refused above
    // never starts its countdown.
    raidBossEscape.StartFromNow(e_sec);
    return KeepValidOwner(owner);
}

std::shared_ptr<Data::RaidData> HelpRaidBossInfo::RaidData() const { return RaidBossMasters::Raid(rdid); }

std::shared_ptr<QuestChapterData> HelpRaidBossInfo::RaidBossChapterData() const { return RaidBossMasters::Chapter(chid); }

std::shared_ptr<EnemyData> HelpRaidBossInfo::RaidBossEnemyData() const { return RaidBossMasters::BossEnemy(rdid, RaidCategory::Individual); }

std::string HelpRaidBossInfo::BossName() const { return RaidBossMasters::BossName(rdid, chid, RaidCategory::Individual); }

}

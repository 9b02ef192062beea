#include "data/player/raid/HelpRaidBossInfo.h"

#include "data/master/EnemyData.h"
#include "data/master/QuestChapterData.h"
#include "data/player/raid/RaidBossMasters.h"
#include "data/player/raid/RaidWireEnum.h"

namespace Brenmar::Data {

bool HelpRaidBossInfo::Validation()
{
    if (rbid <= 0 || chid <= 0)
        return false;
    auto const status = DefinedRaidValue(bst, Data::RaidBossStatus::InCombat);
    if (!status)
        return false;
    bossStatus = *status;
    raidBossEscape.StartFromNow(e_sec);
    if (owner) {
        if (!owner->Validation())
            return false;
        if (owner->PlayerId() == 0)
            owner.reset();
    }
    return true;
}

std::shared_ptr<Data::RaidData> HelpRaidBossInfo::RaidData() const { return RaidBossMasters::Raid(rdid); }

std::shared_ptr<QuestChapterData> HelpRaidBossInfo::RaidBossChapterData() const { return RaidBossMasters::Chapter(chid); }

std::shared_ptr<EnemyData> HelpRaidBossInfo::RaidBossEnemyData() const { return RaidBossMasters::BossEnemy(rdid, RaidCategory::Individual); }

std::string HelpRaidBossInfo::BossName() const { return RaidBossMasters::BossName(rdid, chid, RaidCategory::Individual); }

}

/*
 * Decides whether the spawn part of an answer is acceptable and looks up the boss's chapter.
 */
#include "data/player/SpawnRaidBossInfo.h"

#include "data/DB.h"

namespace Brenmar::Data {

bool SpawnRaidBossInfo::Validation()
{
    if (rbid <= 0 || chid <= 0)
        return false;
    raidBossEscape.StartFromNow(e_sec);
    return true;
}

bool SpawnRaidBossInfo::ValidateSpawn(std::shared_ptr<SpawnRaidBossInfo>& raid)
{
    if (!raid)
        return true;
    if (raid->rbid <= 0) {
        // The caller's pointer becomes null, so rbid 0 ends up the same as no record.
        raid.reset();
        return true;
    }
    return raid->Validation();
}

std::shared_ptr<QuestChapterData> SpawnRaidBossInfo::RaidBossChapterData() const
{
    return DB::GetQuestChapterData(chid);
}

}

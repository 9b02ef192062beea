/*
 * Turns the seconds and phase number of a badge answer into device-clock deadlines and an enum at
 * set-up, and looks up the raid and chapter rows by id on each request.
 */
#include "data/player/BadgeInfo.h"

#include "data/master/QuestChapterData.h"
#include "data/master/RaidData.h"
#include "data/player/raid/RaidBossMasters.h"

namespace Brenmar::Data {

void BadgeInfo::Setup()
{
    // The range is tested before the cast, so 7 or -1 becomes None while 0 stays Undefined.
    bool const known = raid_phase >= static_cast<std::int32_t>(RaidPhaseTypes::Undefined)
        && raid_phase <= static_cast<std::int32_t>(RaidPhaseTypes::Result);
    raidPhaseType = known ? static_cast<RaidPhaseTypes>(raid_phase) : RaidPhaseTypes::None;
    groupRaidBossSpawn.StartFromNow(spw_sec);
    raidBossEscape.StartFromNow(e_sec);
    bonusLimit.StartFromNow(bns_sec);
}

std::shared_ptr<Data::RaidData> BadgeInfo::RaidData() const { return RaidBossMasters::Raid(rdid); }

std::shared_ptr<QuestChapterData> BadgeInfo::GroupRaidBossChapterData() const { return RaidBossMasters::Chapter(gchid); }

std::shared_ptr<QuestChapterData> BadgeInfo::IndividualRaidBossChapterData() const { return RaidBossMasters::Chapter(ichid); }

}

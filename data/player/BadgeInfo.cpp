#include "data/player/BadgeInfo.h"

#include "data/DB.h"
#include "data/master/QuestChapterData.h"
#include "data/master/RaidData.h"

#include <algorithm>

namespace Brenmar::Data {

void BadgeInfo::Setup()
{
    bool const known = raid_phase >= static_cast<std::int32_t>(RaidPhaseTypes::Undefined)
        && raid_phase <= static_cast<std::int32_t>(RaidPhaseTypes::Result);
    raidPhaseType = known ? static_cast<RaidPhaseTypes>(raid_phase) : RaidPhaseTypes::None;
    groupRaidBossSpawn.StartFromNow(spw_sec);
    raidBossEscape.StartFromNow(e_sec);
    bonusLimit.StartFromNow(bns_sec);
}

std::shared_ptr<Data::RaidData> BadgeInfo::RaidData() const
{
    if (rdid <= 0)
        return nullptr;
    auto const& raids = DB::RaidDatas();
    auto const found = std::ranges::find_if(raids, [this](auto const& raid) { return raid && raid->RaidId() == rdid; });
    return found == raids.end() ? nullptr : *found;
}

std::shared_ptr<QuestChapterData> BadgeInfo::GroupRaidBossChapterData() const { return DB::GetQuestChapterData(gchid); }

std::shared_ptr<QuestChapterData> BadgeInfo::IndividualRaidBossChapterData() const { return DB::GetQuestChapterData(ichid); }

}

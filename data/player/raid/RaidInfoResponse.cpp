#include "data/player/raid/RaidInfoResponse.h"

#include "data/master/QuestChapterData.h"
#include "data/player/raid/RaidBossMasters.h"
#include "data/player/raid/RaidWireEnum.h"

namespace Brenmar::Data {

bool RaidInfoResponse::Validation()
{
    if (!APIResponse::Validation())
        return false;
    if (IsResultError())
        return true;
    auto const type = DefinedRaidValue(phase, RaidPhaseTypes::Result);
    if (!type)
        return false;
    raidPhaseType = *type;
    groupRaidBossSpawn.StartFromNow(spw_sec);
    raidBossEscape.StartFromNow(e_sec);
    return true;
}

std::shared_ptr<Data::RaidData> RaidInfoResponse::RaidData() const { return RaidBossMasters::Raid(rdid); }

std::shared_ptr<QuestChapterData> RaidInfoResponse::GroupRaidBossChapterData() const { return RaidBossMasters::Chapter(gchid); }

std::shared_ptr<QuestChapterData> RaidInfoResponse::IndividualRaidBossChapterData() const { return RaidBossMasters::Chapter(ichid); }

}

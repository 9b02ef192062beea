/*
 * Completes the validation of the raid state answer and resolves its ids to master rows.
 */
#include "data/player/raid/RaidInfoResponse.h"

#include "data/master/QuestChapterData.h"
#include "data/player/raid/RaidBossMasters.h"
#include "data/player/raid/RaidRows.h"

namespace Brenmar::Data {

bool RaidInfoResponse::RaidValidation()
{
    // Started before the rows are checked, in the call that validates the answer, so both
    // deadlines count from that moment; 0 seconds gives a deadline that is already reached.
    groupRaidBossSpawn.StartFromNow(spw_sec);
    raidBossEscape.StartFromNow(e_sec);
    return AllRowsValid(rwls) && AllRowsValid(girwls) && AllRowsValid(grwls);
}

std::shared_ptr<Data::RaidData> RaidInfoResponse::RaidData() const { return RaidBossMasters::Raid(rdid); }

std::shared_ptr<QuestChapterData> RaidInfoResponse::GroupRaidBossChapterData() const { return RaidBossMasters::Chapter(gchid); }

std::shared_ptr<QuestChapterData> RaidInfoResponse::IndividualRaidBossChapterData() const { return RaidBossMasters::Chapter(ichid); }

}

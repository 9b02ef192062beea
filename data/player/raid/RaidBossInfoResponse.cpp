/*
 * Checks a boss answer and turns its raw numbers into the category, status and countdowns that the
 * getters use. The master lookups pass on the checked category, so they depend on Validation
 * having succeeded.
 */
#include "data/player/raid/RaidBossInfoResponse.h"

#include "data/master/EnemyData.h"
#include "data/master/QuestChapterData.h"
#include "data/player/raid/RaidBossMasters.h"
#include "data/player/raid/RaidRows.h"
#include "data/player/raid/RaidWireEnum.h"

namespace Brenmar::Data {

bool RaidBossInfoResponse::Validation()
{
    if (!APIResponse::Validation())
        return false;
    // An error result is valid as an answer but its boss fields are not checked; category and
    // status stay unset.
    if (IsResultError())
        return true;
    auto const definedStatus = ValidRaidBossStatus(rbid, chid, bst);
    auto const definedCategory = DefinedRaidValue(cg, RaidCategory::Individual);
    // Both values are tested before either is stored, so a refusal here leaves the earlier ones
    // alone.
    if (!definedCategory || !definedStatus)
        return false;
    category = *definedCategory;
    bossStatus = *definedStatus;
    groupRaidBossSpawn.StartFromNow(spw_sec);
    raidBossEscape.StartFromNow(e_sec);
    if (!AllRowsValid(rnkls))
        return false;
    // A missing player is fine, but one that is present and invalid refuses the whole answer.
    for (auto const* player : { &owner, &mvp, &last })
        if (*player && !(*player)->Validation())
            return false;
    return true;
}

std::shared_ptr<Data::RaidData> RaidBossInfoResponse::RaidData() const { return RaidBossMasters::Raid(rdid); }

std::shared_ptr<QuestChapterData> RaidBossInfoResponse::RaidBossChapterData() const { return RaidBossMasters::Chapter(chid); }

std::shared_ptr<EnemyData> RaidBossInfoResponse::RaidBossEnemyData() const { return RaidBossMasters::BossEnemy(rdid, category); }

std::string RaidBossInfoResponse::BossName() const { return RaidBossMasters::BossName(rdid, chid, category); }

Data::RaidData::Vector2 RaidBossInfoResponse::RaidBossRawImagePosition() const { return RaidBossMasters::RawImagePosition(rdid, category); }

}

/*
 * Turns the raid and chapter ids of a boss record into master rows, and derives the boss's enemy,
 * name and picture position from them. The derived values start from the raid row found by id, and
 * the category then picks its group or individual side. Nothing is kept between calls, so a caller
 * always gets what the DB tables hold at that moment.
 */
#include "data/player/raid/RaidBossMasters.h"

#include "data/DB.h"
#include "data/master/EnemyData.h"
#include "data/master/QuestChapterData.h"

#include <algorithm>

namespace Brenmar::Data {

std::shared_ptr<RaidData> RaidBossMasters::Raid(std::int32_t rdid)
{
    if (rdid <= 0)
        return nullptr;
    auto const& raids = DB::RaidDatas();
    auto const found = std::ranges::find_if(raids, [rdid](auto const& raid) { return raid && raid->RaidId() == rdid; });
    return found == raids.end() ? nullptr : *found;
}

std::shared_ptr<QuestChapterData> RaidBossMasters::Chapter(std::int32_t chid) { return DB::GetQuestChapterData(chid); }

std::shared_ptr<EnemyData> RaidBossMasters::BossEnemy(std::int32_t rdid, RaidCategory category)
{
    auto const raid = Raid(rdid);
    if (!raid)
        return nullptr;
    // Only Group is tested for, so Undefined takes the individual side too.
    return category == RaidCategory::Group ? raid->GroupBossEnemyData() : raid->IndividualEnemyData();
}

std::string RaidBossMasters::BossName(std::int32_t rdid, std::int32_t chid, RaidCategory category)
{
    auto const raid = Raid(rdid);
    auto const chapter = Chapter(chid);
    if (category == RaidCategory::Group)
        return (raid ? raid->GroupRaidBossName() : std::string()) + " Lv." + (chapter ? std::to_string(chapter->BossLevel()) : std::string());
    // Name 魔狼 and rank S give "魔狼 S"; the space stays even when a part is empty.
    return (raid ? raid->IndividualRaidBossName() : std::string()) + " " + (chapter ? chapter->BossRank() : std::string());
}

RaidData::Vector2 RaidBossMasters::RawImagePosition(std::int32_t rdid, RaidCategory category)
{
    auto const raid = Raid(rdid);
    if (!raid)
        return {};
    return category == RaidCategory::Group ? raid->GroupBossRawImagePosition() : raid->IndiidualBossRawImagePosition();
}

}

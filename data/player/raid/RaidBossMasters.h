#pragma once

#include "data/master/RaidData.h"
#include "data/player/raid/RaidCategory.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Brenmar::Data {

class EnemyData;
class QuestChapterData;

// The master rows a raid boss record names by id, looked up on each access,
// and the boss's name and picture position that follow from them.
class RaidBossMasters {
public:
    // The raid with that id; none for an id of 0 or less or without a raid table.
    static std::shared_ptr<RaidData> Raid(std::int32_t rdid);
    static std::shared_ptr<QuestChapterData> Chapter(std::int32_t chid);

    // The group boss's enemy for a group boss, the individual one otherwise.
    static std::shared_ptr<EnemyData> BossEnemy(std::int32_t rdid, RaidCategory category);
    // "{0} Lv.{1}" (group boss name, chapter's boss level) for a group boss;
    // otherwise the individual boss name, " ", the chapter's boss rank. A
    // missing raid or chapter leaves its part empty.
    static std::string BossName(std::int32_t rdid, std::int32_t chid, RaidCategory category);
    // The raid's picture position for that boss; the zero vector without raid.
    static RaidData::Vector2 RawImagePosition(std::int32_t rdid, RaidCategory category);
};

}

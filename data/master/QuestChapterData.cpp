/*
 * Links a chapter to its skills, missions and group, and collects its sections, enemies and drop
 * boxes from the master tables. Setup needs only the row itself, while LazySetup needs the other
 * tables loaded. The enemy getters build on one another: sections lead to waves, waves to enemy
 * ranks, ranks to enemies, and GetEnemyGroupDatas drops the repeats. These lists are gathered anew
 * on each call and not stored.
 */
#include "data/master/QuestChapterData.h"

#include "data/DB.h"
#include "data/master/EnemyData.h"
#include "data/master/EnemyRankData.h"
#include "data/LinkCheck.h"
#include "data/master/MissionData.h"
#include "data/master/TreasureBoxData.h"
#include "data/master/TreasureBoxDropData.h"
#include "data/MasterText.h"
#include "foundation/StringExtensions.h"
#include "data/master/QuestChapterGroupData.h"
#include "data/master/QuestSectionData.h"
#include "data/master/QuestWaveData.h"
#include "data/master/SkillData.h"

#include <algorithm>

namespace Brenmar::Data {

void QuestChapterData::Setup()
{
    m_questType = static_cast<Data::QuestType>(chapter_type);
    auto const owner = "ChapterMst chapter_id " + std::to_string(chapter_id);
    // Cleared first, so that a text that fails to parse cannot leave the date of an earlier Setup
    // behind.
    m_startDateTime.reset();
    m_endDateTime.reset();
    // The two dates run in separate checks, so a bad start text does not stop the end from being
    // read.
    LinkCheck::Run(owner, [&] { m_startDateTime = StringExtensions::ToDateTime(start_datetime); });
    LinkCheck::Run(owner, [&] { m_endDateTime = StringExtensions::ToDateTime(end_datetime); });
}

void QuestChapterData::LazySetup()
{
    auto const owner = "ChapterMst chapter_id " + std::to_string(chapter_id);
    // Empty `ability_ids` leaves this unset, which readers can tell from a list with no entries.
    m_chapterSkillDatas.reset();
    if (!ability_ids.empty())
        m_chapterSkillDatas = LinkCheck::LinkEach<std::shared_ptr<SkillData>>(ability_ids, owner, "SkillMst", "skill_id", DB::GetSkillData);
    m_needMissionDatas.reset();
    if (!conditions.empty()) {
        // A mission id without a row is no error; a piece that is no number is.
        LinkCheck::Run(owner, [&] {
            // Filled locally and moved over at the end: with "11,x" the bad piece stops the work
            // before the member is set, so no partial list is seen.
            std::vector<std::shared_ptr<MissionData>> missions;
            for (auto piece : MasterText::Split(conditions, ',')) {
                // Parsed in 64 bits, so an oversized id such as 4294967307 matches no row instead
                // of wrapping round to 11.
                auto const id = MasterText::ParseInt64(piece);
                std::shared_ptr<MissionData> found;
                for (auto const& mission : DB::MissionDatas()) {
                    if (mission->mid == id) {
                        found = mission;
                        break;
                    }
                }
                // Added even when null, so entries keep the positions of the ids in the text.
                missions.push_back(std::move(found));
            }
            m_needMissionDatas = std::move(missions);
        });
    }
    // A group id without a group row is no error: the chapter simply has no group.
    m_chapterGroupData = DB::GetQuestChapterGroupData(chapter_group);
}

bool QuestChapterData::IsInTimeLimit() const
{
    // A chapter without dates is open at any time, and the clock is not asked.
    if (!m_startDateTime && !m_endDateTime)
        return true;
    // Read once, so both bounds are compared with the same moment.
    auto const now = DB::GetTimeNow();
    bool const started = !m_startDateTime || *m_startDateTime <= now;
    bool const notEnded = !m_endDateTime || *m_endDateTime >= now;
    return started && notEnded;
}

std::vector<std::shared_ptr<QuestSectionData>> QuestChapterData::GetQuestSectionDatas() const
{
    std::vector<std::shared_ptr<QuestSectionData>> sections;
    for (auto const& section : DB::QuestSectionDatas()) {
        if (section->chapter_id == chapter_id)
            sections.push_back(section);
    }
    return sections;
}

// Ranks come in section order, then wave order, and repeats stay.
std::vector<std::shared_ptr<EnemyRankData>> QuestChapterData::GetEnemyRankDatas() const
{
    std::vector<std::shared_ptr<EnemyRankData>> ranks;
    for (auto const& section : GetQuestSectionDatas()) {
        for (auto const& wave : section->GetQuestWaveDatas()) {
            for (auto const& rank : wave->GetEnemyRankDatas())
                ranks.push_back(rank);
        }
    }
    return ranks;
}

std::vector<std::shared_ptr<EnemyData>> QuestChapterData::GetEnemyDatas() const
{
    std::vector<std::shared_ptr<EnemyData>> enemies;
    // An entry is null where the rank has no linked enemy, so callers must check before use.
    for (auto const& rank : GetEnemyRankDatas())
        enemies.push_back(rank->EnemyData());
    return enemies;
}

std::vector<std::shared_ptr<TreasureBoxData>> QuestChapterData::GetDropTreasureBoxDatas() const
{
    std::vector<std::shared_ptr<TreasureBoxData>> boxes;
    for (auto const& drop : DB::TreasureBoxDropDatas()) {
        if (drop->chapter_id == chapter_id)
            boxes.push_back(DB::GetTreasureBoxData(drop->treasure_box_id));
    }
    return boxes;
}

// Keeps the first enemy of each id in order of appearance: ids 4001, 4002, 4001 give 4001 and
// 4002.
std::vector<std::shared_ptr<EnemyData>> QuestChapterData::GetEnemyGroupDatas() const
{
    std::vector<std::shared_ptr<EnemyData>> unique;
    std::vector<std::int32_t> seen;
    for (auto const& enemy : GetEnemyDatas()) {
        // A rank whose enemy link failed has no enemy id to group by.
        if (!enemy)
            continue;
        if (std::find(seen.begin(), seen.end(), enemy->enemy_id) != seen.end())
            continue;
        seen.push_back(enemy->enemy_id);
        unique.push_back(enemy);
    }
    return unique;
}

}

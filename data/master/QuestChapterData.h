#pragma once

#include "data/DataElementBase.h"
#include "foundation/DateTime.h"
#include "data/Forward.h"
#include "data/master/QuestType.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Brenmar::Data {

// One row of ChapterMst: a quest that the player starts, with its sections,
// waves, boss, opening period and chapter skills.
class QuestChapterData : public DataElementBase {
public:
    std::int32_t chapter_id = 0;
    std::int32_t chapter_group = 0;
    std::int32_t chapter_type = 0;
    std::string name;
    std::int32_t sort = 0;
    std::string start_datetime;
    std::string end_datetime;
    std::int32_t next_chapter_id = 0;
    std::int32_t cost = 0;
    std::string asset_id;
    std::string bg_asset_id;
    std::string ability_ids;
    std::string conditions;
    std::int32_t is_boss = 0;
    std::optional<std::string> bgm_id;
    std::string news_url;
    std::int32_t lmt_sec = 0;
    std::int32_t bslv = 0;
    std::string bsrk;
    std::int32_t is_rank = 0;
    std::int32_t skip = 0;

    // A date text that does not parse records a load error and leaves that bound open.
    void Setup() override;
    void LazySetup() override;

    std::int32_t ChapterId() const { return chapter_id; }
    std::int32_t ChapterGroup() const { return chapter_group; }
    std::shared_ptr<QuestChapterGroupData> const& ChapterGroupData() const { return m_chapterGroupData; }
    std::string const& Name() const { return name; }
    bool IsBoss() const { return is_boss == 1; }
    std::optional<std::string> const& BgmId() const { return bgm_id; }
    std::string const& NewsUrl() const { return news_url; }
    std::int32_t LimitSecond() const { return lmt_sec; }
    std::int32_t BossLevel() const { return bslv; }
    std::string const& BossRank() const { return bsrk; }
    Data::QuestType QuestType() const { return m_questType; }
    std::optional<DateTime> const& StartDateTime() const { return m_startDateTime; }
    std::optional<DateTime> const& EndDateTime() const { return m_endDateTime; }
    std::optional<std::vector<std::shared_ptr<SkillData>>> const& ChapterSkillDatas() const { return m_chapterSkillDatas; }
    // The missions of `conditions`; a mission id without a row is a null entry.
    std::optional<std::vector<std::shared_ptr<MissionData>>> const& NeedMissionDatas() const { return m_needMissionDatas; }
    bool IsClearRanking() const { return is_rank == 1; }
    bool AvailableQuestSkip() const { return skip == 1; }

    // Open now (by DB::GetTimeNow), both bounds inclusive.
    bool IsInTimeLimit() const;
    std::vector<std::shared_ptr<QuestSectionData>> GetQuestSectionDatas() const;
    std::vector<std::shared_ptr<EnemyRankData>> GetEnemyRankDatas() const;
    std::vector<std::shared_ptr<EnemyData>> GetEnemyDatas() const;
    std::vector<std::shared_ptr<EnemyData>> GetEnemyGroupDatas() const;
    // The box of each drop row of this chapter, in table order; null for a box id without a box.
    std::vector<std::shared_ptr<TreasureBoxData>> GetDropTreasureBoxDatas() const;

private:
    std::shared_ptr<QuestChapterGroupData> m_chapterGroupData;
    Data::QuestType m_questType {};
    std::optional<DateTime> m_startDateTime;
    std::optional<DateTime> m_endDateTime;
    std::optional<std::vector<std::shared_ptr<SkillData>>> m_chapterSkillDatas;
    std::optional<std::vector<std::shared_ptr<MissionData>>> m_needMissionDatas;
};
BOOST_DESCRIBE_STRUCT(QuestChapterData, (DataElementBase),
    (chapter_id, chapter_group, chapter_type, name, sort, start_datetime, end_datetime, next_chapter_id, cost,
        asset_id, bg_asset_id, ability_ids, conditions, is_boss, bgm_id, news_url, lmt_sec, bslv, bsrk, is_rank, skip))

}

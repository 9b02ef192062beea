#include "data/DB.h"

#include "data/DataElementUtil.h"
#include "data/EnemyData.h"
#include "data/EnemyRankData.h"
#include "data/EquipData.h"
#include "data/EquipRankData.h"
#include "data/QuestChapterData.h"
#include "data/QuestChapterGroupData.h"
#include "data/QuestSectionData.h"
#include "data/QuestWaveData.h"
#include "data/SkillData.h"
#include "data/SkillRankData.h"
#include "data/SpecialAbilityData.h"
#include "data/UnitData.h"
#include "data/UnitRankData.h"
#include "foundation/DataLoadCheck.h"

#include <string>

namespace Brenmar::Data {

namespace {

using JsonText = std::function<std::optional<std::string_view>(std::string_view apiName)>;

// One table: its rows are read and set up, and registered for the link pass.
// A table that does not read stays empty and marks the load failed.
template<typename Row>
void ParseTable(JsonText const& jsonText, std::string_view apiName, Table<Row>& table)
{
    table.clear();
    DataLoadCheck::CheckDataLoad([&] {
        if (auto rows = DataElementUtil::GetDataElements<Row>(jsonText(apiName)))
            table = std::move(*rows);
    }, std::string("DB: master table ") + std::string(apiName));
}

}

void DB::ParseMasters(JsonText const& jsonText)
{
    auto& t = Instance().tables;
    // The loader's request order, which is also the registration order of the link pass.
    ParseTable(jsonText, "ChapterMst", t.QuestChapterDatas);
    ParseTable(jsonText, "SectionMst", t.QuestSectionDatas);
    ParseTable(jsonText, "WaveMst", t.QuestWaveDatas);
    ParseTable(jsonText, "EnemyMst", t.EnemyDatas);
    ParseTable(jsonText, "EnemyRankMst", t.EnemyRankDatas);
    ParseTable(jsonText, "UnitMst", t.UnitDatas);
    ParseTable(jsonText, "UnitRankMst", t.UnitRankDatas);
    ParseTable(jsonText, "SkillMst", t.SkillDatas);
    ParseTable(jsonText, "SkillRankMst", t.SkillRankDatas);
    ParseTable(jsonText, "SpecialAbilityMst", t.SpecialAbilityDatas);
    // WardaneRankMst, EnhanceMst, RankMst: the progression tables add their lines here.
    ParseTable(jsonText, "EquipmentMst", t.EquipDatas);
    ParseTable(jsonText, "EquipmentRankMst", t.EquipRankDatas);
    // ItemMst, TreasureBoxMst, TreasureDropMst, ProductMst, SalesMst, MissionMst,
    // FavoriteIconMst, RewardMst: the item, shop, mission and icon tables add their lines here.
    // PlayerRankMst: the progression tables. RaidMst: the raid tables.
    ParseTable(jsonText, "ChapterGroupMst", t.QuestChapterGroupDatas);
    // CostumeMst, VoiceMst: the costume and voice tables add their lines here,
    // then the three mission lists (types Normal 5, Weekly 2, Event 6).
}

}

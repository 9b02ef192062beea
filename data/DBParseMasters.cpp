#include "data/DB.h"

#include "data/CostumeData.h"
#include "data/DataElementUtil.h"
#include "data/EnemyData.h"
#include "data/EnemyRankData.h"
#include "data/EquipData.h"
#include "data/EquipRankData.h"
#include "data/FavoriteIconData.h"
#include "data/ItemData.h"
#include "data/MissionData.h"
#include "data/ProductData.h"
#include "data/QuestChapterData.h"
#include "data/QuestChapterGroupData.h"
#include "data/QuestSectionData.h"
#include "data/QuestWaveData.h"
#include "data/RaidData.h"
#include "data/RewardData.h"
#include "data/SalesData.h"
#include "data/SkillData.h"
#include "data/SkillRankData.h"
#include "data/SpecialAbilityData.h"
#include "data/TreasureBoxData.h"
#include "data/TreasureBoxDropData.h"
#include "data/UnitData.h"
#include "data/UnitRankData.h"
#include "data/VoiceSituationData.h"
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
    auto* store = Store("ParseMasters");
    if (!store)
        return;
    auto& t = store->tables;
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
    ParseTable(jsonText, "ItemMst", t.ItemDatas);
    ParseTable(jsonText, "TreasureBoxMst", t.TreasureBoxDatas);
    ParseTable(jsonText, "TreasureDropMst", t.TreasureBoxDropDatas);
    ParseTable(jsonText, "ProductMst", t.ProductDatas);
    ParseTable(jsonText, "SalesMst", t.SalesDatas);
    ParseTable(jsonText, "MissionMst", t.MissionDatas);
    ParseTable(jsonText, "IconMst", t.FavoriteIconDatas);
    ParseTable(jsonText, "RewardMst", t.RewardDatas);
    // PlayerRankMst: the progression tables.
    ParseTable(jsonText, "RaidMst", t.RaidDatas);
    ParseTable(jsonText, "ChapterGroupMst", t.QuestChapterGroupDatas);
    ParseTable(jsonText, "CostumeMst", t.CostumeDatas);
    ParseTable(jsonText, "VoiceMst", t.VoiceDatas);
    t.MissionNormalDatas = GetMissionDatas(static_cast<std::int32_t>(MissionType::Normal));
    t.MissionWeeklyDatas = GetMissionDatas(static_cast<std::int32_t>(MissionType::Weekly));
    t.MissionEventDatas = GetMissionDatas(static_cast<std::int32_t>(MissionType::Event));
}

}

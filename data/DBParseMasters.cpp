/*
 * Fills the store's master tables from JSON texts that the caller hands over by API name. Each
 * table is read under its own data check, so one bad text costs only its own table and the rest
 * still load. Once the tables are filled, the look-up indexes are dropped and three mission lists
 * are taken by type. Rows come out set up and registered but not yet linked, because ids become
 * links only in the later link pass, when the tables they point to are present.
 */
#include "data/DB.h"

#include "data/master/CostumeData.h"
#include "data/DataElementUtil.h"
#include "data/master/EnemyData.h"
#include "data/master/EnemyRankData.h"
#include "data/master/EquipData.h"
#include "data/master/EnhanceData.h"
#include "data/master/EquipRankData.h"
#include "data/master/FavoriteIconData.h"
#include "data/master/ItemData.h"
#include "data/master/PlayerLevelData.h"
#include "data/master/RankData.h"
#include "data/master/MissionData.h"
#include "data/master/ProductData.h"
#include "data/master/QuestChapterData.h"
#include "data/master/QuestChapterGroupData.h"
#include "data/master/QuestSectionData.h"
#include "data/master/QuestWaveData.h"
#include "data/master/RaidData.h"
#include "data/master/RewardData.h"
#include "data/master/SalesData.h"
#include "data/master/SkillData.h"
#include "data/master/SkillRankData.h"
#include "data/master/SpecialAbilityData.h"
#include "data/master/TreasureBoxData.h"
#include "data/master/TreasureBoxDropData.h"
#include "data/master/UnitData.h"
#include "data/master/UnitRankData.h"
#include "data/master/VoiceSituationData.h"
#include "data/master/WardaneRankData.h"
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
    // Cleared outside the check, so a read that throws leaves an empty table and not the rows of
    // an earlier load.
    table.clear();
    DataLoadCheck::CheckDataLoad([&] {
        // The rows are moved in only after the whole list has been read, so the table never holds
        // part of a list. A text that is nullopt skips the assignment.
        if (auto rows = DataElementUtil::GetDataElements<Row>(jsonText(apiName)))
            table = std::move(*rows);
    }, std::string("DB: master table ") + std::string(apiName));
}

}

void DB::ParseMasters(JsonText const& jsonText)
{
    // Without a store the function ends here: nothing is parsed and jsonText is never called.
    auto* store = Store("ParseMasters");
    if (!store)
        return;
    auto& t = store->tables;
    // The loader's request order, which is also the registration order of the link pass.
    ParseTable(jsonText, "ChapterMst", t.QuestChapterDatas);
    // The text name is what jsonText is asked for and what the check reports. It need not match
    // the table: IconMst fills FavoriteIconDatas and PlayerRankMst fills PlayerLevelDatas.
    ParseTable(jsonText, "SectionMst", t.QuestSectionDatas);
    ParseTable(jsonText, "WaveMst", t.QuestWaveDatas);
    ParseTable(jsonText, "EnemyMst", t.EnemyDatas);
    ParseTable(jsonText, "EnemyRankMst", t.EnemyRankDatas);
    ParseTable(jsonText, "UnitMst", t.UnitDatas);
    ParseTable(jsonText, "UnitRankMst", t.UnitRankDatas);
    ParseTable(jsonText, "SkillMst", t.SkillDatas);
    ParseTable(jsonText, "SkillRankMst", t.SkillRankDatas);
    ParseTable(jsonText, "SpecialAbilityMst", t.SpecialAbilityDatas);
    ParseTable(jsonText, "WardaneRankMst", t.WardaneRankDatas);
    ParseTable(jsonText, "EnhanceMst", t.EnhancedDatas);
    ParseTable(jsonText, "RankMst", t.RankDatas);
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
    ParseTable(jsonText, "PlayerRankMst", t.PlayerLevelDatas);
    ParseTable(jsonText, "RaidMst", t.RaidDatas);
    ParseTable(jsonText, "ChapterGroupMst", t.QuestChapterGroupDatas);
    ParseTable(jsonText, "CostumeMst", t.CostumeDatas);
    ParseTable(jsonText, "VoiceMst", t.VoiceDatas);
    // The tables were filled again: no index may point into the old rows.
    t.indexes.Clear();
    // These three come last because they have to be taken from the newly read missions. Taken
    // earlier, they would keep sharing rows of the previous load.
    t.MissionNormalDatas = GetMissionDatas(static_cast<std::int32_t>(MissionType::Normal));
    t.MissionWeeklyDatas = GetMissionDatas(static_cast<std::int32_t>(MissionType::Weekly));
    t.MissionEventDatas = GetMissionDatas(static_cast<std::int32_t>(MissionType::Event));
}

}

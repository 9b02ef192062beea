#pragma once

#include "data/Forward.h"
#include "data/TableIndex.h"

#include <memory>
#include <vector>

namespace Brenmar::Data {

template<typename T>
using Table = std::vector<std::shared_ptr<T>>;

// The 28 master tables of one login, in the loader's request order. Rows are
// shared: a screen that holds a row keeps it valid after logout or a refresh.
class MasterTables {
public:
    Table<QuestChapterData> QuestChapterDatas;        // ChapterMst
    Table<QuestSectionData> QuestSectionDatas;        // SectionMst
    Table<QuestWaveData> QuestWaveDatas;              // WaveMst
    Table<EnemyData> EnemyDatas;                      // EnemyMst
    Table<EnemyRankData> EnemyRankDatas;              // EnemyRankMst
    Table<UnitData> UnitDatas;                        // UnitMst
    Table<UnitRankData> UnitRankDatas;                // UnitRankMst
    Table<SkillData> SkillDatas;                      // SkillMst
    Table<SkillRankData> SkillRankDatas;              // SkillRankMst
    Table<SpecialAbilityData> SpecialAbilityDatas;    // SpecialAbilityMst
    Table<WardaneRankData> WardaneRankDatas;          // WardaneRankMst (progression tables)
    Table<EnhanceData> EnhancedDatas;                 // EnhanceMst (progression tables)
    Table<RankData> RankDatas;                        // RankMst (progression tables)
    Table<EquipData> EquipDatas;                      // EquipmentMst
    Table<EquipRankData> EquipRankDatas;              // EquipmentRankMst
    Table<ItemData> ItemDatas;                        // ItemMst (items and rewards)
    Table<TreasureBoxData> TreasureBoxDatas;          // TreasureBoxMst (items and rewards)
    Table<TreasureBoxDropData> TreasureBoxDropDatas;  // TreasureDropMst (items and rewards)
    Table<ProductData> ProductDatas;                  // ProductMst (shop)
    Table<SalesData> SalesDatas;                      // SalesMst (shop)
    Table<MissionData> MissionDatas;                  // MissionMst (missions)
    Table<FavoriteIconData> FavoriteIconDatas;        // FavoriteIconMst (icons)
    Table<RewardData> RewardDatas;                    // RewardMst (items and rewards)
    Table<PlayerLevelData> PlayerLevelDatas;          // PlayerRankMst (progression tables)
    Table<RaidData> RaidDatas;                        // RaidMst (raid)
    Table<QuestChapterGroupData> QuestChapterGroupDatas; // ChapterGroupMst
    Table<CostumeData> CostumeDatas;                  // CostumeMst (costumes)
    Table<VoiceSituationData> VoiceDatas;             // VoiceMst (voice)

    // The mission table's rows of type Normal (5), Weekly (2) and Event (6).
    Table<MissionData> MissionNormalDatas;
    Table<MissionData> MissionWeeklyDatas;
    Table<MissionData> MissionEventDatas;

    // The id look-ups' indexes over the tables above; a copy or a reset set
    // of tables starts without any.
    TableIndexes indexes;
};

}

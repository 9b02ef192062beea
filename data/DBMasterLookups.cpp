// The store's look-ups and queries over the item, reward, box, icon, mission
// and costume tables. The id look-ups go through the tables' indexes: the
// first row with the id, none when absent.

#include "data/master/CostumeData.h"
#include "data/DB.h"
#include "data/master/FavoriteIconData.h"
#include "data/master/ItemConstId.h"
#include "data/master/ItemData.h"
#include "data/master/MissionData.h"
#include "data/master/EnhanceData.h"
#include "data/master/PlayerLevelData.h"
#include "data/master/ProductData.h"
#include "data/master/RankData.h"
#include "data/master/RewardData.h"
#include "data/master/SalesData.h"
#include "data/master/TreasureBoxData.h"
#include "data/master/TreasureBoxDropData.h"
#include "platform/core/Log.h"

namespace Brenmar::Data {

namespace {

// Builds a new table of the rows that pass the test, in table order. The rows are the same shared
// objects as in the source table, so a change to one shows in both. Null rows are skipped before
// the test sees them, and no match gives an empty table.
template<typename T, typename Keep>
Table<T> Where(Table<T> const& table, Keep keep)
{
    Table<T> rows;
    for (auto const& row : table) {
        if (row && keep(*row))
            rows.push_back(row);
    }
    return rows;
}

}

// Returns the last row in table order that meets the condition, or null when none does. It never
// stops early, so with rows sorted by rising threshold the result is the highest one reached.
template<typename T, typename Key>
std::shared_ptr<T> Last(Table<T> const& table, Key key)
{
    std::shared_ptr<T> found;
    for (auto const& row : table) {
        if (row && key(*row))
            found = row;
    }
    return found;
}

std::shared_ptr<RankData> DB::GetRankData(std::int32_t rankId)
{
    return Tables().indexes.First<&RankData::rank_id>(RankDatas(), rankId);
}

std::shared_ptr<EnhanceData> DB::GetEnhanceData(EnhanceType type)
{
    // The column is compared as a 32-bit integer, hence the cast of the enum.
    return Tables().indexes.First<&EnhanceData::type>(EnhancedDatas(), static_cast<std::int32_t>(type));
}

std::shared_ptr<PlayerLevelData> DB::GetPlayerLevelDataByTotalExp(std::int32_t exp)
{
    // With needed totals of 0, 100 and 250, an exp of 120 gives the second row. This relies on the
    // table being sorted by rising total; an exp below the first total gives null.
    return Last(PlayerLevelDatas(), [exp](PlayerLevelData const& row) { return row.NeedTotalExp() <= exp; });
}

std::shared_ptr<PlayerLevelData> DB::GetPlayerLevelDataByNextExp(std::int32_t nextExp)
{
    // Compares the row's own next_exp rather than the running total. With values 50, 80 and 120,
    // asking for 100 gives the row with 80.
    return Last(PlayerLevelDatas(), [nextExp](PlayerLevelData const& row) { return row.next_exp <= nextExp; });
}

std::shared_ptr<ItemData> DB::GetItemData(std::int32_t itemId)
{
    return Tables().indexes.First<&ItemData::item_id>(ItemDatas(), itemId);
}

std::shared_ptr<FavoriteIconData> DB::GetIconData(std::int32_t iconId)
{
    return Tables().indexes.First<&FavoriteIconData::icon_id>(FavoriteIconDatas(), iconId);
}

std::shared_ptr<TreasureBoxData> DB::GetTreasureBoxData(std::int32_t treasureBoxId)
{
    return Tables().indexes.First<&TreasureBoxData::treasure_box_id>(TreasureBoxDatas(), treasureBoxId);
}

std::shared_ptr<SalesData> DB::GetSalesData(std::int32_t salesId)
{
    return Tables().indexes.First<&SalesData::sales_id>(SalesDatas(), salesId);
}

std::shared_ptr<ProductData> DB::GetProductData(std::int32_t productId)
{
    return Tables().indexes.First<&ProductData::id>(ProductDatas(), productId);
}

std::shared_ptr<TreasureBoxDropData> DB::GetTreasureBoxDropData(std::int32_t treasureBoxId)
{
    // One row at most comes back, even if several rows share the box id; the later ones are not
    // reachable this way.
    return Tables().indexes.First<&TreasureBoxDropData::treasure_box_id>(TreasureBoxDropDatas(), treasureBoxId);
}

std::shared_ptr<MissionData> DB::GetMissionData(std::int32_t missionId)
{
    return Tables().indexes.First<&MissionData::mid>(MissionDatas(), missionId);
}

std::shared_ptr<RewardData> DB::GetRewardData(std::int32_t rewardId)
{
    return Tables().indexes.First<&RewardData::reward_id>(RewardDatas(), rewardId);
}

std::shared_ptr<CostumeData> DB::GetCostumeData(std::int32_t costumeId)
{
    return Tables().indexes.First<&CostumeData::cosid>(CostumeDatas(), costumeId);
}

Table<MissionData> DB::GetMissionDatas(std::int32_t type)
{
    // An unknown type gives an empty table, not an error.
    return Where(MissionDatas(), [type](MissionData const& row) { return row.mtp == type; });
}

Table<ItemData> DB::GetStaminaRecoveryItemDatas()
{
    return Where(ItemDatas(), [](ItemData const& row) { return row.IsStaminaPortion(); });
}

Table<ItemData> DB::GetRaidStaminaRecoveryItemDatas()
{
    return Where(ItemDatas(), [](ItemData const& row) { return row.IsRaidStaminaPortion(); });
}

std::shared_ptr<ItemData> DB::GetRecyclePointItemData()
{
    // A missing row is logged as an error and null is still returned, so callers have to check the
    // result.
    auto item = GetItemData(static_cast<std::int32_t>(ItemConstId::RecyclePoint));
    if (!item)
        platform::Log::Error("DB: ItemMst has no recycle-point item 1");
    return item;
}

std::string DB::GetEnahnceMaterialName()
{
    auto item = GetItemData(static_cast<std::int32_t>(ItemConstId::EnhanceMaterial));
    if (!item) {
        platform::Log::Error("DB: ItemMst has no enhancement-material item 5");
        // Without the item the name is an empty text, so a caller can show the result without a
        // null check.
        return {};
    }
    return item->Name();
}

Table<ItemData> DB::GetCostumeItemDatas()
{
    // Selects by the row's ItemType() answer, so an item counts as a costume here exactly when
    // that method says so.
    return Where(ItemDatas(), [](ItemData const& row) { return row.ItemType() == ItemTypes::Costume; });
}

}

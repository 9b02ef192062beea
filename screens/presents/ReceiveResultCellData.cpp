/*
 * Works out the new mark and the count of a reward row once, in its constructor. Units, equipment
 * and skills share Measure, items take only a count, and icons and plain amounts need no
 * measuring. Rows measured against the player's records must be made before the receipt is merged
 * into them.
 */
#include "screens/presents/ReceiveResultCellData.h"

#include "data/player/EquipInfo.h"
#include "data/player/FavoriteIconInfo.h"
#include "data/player/ItemInfo.h"
#include "data/player/SkillInfo.h"
#include "data/player/UnitInfo.h"
#include "screens/parts/ReceiveResultIcon.h"

#include <string>

namespace Brenmar::Menu {

namespace {

// Against the earlier row of the same record when there is one (never new
// then), else against the player's records.
template<typename TInfo>
void Measure(TInfo const* info, std::optional<std::int32_t> earlierTotal, char const* what, bool& isNew, std::int32_t& count)
{
    if (!info)
        return;
    // Tests for presence, not value, so an earlier total of 0 still counts as an earlier row.
    // isNew keeps its default of false here.
    if (earlierTotal) {
        count = ReceiveResultIcon::ReceivedCount(info->Count(), *earlierTotal, std::string(what) + " " + std::to_string(info->TransactionId()));
        return;
    }
    auto const gain = ReceiveResultIcon::GainOf(*info);
    isNew = gain.isNew;
    count = gain.count;
}

}

// The body reads the member, since the parameter has been moved from. A null record leaves IsNew
// false and Count 0.
ReceiveResultCellData::ReceiveResultCellData(std::shared_ptr<Data::UnitInfo> info, std::optional<std::int32_t> earlierTotal)
    : UnitInfo(std::move(info))
{
    Measure(UnitInfo.get(), earlierTotal, "unit", IsNew, Count);
}

ReceiveResultCellData::ReceiveResultCellData(std::shared_ptr<Data::EquipInfo> info, std::optional<std::int32_t> earlierTotal)
    : EquipInfo(std::move(info))
{
    Measure(EquipInfo.get(), earlierTotal, "equipment", IsNew, Count);
}

ReceiveResultCellData::ReceiveResultCellData(std::shared_ptr<Data::SkillInfo> info, std::optional<std::int32_t> earlierTotal)
    : SkillInfo(std::move(info))
{
    Measure(SkillInfo.get(), earlierTotal, "skill", IsNew, Count);
}

// Only the count of the gain is used, so an item row never carries the new mark.
ReceiveResultCellData::ReceiveResultCellData(std::shared_ptr<Data::ItemInfo> info, std::optional<std::int32_t> earlierTotal)
    : ItemInfo(std::move(info))
{
    if (!ItemInfo)
        return;
    Count = earlierTotal ? ReceiveResultIcon::ReceivedCount(ItemInfo->Count(), *earlierTotal, "item " + std::to_string(ItemInfo->ItemId()))
                         : ReceiveResultIcon::GainOf(*ItemInfo).count;
}

ReceiveResultCellData::ReceiveResultCellData(std::shared_ptr<Data::FavoriteIconInfo> info)
    : FavoriteIconInfo(std::move(info))
    , IsNew(true)
    , Count(1)
{
}

// Count stays 0, as the amount has its own field: (50, true) gives GemCount 50 and
// EnhanceMaterialCount 0, and (50, false) the reverse.
ReceiveResultCellData::ReceiveResultCellData(std::int32_t count, bool isGem)
    : GemCount(isGem ? count : 0)
    , EnhanceMaterialCount(isGem ? 0 : count)
{
}

}

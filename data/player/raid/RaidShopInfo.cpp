#include "data/player/raid/RaidShopInfo.h"

#include "data/DB.h"
#include "data/master/RewardData.h"
#include "data/master/SalesData.h"
#include "foundation/StringExtensions.h"

#include <algorithm>

namespace Brenmar::Data {

bool RaidShopInfo::Validation()
{
    if (rpcg < static_cast<std::int32_t>(RewardType::Unit) || rpcg > static_cast<std::int32_t>(RewardType::EnhanceMaterial))
        return false;
    replaceCategory = static_cast<RewardType>(rpcg);
    if ((HasCostItemId() && ctiid <= 0) || ctv <= 0)
        return false;
    remainTime = StringExtensions::ToDateTime(rt);
    return true;
}

std::shared_ptr<SalesData> RaidShopInfo::Sales() const
{
    auto const& lines = DB::SalesDatas();
    auto const found = std::ranges::find_if(lines, [this](auto const& sales) { return sales && sales->SalesId() == swid; });
    return found == lines.end() ? nullptr : *found;
}

std::shared_ptr<Data::RewardData> RaidShopInfo::RewardData() const
{
    auto const sales = Sales();
    return sales ? sales->RewardData() : nullptr;
}

std::shared_ptr<Data::RewardData> RaidShopInfo::CostRewardData() const
{
    auto const sales = Sales();
    return sales ? sales->CostRewardData() : nullptr;
}

bool RaidShopInfo::IsTimeLimitOver() const { return remainTime && *remainTime <= DB::GetTimeNow(); }

}

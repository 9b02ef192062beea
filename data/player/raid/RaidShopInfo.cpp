/*
 * Checks a raid-shop line, resolves its master data and exchanges it. Validation has to run first,
 * since it alone sets the category that the exchange sends and the end time that the limit
 * compares. A line whose sales row is not found yields null rewards and counts as no icon.
 */
#include "data/player/raid/RaidShopInfo.h"

#include "data/DB.h"
#include "data/master/RewardData.h"
#include "data/master/SalesData.h"
#include "data/player/FavoriteIconInfo.h"
#include "data/player/ShopExchange.h"
#include "data/player/User.h"
#include "foundation/StringExtensions.h"

#include <algorithm>

namespace Brenmar::Data {

bool RaidShopInfo::Validation()
{
    if (rpcg < static_cast<std::int32_t>(RewardType::Unit) || rpcg > static_cast<std::int32_t>(RewardType::EnhanceMaterial))
        return false;
    replaceCategory = static_cast<RewardType>(rpcg);
    // An item cost with ctiid 0 fails, while a cost of another category may leave ctiid at 0.
    if ((HasCostItemId() && ctiid <= 0) || ctv <= 0)
        return false;
    remainTime = StringExtensions::ToDateTime(rt);
    return true;
}

std::shared_ptr<SalesData> RaidShopInfo::Sales() const { return DB::GetSalesData(swid); }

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

// The end moment itself already counts as over, and a line without an end time never is.
bool RaidShopInfo::IsTimeLimitOver() const { return remainTime && *remainTime <= DB::GetTimeNow(); }

bool RaidShopInfo::HasFavoriteIcon() const
{
    auto const reward = RewardData();
    auto const& user = DB::User();
    if (!reward || reward->RewardType() != RewardType::Icon || !user)
        return false;
    return std::ranges::any_of(user->FavoriteIconInfoList,
        [&](auto const& icon) { return icon && icon->IconId() == reward->RewardTargetId(); });
}

// Passes ShopExchange::Request one callback that overwrites stk with the stock it receives, such
// as 9 becoming 6, and one that reports completion.
void RaidShopInfo::OnShopGet(std::int32_t count, std::function<void(RaidShopInfo&)> onCompleted, std::function<void(Net::APIResultCode)> onError)
{
    auto self = shared_from_this();
    // The result screen returns to the raid shop and announces a boss the box spawned.
    ShopExchange::Request({ swid, replaceCategory, HasCostItemId(), RewardData(), BackMenuName }, count,
        [self](std::int32_t stock) { self->stk = stock; },
        [self, onCompleted = std::move(onCompleted)] {
            // Calling an empty std::function would throw.
            if (onCompleted)
                onCompleted(*self);
        },
        std::move(onError));
}

}

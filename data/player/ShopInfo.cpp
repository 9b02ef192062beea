#include "data/player/ShopInfo.h"

#include "data/DB.h"
#include "data/LinkCheck.h"
#include "data/master/SalesData.h"
#include "foundation/StringExtensions.h"

namespace Brenmar::Data {

void ShopInfo::Setup()
{
    // A text that is no date throws, which fails the answer that carried it.
    m_remainTime = StringExtensions::ToDateTime(rt);
}

void ShopInfo::LazySetup()
{
    m_replaceCategory = static_cast<Data::RewardType>(rpcg);
    auto const owner = "ShopInfo swid " + std::to_string(swid);
    m_salesData.reset();
    LinkCheck::Run(owner, [&] { m_salesData = LinkCheck::Require(DB::GetSalesData(swid), "SalesMst", "sales_id", swid, owner); });
}

std::shared_ptr<Data::RewardData> ShopInfo::RewardData() const
{
    return m_salesData ? m_salesData->RewardData() : nullptr;
}

std::shared_ptr<Data::RewardData> ShopInfo::CostRewardData() const
{
    return m_salesData ? m_salesData->CostRewardData() : nullptr;
}

bool ShopInfo::IsTimeLimitOver() const
{
    return m_remainTime && *m_remainTime <= DB::GetTimeNow();
}

}

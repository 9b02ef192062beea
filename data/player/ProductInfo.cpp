#include "data/player/ProductInfo.h"

#include "data/DB.h"
#include "data/LinkCheck.h"
#include "data/master/ProductData.h"
#include "foundation/TimeSpan.h"

namespace Brenmar::Data {

void ProductInfo::LazySetup()
{
    auto const owner = "ProductInfo pdid " + std::to_string(pdid);
    m_productData.reset();
    LinkCheck::Run(owner, [&] { m_productData = LinkCheck::Require(DB::GetProductData(pdid), "ProductMst", "id", pdid, owner); });
}

std::optional<DateTime> ProductInfo::GetRemainTime() const
{
    if (!HasTimeLimit())
        return std::nullopt;
    return DB::GetTimeNow() + TimeSpan(static_cast<std::int64_t>(rt) * TimeSpan::TicksPerMinute);
}

}

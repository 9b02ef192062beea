#pragma once

#include "data/DataElementBase.h"
#include "data/Forward.h"
#include "data/master/RewardType.h"
#include "foundation/DateTime.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Brenmar::Data {

// One exchange line of the item shop as the server offers it to this player:
// what it gives and how many, for what cost, the stock left and until when.
class ShopInfo : public DataElementBase {
public:
    static constexpr std::int32_t UnlimitedStock = -1;
    static constexpr std::int32_t CostCategoryItem = 4;

    std::int32_t swid = 0;
    std::int32_t sort = 0;
    std::int32_t rpcg = 0;
    std::int32_t rpcnt = 0;
    std::int32_t stk = 0;
    std::int32_t mstk = 0;
    std::int32_t ctcg = 0;
    std::int32_t ctiid = 0;
    std::int32_t ctv = 0;
    // The line's end, a server time; empty for a line without a time limit.
    std::string rt;

    void Setup() override;
    // A sales master that is missing is a data error.
    void LazySetup() override;

    std::int32_t ReplaceCount() const { return rpcnt; }
    std::int32_t MaxStock() const { return mstk; }
    std::int32_t Stock() const { return stk; }
    std::int32_t Cost() const { return ctv; }
    bool IsStockUnlimited() const { return mstk == UnlimitedStock; }
    bool HasStock() const { return IsStockUnlimited() || stk > 0; }
    std::shared_ptr<Data::SalesData> const& SalesData() const { return m_salesData; }
    std::optional<DateTime> const& RemainTime() const { return m_remainTime; }
    Data::RewardType ReplaceCategory() const { return m_replaceCategory; }
    // The sales master's reward and cost; null without the master.
    std::shared_ptr<Data::RewardData> RewardData() const;
    std::shared_ptr<Data::RewardData> CostRewardData() const;
    bool HasTimeLimit() const { return !rt.empty(); }
    // The end has come on the server-relative clock.
    bool IsTimeLimitOver() const;
    bool HasCostItemId() const { return ctcg == CostCategoryItem; }

private:
    std::shared_ptr<Data::SalesData> m_salesData;
    std::optional<DateTime> m_remainTime;
    Data::RewardType m_replaceCategory {};
};
BOOST_DESCRIBE_STRUCT(ShopInfo, (DataElementBase), (swid, sort, rpcg, rpcnt, stk, mstk, ctcg, ctiid, ctv, rt))

}

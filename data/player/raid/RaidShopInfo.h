#pragma once

#include "data/master/RewardType.h"
#include "foundation/DateTime.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Brenmar::Data {

class RewardData;
class SalesData;

// A line of the raid shop. It has the keys of an item-shop line but is
// checked with its answer instead of linked at login, finds its sales
// master on each access, and is exchanged several at once.
class RaidShopInfo {
public:
    static constexpr std::int32_t UnlimitedStock = -1;
    static constexpr std::int32_t ItemCostCategory = 4;

    std::int32_t swid = 0;
    std::int32_t sort = 0;
    std::int32_t rpcg = 0;
    std::int32_t rpcnt = 0;
    std::int32_t stk = 0;
    std::int32_t mstk = 0;
    std::int32_t ctcg = 0;
    std::int32_t ctiid = 0;
    std::int32_t ctv = 0;
    std::string rt;

    virtual ~RaidShopInfo() = default;
    // Every raid-shop line has a positive cost, and an item cost names its
    // item. An end time that is no date throws, which makes the whole answer
    // a data parse error.
    virtual bool Validation();

    std::int32_t SalesId() const { return swid; }
    std::shared_ptr<SalesData> Sales() const;
    std::shared_ptr<Data::RewardData> RewardData() const;
    std::shared_ptr<Data::RewardData> CostRewardData() const;
    Data::RewardType ReplaceCategory() const { return replaceCategory; }
    std::int32_t ReplaceCount() const { return rpcnt; }
    std::int32_t MaxStock() const { return mstk; }
    std::int32_t Stock() const { return stk; }
    bool IsStockUnlimited() const { return mstk == UnlimitedStock; }
    bool HasStock() const { return IsStockUnlimited() || stk > 0; }
    std::int32_t CostItemId() const { return ctiid; }
    std::int32_t Cost() const { return ctv; }
    std::optional<DateTime> const& RemainTime() const { return remainTime; }
    bool HasTimeLimit() const { return !rt.empty(); }
    // Past its end on the server-relative clock.
    bool IsTimeLimitOver() const;
    bool HasCostItemId() const { return ctcg == ItemCostCategory; }

private:
    Data::RewardType replaceCategory {};
    std::optional<DateTime> remainTime;
};
BOOST_DESCRIBE_STRUCT(RaidShopInfo, (), (swid, sort, rpcg, rpcnt, stk, mstk, ctcg, ctiid, ctv, rt))

}

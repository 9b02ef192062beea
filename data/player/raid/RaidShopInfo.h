#pragma once

#include "data/master/RewardType.h"
#include "foundation/DateTime.h"
#include "net/APIResultCode.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Brenmar::Data {

class RewardData;
class SalesData;

// A line of the raid shop. It has the keys of an item-shop line but is
// checked with its answer instead of linked at login, finds its sales
// master on each access, and is exchanged several at once. Lines are held
// by shared pointer (as the answer's list holds them), so an exchange
// keeps its line until the answer came.
class RaidShopInfo : public std::enable_shared_from_this<RaidShopInfo> {
public:
    static constexpr std::int32_t UnlimitedStock = -1;
    static constexpr std::int32_t ItemCostCategory = 4;
    // Where the treasure-box result screen returns to.
    static constexpr char const* BackMenuName = "RaidShopMenu";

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
    // The line gives a favourite icon that the logged-in player owns already.
    bool HasFavoriteIcon() const;

    // Exchanges the line `count` times at once (AppInfo first). On success,
    // in order: the line's stock, the gems, the cost item's count; then a
    // box goes to the treasure-box result screen (with the answer's spawned
    // boss, back to the raid shop), anything else is merged into the player
    // with a message; then onCompleted with this line. Every failure ends in
    // onError, with the answer's result code (Undefined when there was no
    // answer), and the standard error dialog is shown too.
    void OnShopGet(std::int32_t count, std::function<void(RaidShopInfo&)> onCompleted, std::function<void(Net::APIResultCode)> onError);

private:
    Data::RewardType replaceCategory {};
    std::optional<DateTime> remainTime;
};
BOOST_DESCRIBE_STRUCT(RaidShopInfo, (), (swid, sort, rpcg, rpcnt, stk, mstk, ctcg, ctiid, ctv, rt))

}

#pragma once

#include "data/DataElementBase.h"
#include "data/Forward.h"
#include "data/master/RewardType.h"
#include "foundation/DateTime.h"
#include "net/APIResultCode.h"
#include "platform/engine/Forward.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Forward.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Brenmar::Data {

// One exchange line of the item shop as the server offers it to this player:
// what it gives and how many, for what cost, the stock left and until when.
// Lines are always shared records (the reader makes them so): an exchange
// keeps its line alive until the answer has come.
class ShopInfo : public DataElementBase, public std::enable_shared_from_this<ShopInfo> {
public:
    // The parts of a line's panel (or its banner) that the scene assigns.
    struct UIParts {
        platform::engine::Ref<platform::ui::Text> TextReplaceCount;
        platform::engine::Ref<platform::ui::Text> TextStock;
        platform::engine::Ref<platform::ui::Text> TextCost;
        platform::engine::Ref<platform::ui::Text> TextShopItemName;
        platform::engine::Ref<platform::ui::Text> TextShopItemDescription;
        platform::engine::Ref<platform::ui::Text> TextCardLv;
        platform::engine::Ref<platform::ui::Text> TextAmount;
        platform::engine::Ref<platform::ui::Text> TextCostItemName;
        platform::engine::Ref<platform::ui::Text> TextCostItemCount;
        platform::engine::Ref<platform::ui::Image> ImageCostItem;
        platform::engine::Ref<platform::ui::Image> ImageBanner;
        platform::engine::Ref<platform::ui::Image> ImageBuyButton;
        platform::engine::Ref<platform::engine::SceneObject> GoImageCostItem;
        platform::engine::Ref<platform::engine::SceneObject> GoDetail;
        platform::engine::Ref<platform::engine::SceneObject> GoSpaceForDetail;
        platform::engine::Ref<platform::engine::SceneObject> GoDetailCardLv;
        platform::engine::Ref<platform::engine::SceneObject> GoStock;
    };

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

    // A negative count or price fails the answer that carried the line.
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
    // The line gives a favourite icon the player already owns (the shop hides it).
    bool HasFavoriteIcon() const;

    // Fills the line's panel, or only its banner picture.
    void UpdateUIParts(UIParts const& parts, bool isBanner);
    // Exchanges the line once. On success the line's stock, the gems and the
    // cost item take the answer's counts and the rewards reach the player
    // (a box through its result screen), then the completion runs; on any
    // failure, with or without an answer, the error action gets the result
    // code (Undefined without an answer) and the standard error dialog
    // follows. Exactly one of the two runs.
    void OnShopGet(std::function<void(ShopInfo&)> onCompleted, std::function<void(Net::APIResultCode)> onError);

private:
    std::shared_ptr<Data::SalesData> m_salesData;
    std::optional<DateTime> m_remainTime;
    Data::RewardType m_replaceCategory {};
};
BOOST_DESCRIBE_STRUCT(ShopInfo, (DataElementBase), (swid, sort, rpcg, rpcnt, stk, mstk, ctcg, ctiid, ctv, rt))

}

/*
 * Holds one exchange offer as raw columns together with the values derived from them. Setup fills
 * the type and the dates, LazySetup the two reward links, so the link getters return null until it
 * has run. The getters convert nothing and only hand out what those two steps stored.
 */
#pragma once

#include "data/DataElementBase.h"
#include "foundation/DateTime.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Brenmar::Data {

// A declaration is enough here, because the class only holds shared pointers to it.
class RewardData;

enum class SalesType : std::int32_t {
    TreasureBox = 1,
    Item = 2,
    Icon = 3,
};

// One row of "SalesMst": an exchange inside the game, one reward paid for another.
class SalesData : public DataElementBase {
public:
    std::int32_t sales_id = 0;
    std::int32_t sort = 0;
    std::int32_t sales_type = 0;
    std::string name;
    std::string detail;
    std::int32_t cost_reward_id = 0;
    // 0 makes the sale free; the cost reward is linked all the same.
    std::int32_t cost_count = 0;
    std::int32_t stock = 0;
    std::int32_t reward_id = 0;
    std::int32_t reward_count = 0;
    std::int32_t stock_resurrect_flg = 0;
    std::int32_t resurrect_cycle = 0;
    std::string start_datetime;
    std::string end_datetime;
    std::string asset_id;
    std::string banner_image_id;

    void Setup() override;
    void LazySetup() override;

    std::int32_t SalesId() const { return sales_id; }
    // The method hides the enum's name inside the class, hence the Data:: prefix.
    Data::SalesType SalesType() const { return salesType; }
    std::string const& Name() const { return name; }
    std::string const& Detail() const { return detail; }
    std::int32_t CostRewardId() const { return cost_reward_id; }
    std::int32_t CostCount() const { return cost_count; }
    std::int32_t RewardId() const { return reward_id; }
    std::string const& AssetId() const { return asset_id; }
    std::string const& BannerAssetId() const { return banner_image_id; }
    // None when the text is empty, and also when it is no valid date, which fails the load as
    // well.
    std::optional<DateTime> const& StartDateTime() const { return startDateTime; }
    std::optional<DateTime> const& EndDateTime() const { return endDateTime; }
    std::shared_ptr<Data::RewardData> const& RewardData() const { return rewardData; }
    std::shared_ptr<Data::RewardData> const& CostRewardData() const { return costRewardData; }

private:
    Data::SalesType salesType {};
    std::optional<DateTime> startDateTime;
    std::optional<DateTime> endDateTime;
    std::shared_ptr<Data::RewardData> rewardData;
    std::shared_ptr<Data::RewardData> costRewardData;
};
// These names are the JSON keys, so renaming a field changes the key it is read from.
BOOST_DESCRIBE_STRUCT(SalesData, (DataElementBase),
    (sales_id, sort, sales_type, name, detail, cost_reward_id, cost_count, stock, reward_id, reward_count,
        stock_resurrect_flg, resurrect_cycle, start_datetime, end_datetime, asset_id, banner_image_id))

}

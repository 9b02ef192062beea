/*
 * Holds one store product as downloaded, together with the values worked out from it. Setup uses
 * the row alone: it parses the two dates and converts the line breaks of the description.
 * LazySetup looks up the rewards, so the reward table must be filled by then. Until these steps
 * have run, the date and reward accessors have nothing to give.
 */
#pragma once

#include "data/DataElementBase.h"
#include "foundation/DateTime.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Brenmar::Data {

// A forward declaration is enough here, because the header only holds rewards through shared_ptr.
class RewardData;

// One row of "ProductMst": a pack of gems and rewards sold through the platform store.
class ProductData : public DataElementBase {
public:
    using RewardTable = std::pair<std::shared_ptr<RewardData>, std::int32_t>;

    std::int32_t id = 0;
    std::int32_t device_type = 0;
    std::int32_t display_order = 0;
    std::string product_id;
    std::string name;
    // Setup overwrites this field with its converted text, so the downloaded form is not kept.
    std::string description;
    std::int32_t price = 0;
    std::int32_t price_id = 0;
    std::string icon_image_id;
    std::string banner_image_id;
    std::int32_t charges_item_count = 0;
    std::int32_t free_charge_item_count = 0;
    // Each id belongs with the count of the same number.
    std::int32_t reward_id1 = 0;
    std::int32_t reward_count1 = 0;
    std::int32_t reward_id2 = 0;
    std::int32_t reward_count2 = 0;
    std::int32_t reward_id3 = 0;
    std::int32_t reward_count3 = 0;
    // The raw text; StartDateTime() gives the parsed value.
    std::string start_datetime;
    std::string end_datetime;
    std::int32_t once_flg = 0;

    void Setup() override;
    void LazySetup() override;

    std::int32_t ProductId() const { return id; }
    std::int32_t DeviceType() const { return device_type; }
    std::string const& EntryProductId() const { return product_id; }
    std::string const& Name() const { return name; }
    std::string const& Description() const { return description; }
    std::int32_t Price() const { return price; }
    std::int32_t PriceId() const { return price_id; }
    std::string const& AssetId() const { return icon_image_id; }
    std::string const& BannerAssetId() const { return banner_image_id; }
    std::int32_t Sort() const { return display_order; }
    std::optional<DateTime> const& StartDateTime() const { return startDateTime; }
    std::optional<DateTime> const& EndDateTime() const { return endDateTime; }
    // Only 1 sets the flag; other values read as false.
    bool IsOnceFlag() const { return once_flg == 1; }
    // The reward slots that name a reward, in slot order.
    std::vector<RewardTable> const& RewardTables() const { return rewardTables; }
    // Never filled; kept for the screens that read it.
    std::vector<std::shared_ptr<RewardData>> const* RewardDatas() const { return nullptr; }

private:
    std::optional<DateTime> startDateTime;
    std::optional<DateTime> endDateTime;
    // Cleared and rebuilt by each LazySetup. An index here is not a slot number: with slot 2
    // unused, the entry at index 1 comes from slot 3.
    std::vector<RewardTable> rewardTables;
};
// Names the downloaded columns for reflection; the derived private members stay out.
BOOST_DESCRIBE_STRUCT(ProductData, (DataElementBase),
    (id, device_type, display_order, product_id, name, description, price, price_id, icon_image_id, banner_image_id,
        charges_item_count, free_charge_item_count, reward_id1, reward_count1, reward_id2, reward_count2, reward_id3,
        reward_count3, start_datetime, end_datetime, once_flg))

}

#pragma once

#include "data/DataElementBase.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>

namespace Brenmar::Data {

// One row of "TreasureBoxMst": a box that quests drop and that unlocks over time.
class TreasureBoxData : public DataElementBase {
public:
    std::int32_t treasure_box_id = 0;
    std::string name;
    std::int32_t cost = 0;
    std::int32_t cost_item_id = 0;
    std::int32_t time = 0;
    std::string asset_id;
    std::string url;

    std::int32_t TreasureBoxId() const { return treasure_box_id; }
    std::string const& Name() const { return name; }
    std::int32_t GemCost() const { return cost; }
    std::int32_t CostItemId() const { return cost_item_id; }
    std::int32_t Time() const { return time; }
    std::string const& AssetIconId() const { return asset_id; }
    // The box's opening effect: the icon id with every "Icon" read as "Vfx".
    std::string AssetVfxId() const;
    std::string const& Url() const { return url; }
};
BOOST_DESCRIBE_STRUCT(TreasureBoxData, (DataElementBase), (treasure_box_id, name, cost, cost_item_id, time, asset_id, url))

}

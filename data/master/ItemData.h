/*
 * Describes an item as read from its table, next to what is derived from it. Setup must run before
 * LazySetup, because the link step branches on the converted itemType, not on the raw type.
 */
#pragma once

#include "data/DataElementBase.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <memory>
#include <string>

namespace Brenmar::Data {

class CostumeData;

enum class ItemTypes : std::int32_t {
    Undefined = 0,
    Consumable = 1,
    Costume = 2,
};

// One row of "ItemMst": consumables, keys and costume items.
class ItemData : public DataElementBase {
public:
    std::int32_t item_id = 0;
    std::string name;
    std::string detail;
    std::string asset_id;
    std::int32_t type = 0;
    std::int32_t recovery_value = 0;
    std::int32_t cosid = 0;

    void Setup() override;
    void LazySetup() override;

    std::int32_t ItemId() const { return item_id; }
    std::string const& Name() const { return name; }
    std::string const& Detail() const { return detail; }
    std::string const& AssetId() const { return asset_id; }
    ItemTypes ItemType() const { return itemType; }
    // The raw id, given for any item type; a non-zero value does not mean that CostumeData() is
    // set.
    std::int32_t CostumeId() const { return cosid; }
    std::shared_ptr<Data::CostumeData> const& CostumeData() const { return costumeData; }
    bool IsStaminaPortion() const;
    bool IsRaidStaminaPortion() const;

private:
    ItemTypes itemType = ItemTypes::Undefined;
    // Null until LazySetup has linked a costume item.
    std::shared_ptr<Data::CostumeData> costumeData;
};
BOOST_DESCRIBE_STRUCT(ItemData, (DataElementBase), (item_id, name, detail, asset_id, type, recovery_value, cosid))

}

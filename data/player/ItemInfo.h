#pragma once

#include "data/DataElementBase.h"
#include "data/Forward.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <memory>

namespace Brenmar::Data {

// An owned item, counted by item id alone.
class ItemInfo : public DataElementBase {
public:
    std::int32_t iid = 0;
    std::int32_t cnt = 0;

    ItemInfo() = default;
    ItemInfo(std::int32_t itemId, std::int32_t count)
        : iid(itemId)
        , cnt(count)
    {
    }

    void LazySetup() override;
    // False for an id that is not positive or not in the item table (the
    // link is then empty); no load error either way.
    virtual bool Validation();

    std::int32_t ItemId() const { return iid; }
    std::int32_t Count() const { return cnt; }
    std::shared_ptr<Data::ItemData> const& ItemData() const { return m_itemData; }

    void AddCount(std::int32_t count) { cnt += count; }
    void RemoveCount(std::int32_t count) { cnt -= count; }
    void UpdateCount(std::int32_t count) { cnt = count; }
    // An item shown without being owned: count 0.
    ItemInfo& CreateTemplate(std::shared_ptr<Data::ItemData> const& master);

private:
    std::shared_ptr<Data::ItemData> m_itemData;
};
BOOST_DESCRIBE_STRUCT(ItemInfo, (DataElementBase), (iid, cnt))

}

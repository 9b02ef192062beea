/*
 * Finds the item's master row in two ways: LazySetup reports a missing row through LinkCheck,
 * while Validation only returns false for it, for callers that can go on without the item.
 */
#include "data/player/ItemInfo.h"

#include "data/DB.h"
#include "data/LinkCheck.h"
#include "data/master/ItemData.h"

namespace Brenmar::Data {

void ItemInfo::LazySetup()
{
    auto const owner = "ItemInfo iid " + std::to_string(iid);
    m_itemData.reset();
    LinkCheck::Run(owner, [&] { m_itemData = LinkCheck::Require(DB::GetItemData(iid), "ItemMst", "item_id", iid, owner); });
}

bool ItemInfo::Validation()
{
    if (iid <= 0)
        return false;
    m_itemData = DB::GetItemData(iid);
    return m_itemData != nullptr;
}

ItemInfo& ItemInfo::CreateTemplate(std::shared_ptr<Data::ItemData> const& master)
{
    m_itemData = master;
    cnt = 0;
    // A null master gives item id 0, which Validation rejects.
    iid = master ? master->item_id : 0;
    return *this;
}

}

/*
 * Converts an item row's type and text, links costume items to their costume, and tells stamina
 * potions from other items by fixed ids.
 */
#include "data/master/ItemData.h"
#include "foundation/StringExtensions.h"

#include "data/master/CostumeData.h"
#include "data/DB.h"
#include "data/master/ItemConstId.h"
#include "data/MasterText.h"
#include "data/LinkCheck.h"

namespace Brenmar::Data {

void ItemData::Setup()
{
    detail = StringExtensions::ReplaceNewLine(detail);
    itemType = static_cast<ItemTypes>(type);
}

void ItemData::LazySetup()
{
    costumeData = nullptr;
    // Other item types leave here with a null costume, so their cosid is not checked even when it
    // names a row.
    if (itemType != ItemTypes::Costume)
        return;
    LinkCheck::Run("ItemMst item_id=" + std::to_string(item_id) + " cosid", [this] {
        costumeData = LinkCheck::Require(DB::GetCostumeData(cosid), "CostumeMst", "cosid", cosid, "ItemData");
    });
}

bool ItemData::IsStaminaPortion() const
{
    auto id = static_cast<ItemConstId>(item_id);
    return id == ItemConstId::StaminaPortionS || id == ItemConstId::StaminaPortionM || id == ItemConstId::StaminaPortionL;
}

bool ItemData::IsRaidStaminaPortion() const
{
    return static_cast<ItemConstId>(item_id) == ItemConstId::RaidStaminaPortion;
}

}

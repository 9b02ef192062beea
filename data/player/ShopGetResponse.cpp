/*
 * Passes an error answer as it is, but requires a receipt and a valid spawn record of a success.
 */
#include "data/player/ShopGetResponse.h"

namespace Brenmar::Data {

bool ShopGetResponse::Validation()
{
    if (!APIResponse::Validation())
        return false;
    if (IsResultError())
        return true;
    return ReceiptLists::CarriesReceipt(*this, receive != nullptr, "ShopGetResponse") && SpawnRaidBossInfo::ValidateSpawn(raid);
}

}

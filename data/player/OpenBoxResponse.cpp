/*
 * Decides whether the answer to opening a box is well formed.
 */
#include "data/player/OpenBoxResponse.h"

namespace Brenmar::Data {

bool OpenBoxResponse::Validation()
{
    if (!APIResponse::Validation())
        return false;
    // An error result is accepted as it is, since it need not carry a receipt.
    if (IsResultError())
        return true;
    return ReceiptLists::CarriesReceipt(*this, receive != nullptr, "OpenBoxResponse") && SpawnRaidBossInfo::ValidateSpawn(raid);
}

}

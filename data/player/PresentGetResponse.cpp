/*
 * Runs the receipt check only once the base answer check has passed.
 */
#include "data/player/PresentGetResponse.h"

namespace Brenmar::Data {

bool PresentGetResponse::Validation()
{
    return APIResponse::Validation() && ReceiptLists::CarriesReceipt(*this, receive != nullptr, "PresentGetResponse");
}

}

/*
 * Lets a failed answer pass without its receipt, and turns down and logs a success that has none.
 */
#include "data/player/ReceiptLists.h"

#include "net/APIResponse.h"
#include "platform/core/Log.h"

#include <string>

namespace Brenmar::Data::ReceiptLists {

bool CarriesReceipt(Net::APIResponse const& answer, bool present, std::string_view name)
{
    if (answer.IsResultError() || present)
        return true;
    platform::Log::Warning(std::string(name) + ": a success without its receipt");
    return false;
}

}

/*
 * Refuses a successful registration answer without a user id.
 */
#include "net/UserEntryResponse.h"

#include "platform/core/Log.h"

namespace Brenmar::Net {

bool UserEntryResponse::Validation()
{
    if (!APIResponse::Validation())
        return false;
    // An error answer passes without an id.
    if (IsResultError() || !user_id.empty())
        return true;
    platform::Log::Warning("user id is null or empty");
    return false;
}

}

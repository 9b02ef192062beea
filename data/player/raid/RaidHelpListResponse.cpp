/*
 * Checks the help rows, but only when the call itself succeeded.
 */
#include "data/player/raid/RaidHelpListResponse.h"

#include "data/player/raid/RaidRows.h"

namespace Brenmar::Data {

bool RaidHelpListResponse::Validation()
{
    if (!APIResponse::Validation())
        return false;
    return IsResultError() || AllRowsValid(ls);
}

}

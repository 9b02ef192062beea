/*
 * Accepts a failed call at once; otherwise both history lists must hold valid rows.
 */
#include "data/player/raid/RaidHistoryListResponse.h"

#include "data/player/raid/RaidRows.h"

namespace Brenmar::Data {

bool RaidHistoryListResponse::Validation()
{
    if (!APIResponse::Validation())
        return false;
    return IsResultError() || (AllRowsValid(gpls) && AllRowsValid(ils));
}

}

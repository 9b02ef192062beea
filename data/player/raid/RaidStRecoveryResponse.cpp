/*
 * Runs the base check first, then accepts an error result before its items are examined.
 */
#include "data/player/raid/RaidStRecoveryResponse.h"

#include "data/player/raid/RaidRows.h"

namespace Brenmar::Data {

bool RaidStRecoveryResponse::Validation()
{
    if (!APIResponse::Validation())
        return false;
    if (IsResultError())
        return true;
    return AllRowsValid(ils);
}

}

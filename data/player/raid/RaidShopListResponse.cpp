/*
 * Once the base check passes, an error result is accepted without looking at its rows.
 */
#include "data/player/raid/RaidShopListResponse.h"

#include "data/player/raid/RaidRows.h"

namespace Brenmar::Data {

bool RaidShopListResponse::Validation()
{
    if (!APIResponse::Validation())
        return false;
    return IsResultError() || AllRowsValid(ls);
}

}

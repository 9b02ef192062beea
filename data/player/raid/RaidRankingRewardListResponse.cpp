/*
 * Passes a failed call unexamined; otherwise each band in all three lists must be valid.
 */
#include "data/player/raid/RaidRankingRewardListResponse.h"

#include "data/player/raid/RaidRows.h"

namespace Brenmar::Data {

bool RaidRankingRewardListResponse::Validation()
{
    if (!APIResponse::Validation())
        return false;
    return IsResultError() || (AllRowsValid(grkls) && AllRowsValid(girkls) && AllRowsValid(rnkls));
}

}

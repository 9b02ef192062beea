/*
 * Checks the player and then its profile before reading the rank, as either can be null.
 */
#include "data/player/DBUserRankSource.h"

#include "data/DB.h"
#include "data/player/User.h"
#include "data/player/UserInfo.h"

namespace Brenmar::Data {

std::int32_t DBUserRankSource::UserRank() const
{
    auto const& user = DB::User();
    return user && user->UserInfo ? user->UserInfo->rk : 0;
}

}

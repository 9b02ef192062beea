/*
 * Both look-ups go to DB on each call, keyed by the row's `rank` and `icon`.
 */
#include "data/player/RankingInfo.h"

#include "data/DB.h"

namespace Brenmar::Data {

std::shared_ptr<RankData> RankingInfo::GetRankData() const
{
    return DB::GetRankData(rank);
}

std::shared_ptr<FavoriteIconData> RankingInfo::GetIconData() const
{
    return DB::GetIconData(icon);
}

}

/*
 * Checks the three ranking lists and finds the player's group by comparing names. With rows 赤組,
 * 青組, 青組 and gp 青組 the second row is taken and its rank becomes GroupRanking.
 */
#include "data/player/raid/RaidRankingListResponse.h"

#include "data/player/raid/RaidRows.h"

#include <algorithm>

namespace Brenmar::Data {

bool RaidRankingListResponse::RaidValidation()
{
    return AllRowsValid(grkls) && AllRowsValid(girkls) && AllRowsValid(rnkls);
}

std::shared_ptr<RaidGroupRankingInfo> RaidRankingListResponse::MyGroupRankingInfo() const
{
    auto const found = std::ranges::find_if(grkls, [this](auto const& row) { return row && row->GroupName() == gp; });
    return found == grkls.end() ? nullptr : *found;
}

std::int32_t RaidRankingListResponse::GroupRanking() const
{
    auto const mine = MyGroupRankingInfo();
    return mine ? mine->Ranking() : 0;
}

}

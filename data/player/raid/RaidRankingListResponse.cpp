#include "data/player/raid/RaidRankingListResponse.h"

#include "data/player/raid/RaidRows.h"
#include "data/player/raid/RaidWireEnum.h"

#include <algorithm>

namespace Brenmar::Data {

bool RaidRankingListResponse::Validation()
{
    if (!APIResponse::Validation())
        return false;
    if (IsResultError())
        return true;
    auto const type = DefinedRaidValue(phase, RaidPhaseTypes::Result);
    if (!type)
        return false;
    raidPhaseType = *type;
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

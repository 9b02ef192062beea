/*
 * Picks one period's rows by ranking type and returns a filtered, sorted copy, leaving the stored
 * answer as it came.
 */
#include "data/player/RankingListResponse.h"

#include <algorithm>

namespace Brenmar::Data {

std::optional<RankingListResponse::Rows> RankingListResponse::GetRankingInfos(Net::RankingType type) const
{
    std::optional<Rows> const* period = nullptr;
    switch (type) {
    case Net::RankingType::Today:
        period = &todays_rank;
        break;
    case Net::RankingType::Yesterday:
        period = &yesterday_rank;
        break;
    case Net::RankingType::Weekly:
        period = &week_rank;
        break;
    case Net::RankingType::LastWeekly:
        period = &last_week_rank;
        break;
    }
    // An unhandled type leaves the pointer null and an absent array leaves an empty optional
    // behind it; a present but empty array passes and gives an empty list.
    if (!period || !*period)
        return std::nullopt;
    Rows scored;
    for (auto const& row : **period) {
        // A null row (the server wrote null) is no row.
        if (row && row->Score() > 0)
            scored.push_back(row);
    }
    std::stable_sort(scored.begin(), scored.end(), [](auto const& a, auto const& b) { return a->Ranking() < b->Ranking(); });
    return scored;
}

}

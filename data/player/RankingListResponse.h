#pragma once

#include "data/player/RankingInfo.h"
#include "data/player/UserInfo.h"
#include "net/APIResponse.h"
#include "net/RankingType.h"

#include <boost/describe/class.hpp>

#include <memory>
#include <optional>
#include <vector>

namespace Brenmar::Data {

// The player ranking of four periods and the player's own profile.
class RankingListResponse : public Net::APIResponse {
public:
    using Rows = std::vector<std::shared_ptr<RankingInfo>>;

    std::optional<Rows> todays_rank;
    std::optional<Rows> yesterday_rank;
    std::optional<Rows> week_rank;
    std::optional<Rows> last_week_rank;
    std::shared_ptr<Data::UserInfo> uinfo;

    std::optional<Rows> const& TodayInfos() const { return todays_rank; }
    std::optional<Rows> const& YesterdayInfos() const { return yesterday_rank; }
    std::optional<Rows> const& WeeklyInfos() const { return week_rank; }
    std::optional<Rows> const& LastWeeklyInfos() const { return last_week_rank; }
    std::shared_ptr<Data::UserInfo> const& UserInfo() const { return uinfo; }

    // The period's rows that scored, by place; rows of one place keep the
    // server's order. None for a period the answer lacks or no period at all.
    std::optional<Rows> GetRankingInfos(Net::RankingType type) const;
};
BOOST_DESCRIBE_STRUCT(RankingListResponse, (Net::APIResponse), (todays_rank, yesterday_rank, week_rank, last_week_rank, uinfo))

}

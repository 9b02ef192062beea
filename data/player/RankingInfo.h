#pragma once

#include "data/DataElementBase.h"
#include "data/Forward.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <memory>
#include <string>

namespace Brenmar::Data {

// One row of the player ranking. The name is the player's own text: escape
// it (StringExtensions::EscapeRichText) before it goes into a rich text.
class RankingInfo : public DataElementBase {
public:
    std::int32_t rk = 0;
    std::int64_t score = 0;
    std::string name;
    std::int32_t rank = 0;
    std::int32_t level = 0;
    std::int32_t icon = 0;

    std::int32_t Ranking() const { return rk; }
    std::int64_t Score() const { return score; }
    std::string const& Name() const { return name; }
    std::int32_t Rank() const { return rank; }
    std::int32_t Level() const { return level; }
    std::int32_t IconId() const { return icon; }
    // The player rank row and the favourite-icon master; none when missing.
    std::shared_ptr<RankData> GetRankData() const;
    std::shared_ptr<FavoriteIconData> GetIconData() const;
};
BOOST_DESCRIBE_STRUCT(RankingInfo, (DataElementBase), (rk, score, name, rank, level, icon))

}

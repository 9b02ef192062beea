#pragma once

#include <boost/describe/class.hpp>

#include <cstdint>

namespace Brenmar::Net {

// The score ranking of one quest, carried by the quest-end answer: the parts
// of the score and the rank it reached.
class ScoreRankInfo {
public:
    std::int32_t maxcb = 0;
    std::int32_t maxcbsc = 0;
    std::int32_t crikill = 0;
    std::int32_t crikillsc = 0;
    std::int32_t atkedcnt = 0;
    std::int32_t atkedsc = 0;
    std::int32_t score = 0;
    std::int32_t is_new = 0;
    std::int32_t srank = 0;

    std::int32_t MaxCombo() const { return maxcb; }
    std::int32_t MaxComboScore() const { return maxcbsc; }
    std::int32_t CriticalKill() const { return crikill; }
    std::int32_t CriticalKillScore() const { return crikillsc; }
    std::int32_t AttackedCount() const { return atkedcnt; }
    std::int32_t AttackedCountScore() const { return atkedsc; }
    std::int32_t Score() const { return score; }
    bool IsNewScore() const { return is_new == 1; }
    std::int32_t ScoreRank() const { return srank; }
};
BOOST_DESCRIBE_STRUCT(ScoreRankInfo, (), (maxcb, maxcbsc, crikill, crikillsc, atkedcnt, atkedsc, score, is_new, srank))

}

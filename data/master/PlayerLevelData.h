#pragma once

#include "data/DataElementBase.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <memory>

namespace Brenmar::Data {

// One row of PlayerRankMst: the experience of one player level. The table
// comes in level order from level 1, so a level starts at the sum of the
// rows before it.
class PlayerLevelData : public DataElementBase {
public:
    std::int32_t id = 0;
    std::int32_t next_exp = 0;
    std::int32_t max_ap = 0;

    void LazySetup() override;

    std::int32_t Level() const { return id; }
    std::int32_t NextExp() const { return next_exp; }
    // The total experience at which this level starts, and the next one.
    std::int32_t NeedTotalExp() const { return m_needTotalExp; }
    std::int32_t TotalNextExp() const { return m_needTotalExp + next_exp; }

    std::shared_ptr<PlayerLevelData> GetNextLevelData() const;
    bool IsMaxLevel() const { return !GetNextLevelData(); }

private:
    std::int32_t m_needTotalExp = 0;
};
BOOST_DESCRIBE_STRUCT(PlayerLevelData, (DataElementBase), (id, next_exp, max_ap))

}

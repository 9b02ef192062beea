/*
 * Holds one drop row as plain fields with read-only getters, and describes those fields to Boost.
 */
#pragma once

#include "data/DataElementBase.h"

#include <boost/describe/class.hpp>

#include <cstdint>

namespace Brenmar::Data {

// One row of "TreasureDropMst": a box that a chapter can drop.
class TreasureBoxDropData : public DataElementBase {
public:
    std::int32_t treasure_drop_id = 0;
    std::int32_t chapter_id = 0;
    std::int32_t treasure_box_id = 0;
    std::int32_t drop_rate = 0;

    std::int32_t TreasureDropId() const { return treasure_drop_id; }
    std::int32_t ChapterId() const { return chapter_id; }
    std::int32_t TreasureBoxId() const { return treasure_box_id; }
    std::int32_t DropRate() const { return drop_rate; }
};
// Boost.Describe reports only the members named here, so a new column needs its name in this list
// too.
BOOST_DESCRIBE_STRUCT(TreasureBoxDropData, (DataElementBase), (treasure_drop_id, chapter_id, treasure_box_id, drop_rate))

}

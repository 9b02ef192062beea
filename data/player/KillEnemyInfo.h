#pragma once

#include "data/DataElementBase.h"

#include <boost/describe/class.hpp>

#include <cstdint>

namespace Brenmar::Data {

// How many of one enemy the player has slain.
class KillEnemyInfo : public DataElementBase {
public:
    std::int32_t enemy_id = 0;
    std::int32_t count = 0;
};
BOOST_DESCRIBE_STRUCT(KillEnemyInfo, (DataElementBase), (enemy_id, count))

}

/*
 * Holds how strongly an equipment's ability works at one rank and the experience that the next
 * rank takes.
 */
#pragma once

#include "data/DataElementBase.h"

#include <boost/describe/class.hpp>

#include <cstdint>

namespace Brenmar::Data {

// One row of EquipmentRankMst: the ability's strength of an equipment at one rank.
class EquipRankData : public DataElementBase {
public:
    std::int32_t equip_rank_id = 0;
    std::int32_t equip_id = 0;
    std::int32_t rank = 0;
    float effect_rate = 0;
    std::int32_t next_rank_exp = 0;

    std::int32_t EquipId() const { return equip_id; }
    std::int32_t Rank() const { return rank; }
    float EffectRate() const { return effect_rate; }
    std::int32_t NextRankExp() const { return next_rank_exp; }
    // The top rank is marked by the row itself: 0 means no further rank, while 300 would mean one
    // more.
    bool IsMaxRank() const { return next_rank_exp == 0; }
};
BOOST_DESCRIBE_STRUCT(EquipRankData, (DataElementBase), (equip_rank_id, equip_id, rank, effect_rate, next_rank_exp))

}

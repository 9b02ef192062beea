/*
 * Pairs the columns of a rank row with read accessors and two derived values, the enemy link and
 * the list parsed from duv. The link is null before LazySetup and after a failed look-up, so
 * callers of EnemyData must check it.
 */
#pragma once

#include "data/DataElementBase.h"
#include "data/Forward.h"

#include <boost/describe/class.hpp>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Brenmar::Data {

// One row of EnemyRankMst: the numbers of one strength level of an enemy kind.
class EnemyRankData : public DataElementBase {
public:
    void Setup() override;
    void LazySetup() override;

    std::int32_t EnemyRankId() const { return erid; }
    std::int32_t EnemyId() const { return eid; }
    std::int32_t Hp() const { return hp; }
    std::int32_t PhysicalAttack() const { return patk; }
    std::int32_t MagicalAttack() const { return matk; }
    std::int32_t PhysicalDefense() const { return pdef; }
    std::int32_t MagicalDefense() const { return mdef; }
    float AttackInterval() const { return ai; }
    // Only the upper end is limited: 150 gives 100, while a negative value passes through.
    std::int32_t ResistanceValue() const { return std::min(rv, 100); }
    std::int32_t AbilityEffectValue() const { return aev; }
    std::int32_t AbilityEffectTime() const { return aet; }
    std::int32_t EarnExp() const { return exp; }
    std::int32_t DropCount() const { return dcnt; }
    bool IsBoss() const { return bf == 1; }
    // Unset when a number in duv is bad: "1,x" gives no list, not a list holding 1.
    std::optional<std::vector<std::int32_t>> const& DurableValues() const { return durableValues; }
    // The type is qualified because this method's name hides the class EnemyData in here.
    std::shared_ptr<Data::EnemyData> const& EnemyData() const { return enemyData; }

    // Wire fields: not public in the game's class, but read like public ones.
    std::int32_t erid = 0;
    std::int32_t eid = 0;
    std::int32_t hp = 0;
    std::int32_t patk = 0;
    std::int32_t matk = 0;
    std::int32_t pdef = 0;
    std::int32_t mdef = 0;
    float ai = 0;
    std::int32_t rv = 0;
    std::int32_t aev = 0;
    std::int32_t aet = 0;
    std::int32_t exp = 0;
    std::int32_t dcnt = 0;
    std::int32_t bf = 0;
    std::string duv;

private:
    std::shared_ptr<Data::EnemyData> enemyData;
    std::optional<std::vector<std::int32_t>> durableValues;
};
// Members missing from this list are not seen by Boost reflection.
BOOST_DESCRIBE_STRUCT(EnemyRankData, (DataElementBase), (erid, eid, hp, patk, matk, pdef, mdef, ai, rv, aev, aet, exp, dcnt, bf, duv))

}

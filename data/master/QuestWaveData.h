#pragma once

#include "data/DataElementBase.h"
#include "data/Forward.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace Brenmar::Data {

// One row of WaveMst: up to three enemy ranks that enter the field together.
class QuestWaveData : public DataElementBase {
public:
    void LazySetup() override;

    std::int32_t ChapterId() const { return chid; }
    std::int32_t SectionId() const { return sid; }
    std::int32_t WaveId() const { return wid; }
    std::int32_t EnemyRankId01() const { return e1; }
    std::int32_t EnemyRankId02() const { return e2; }
    std::int32_t EnemyRankId03() const { return e3; }
    bool IsBoss() const { return bf == 1; }
    float PopInterval() const { return pi; }
    std::shared_ptr<EnemyRankData> const& EnemyRankData01() const { return enemyRankData01; }
    std::shared_ptr<EnemyRankData> const& EnemyRankData02() const { return enemyRankData02; }
    std::shared_ptr<EnemyRankData> const& EnemyRankData03() const { return enemyRankData03; }
    // The filled slots in slot order (0 to 3 entries).
    std::vector<std::shared_ptr<EnemyRankData>> GetEnemyRankDatas() const;

    // Wire fields: not public in the game's class, but read like public ones.
    std::int32_t chid = 0;
    std::int32_t sid = 0;
    std::int32_t wid = 0;
    std::int32_t e1 = 0;
    std::int32_t e2 = 0;
    std::int32_t e3 = 0;
    std::int32_t bf = 0;
    float pi = 0;

private:
    std::shared_ptr<EnemyRankData> enemyRankData01;
    std::shared_ptr<EnemyRankData> enemyRankData02;
    std::shared_ptr<EnemyRankData> enemyRankData03;
};
BOOST_DESCRIBE_STRUCT(QuestWaveData, (DataElementBase), (chid, sid, wid, e1, e2, e3, bf, pi))

}

/*
 * Resolves a wave's enemy rank ids to shared rows and lists those found.
 */
#include "data/master/QuestWaveData.h"

#include "data/DB.h"
#include "data/master/EnemyRankData.h"
#include "data/LinkCheck.h"

namespace Brenmar::Data {

void QuestWaveData::LazySetup()
{
    auto const owner = "WaveMst chid " + std::to_string(chid) + " sid " + std::to_string(sid) + " wid " + std::to_string(wid);
    auto link = [&](std::int32_t id, std::shared_ptr<EnemyRankData>& slot) {
        // Cleared first, so a repeated pass leaves no old link when the id is 0 or has no row.
        slot.reset();
        if (id == 0)
            return;
        LinkCheck::Run(owner, [&] { slot = LinkCheck::Require(DB::GetEnemyRankData(id), "EnemyRankMst", "erid", id, owner); });
    };
    link(e1, enemyRankData01);
    link(e2, enemyRankData02);
    link(e3, enemyRankData03);
}

std::vector<std::shared_ptr<EnemyRankData>> QuestWaveData::GetEnemyRankDatas() const
{
    std::vector<std::shared_ptr<EnemyRankData>> ranks;
    for (auto const* slot : { &enemyRankData01, &enemyRankData02, &enemyRankData03 }) {
        // Empty slots are skipped, so an index here isn't a slot number: ids 0, 5, 0 give one
        // entry, at index 0.
        if (*slot)
            ranks.push_back(*slot);
    }
    return ranks;
}

}

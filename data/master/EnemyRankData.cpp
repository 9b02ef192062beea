/*
 * Fills the derived parts of a rank row: Setup parses its number list, and LazySetup links the
 * enemy row, which must be loaded by then.
 */
#include "data/master/EnemyRankData.h"

#include "data/DB.h"
#include "data/master/EnemyData.h"
#include "data/LinkCheck.h"
#include "data/MasterText.h"
#include "foundation/StringExtensions.h"

namespace Brenmar::Data {

void EnemyRankData::Setup()
{
    durableValues.reset();
    LinkCheck::Run("EnemyRankMst erid " + std::to_string(erid), [&] { durableValues = StringExtensions::ToIntArray(duv, ','); });
}

void EnemyRankData::LazySetup()
{
    auto const owner = "EnemyRankMst erid " + std::to_string(erid);
    // Reset first, so a failed look-up leaves null.
    enemyData.reset();
    LinkCheck::Run(owner, [&] { enemyData = LinkCheck::Require(DB::GetEnemyData(eid), "EnemyMst", "enemy_id", eid, owner); });
}

}

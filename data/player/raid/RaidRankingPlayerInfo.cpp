/*
 * Resolves a ranking row's icon and party units to master rows.
 */
#include "data/player/raid/RaidRankingPlayerInfo.h"

#include "data/DB.h"
#include "data/master/FavoriteIconData.h"
#include "data/master/UnitData.h"
#include "data/master/UnitRankData.h"

#include <algorithm>

namespace Brenmar::Data {

std::shared_ptr<FavoriteIconData> RaidRankingPlayerInfo::GetFavoriteIconData() const { return DB::GetIconData(fv_tcid); }

std::shared_ptr<UnitData> RaidRankingPlayerInfo::MemberUnitData(std::int32_t unitId)
{
    // An empty party slot is answered here, without asking the unit table.
    return unitId == 0 ? nullptr : DB::GetUnitData(unitId);
}

std::shared_ptr<UnitRankData> RaidRankingPlayerInfo::MemberUnitRankData(std::int32_t unitId, std::int32_t unitRank)
{
    if (unitId == 0)
        return nullptr;
    auto const& rows = DB::UnitRankDatas();
    // Both unit and rank must match: unit 1001 at rank 5 gives none when the table has it only at
    // rank 2.
    auto const found = std::ranges::find_if(rows, [&](auto const& row) { return row && row->unit_id == unitId && row->rank == unitRank; });
    return found == rows.end() ? nullptr : *found;
}

}

/*
 * Derives a level's starting experience from the rows before it and finds the level that follows.
 * LazySetup reads the shared table by position, so those rows must already be loaded.
 */
#include "data/master/PlayerLevelData.h"

#include "data/DB.h"
#include "data/MasterText.h"

#include <algorithm>

namespace Brenmar::Data {

void PlayerLevelData::LazySetup()
{
    auto const& rows = DB::PlayerLevelDatas();
    // Level 3 sums two rows; an id below 1 sums none, and one past the table sums them all.
    auto const count = std::clamp<std::int64_t>(static_cast<std::int64_t>(id) - 1, 0, static_cast<std::int64_t>(rows.size()));
    // Summed in 64 bits: downloaded experience must not overflow into a negative level start.
    std::int64_t total = 0;
    for (std::int64_t i = 0; i < count; ++i)
        total += rows[static_cast<std::size_t>(i)] ? rows[static_cast<std::size_t>(i)]->next_exp : 0;
    m_needTotalExp = MasterText::ClampToInt32(total);
}

std::shared_ptr<PlayerLevelData> PlayerLevelData::GetNextLevelData() const
{
    for (auto const& row : DB::PlayerLevelDatas()) {
        if (row && row->id == id + 1)
            return row;
    }
    return nullptr;
}

}

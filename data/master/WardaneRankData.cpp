/*
 * Works out whether a rank is the last one and which missions lead to the next, then asks the
 * player's holdings to refresh those missions. LazySetup must run before the other methods, which
 * read the mission list it builds.
 */
#include "data/master/WardaneRankData.h"

#include "data/DB.h"
#include "data/LinkCheck.h"
#include "data/master/MissionData.h"
#include "data/master/PlayerHoldings.h"
#include "platform/engine/GameService.h"
#include "foundation/StringExtensions.h"

#include <limits>

namespace Brenmar::Data {

void WardaneRankData::LazySetup()
{
    m_isNoneNextLevelAndMissions = next_rank_level == 0 && next_rank_mission.empty();
    m_isMaxRank = false;
    if (m_isNoneNextLevelAndMissions) {
        m_isMaxRank = true;
        for (auto const& row : DB::WardaneRankDatas()) {
            // Widened to 64 bits so that adding 1 to the largest int32 rank can't overflow.
            if (row && static_cast<std::int64_t>(row->rank_id) == static_cast<std::int64_t>(rank_id) + 1)
                m_isMaxRank = false;
        }
    }
    m_nextRankMissionDatas.reset();
    if (next_rank_mission.empty())
        return;
    // A text that is not a list of numbers fails this link; an id without a row is a null entry.
    LinkCheck::Run("WardaneRankMst rank_id " + std::to_string(rank_id), [&] {
        auto const ids = StringExtensions::ToLongArray(next_rank_mission, ',');
        std::vector<std::shared_ptr<MissionData>> missions;
        for (auto id : ids.value_or(std::vector<std::int64_t> {})) {
            // An id outside int32 becomes a null entry, since narrowing it could name another
            // mission.
            bool const inRange = id >= std::numeric_limits<std::int32_t>::min() && id <= std::numeric_limits<std::int32_t>::max();
            missions.push_back(inRange ? DB::GetMissionData(static_cast<std::int32_t>(id)) : nullptr);
        }
        // Assigned last, so a failure while reading the text leaves the list unset and not half
        // filled.
        m_nextRankMissionDatas = std::move(missions);
    });
}

std::vector<std::int32_t> WardaneRankData::NextRankMissionIds() const
{
    std::vector<std::int32_t> ids;
    if (m_nextRankMissionDatas) {
        for (auto const& mission : *m_nextRankMissionDatas) {
            // Null entries are dropped, so the result can be shorter than the row's list.
            if (mission)
                ids.push_back(mission->mid);
        }
    }
    return ids;
}

void WardaneRankData::UpdateNextRankMissionInfo(std::function<void()> onCompleted) const
{
    auto& player = platform::engine::InstalledOrNone<PlayerHoldings>();
    auto ids = NextRankMissionIds();
    // With nothing to refresh, completion is reported at once, before this method returns. The
    // callback is tested first because calling an empty std::function throws.
    if (ids.empty() || !player.NeedRankMissionUpdate()) {
        if (onCompleted)
            onCompleted();
        return;
    }
    player.UpdateMissionListInfo(std::move(ids), std::move(onCompleted));
}

}

/*
 * Holds the quest log's larger steps: construction, turning the collected float material into the
 * whole number sent, and counting kills per enemy id.
 */
#include "net/QuestEndRequest.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Brenmar::Net {

QuestEndRequest::QuestEndRequest(std::uint32_t playerId, std::int32_t questId, std::string transactionId)
    : PlayerPostRequest(playerId)
    , qid(questId)
    , qtid(std::move(transactionId))
{
}

void QuestEndRequest::UpdateEnhanceItems()
{
    // The floor is taken on the float itself; a sum outside the int range
    // saturates rather than being cast undefined.
    float const whole = std::floor(tempEnhacenItemCount);
    constexpr auto Lowest = std::numeric_limits<std::int32_t>::min();
    constexpr auto Highest = std::numeric_limits<std::int32_t>::max();
    // NaN is tested first because it fails both comparisons and would reach the cast. Highest
    // rounds up to 2147483648 as a float, hence `>=`: that value no longer fits.
    if (std::isnan(whole))
        gitem = 0;
    else if (whole <= static_cast<float>(Lowest))
        gitem = Lowest;
    else if (whole >= static_cast<float>(Highest))
        gitem = Highest;
    else
        gitem = static_cast<std::int32_t>(whole);
}

void QuestEndRequest::AddKillEnemyList(std::int32_t enemyId)
{
    // A linear search keeps first-kill order: kills 7, 3, 7 give 7 twice, then 3 once.
    auto found = std::find_if(kill_list.begin(), kill_list.end(), [enemyId](QuestEndKillInfo const& info) { return info.eid == enemyId; });
    if (found != kill_list.end())
        found->AddKillCount(1);
    else
        kill_list.emplace_back(enemyId, 1);
}

}

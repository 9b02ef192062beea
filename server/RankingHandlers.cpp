/*
 * Answers two list calls, turning a refused caller away before any player state is read: one lays
 * the caller's profile over the fixture's ranking, the other builds its rows from the player's
 * sections and the fixtures.
 */
#include "server/RankingHandlers.h"

#include "server/ApiHandlers.h"
#include "server/CallFields.h"
#include "server/PlayerState.h"
#include "server/ServerTime.h"
#include "server/SlayCounts.h"
#include "server/UserStatus.h"

namespace Brenmar::Server {

Answer RankingHandlers::RankingList(ApiCall const& call)
{
    auto caller = CallFields::CallerOf(call);
    if (caller.refused)
        return std::move(*caller.refused);
    auto const& account = caller.account;
    auto answer = ApiHandlers::FixtureAnswer(call);
    if (!answer.Succeeded())
        return answer;
    // A player with no kept sections is treated as having empty ones, so the profile can still be
    // built.
    auto const sections = call.players.Sections(account->playerId).value_or(boost::json::object());
    answer.Edit()["uinfo"] = UserStatus::Profile(call.fixtures, *account, sections, call.time.Now());
    return answer;
}

Answer RankingHandlers::EnemySlayCountList(ApiCall const& call)
{
    auto caller = CallFields::CallerOf(call);
    if (caller.refused)
        return std::move(*caller.refused);
    auto const& account = caller.account;
    auto const sections = call.players.Sections(account->playerId).value_or(boost::json::object());
    return Answer(boost::json::object { { "result", 0 }, { "ls", SlayCounts::List(sections, call.fixtures) } });
}

}

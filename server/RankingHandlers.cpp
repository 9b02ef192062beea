#include "server/RankingHandlers.h"

#include "server/ApiHandlers.h"
#include "server/PlayerState.h"
#include "server/ResultCode.h"
#include "server/ServerLog.h"
#include "server/SlayCounts.h"
#include "server/UserStatus.h"

#include <limits>

namespace Brenmar::Server {

namespace {

// The named player, or none when `id` names nobody the server knows.
std::optional<Account> AccountOf(ApiCall const& call)
{
    auto const* id = call.data.if_contains("id");
    if (!id || !id->is_int64() || id->as_int64() < 0 || id->as_int64() > std::numeric_limits<uint32_t>::max())
        return std::nullopt;
    return call.players.FindByPlayer(static_cast<uint32_t>(id->as_int64()));
}

std::optional<Answer> Refused(ApiCall const& call, std::optional<Account> const& account)
{
    if (account)
        return std::nullopt;
    call.log.Warning(call.api.path + ": no known player id");
    return Answer::Error(call.data.contains("id") ? ResultCode::InvalidPlayerId : ResultCode::Parameter);
}

}

Answer RankingHandlers::RankingList(ApiCall const& call)
{
    auto const account = AccountOf(call);
    if (auto refused = Refused(call, account))
        return std::move(*refused);
    auto answer = ApiHandlers::FixtureAnswer(call);
    if (!answer.Succeeded())
        return answer;
    auto const sections = call.players.Sections(account->playerId).value_or(boost::json::object());
    answer.Edit()["uinfo"] = UserStatus::Profile(call.fixtures, *account, sections);
    return answer;
}

Answer RankingHandlers::EnemySlayCountList(ApiCall const& call)
{
    auto const account = AccountOf(call);
    if (auto refused = Refused(call, account))
        return std::move(*refused);
    auto const sections = call.players.Sections(account->playerId).value_or(boost::json::object());
    return Answer(boost::json::object { { "result", 0 }, { "ls", SlayCounts::List(sections, call.fixtures) } });
}

}

#include "server/ProfileHandlers.h"

#include "server/ApiHandlers.h"
#include "server/CallFields.h"
#include "server/MasterRows.h"
#include "server/PlayerState.h"
#include "server/UserStatus.h"

#include <limits>
#include <string_view>

namespace Brenmar::Server {

namespace {

// The only screen with a costume: the home screen.
constexpr int64_t HomeScreenType = 1;
// The progress a client may record: none, the battle tutorial, the rank tutorial, all done.
constexpr int64_t TutorialEnd = 99;

Answer Store(ApiCall const& call, Account const& account, std::string_view key, int64_t value)
{
    auto answer = ApiHandlers::FixtureAnswer(call);
    if (!answer.Succeeded())
        return answer;
    call.players.Change(account.playerId, [&](boost::json::object& sections) {
        UserStatus::SeedUser(sections, call.fixtures)[key] = value;
    });
    return answer;
}

}

Answer ProfileHandlers::CostumeEdit(ApiCall const& call)
{
    auto caller = CallFields::CallerOf(call);
    if (caller.refused)
        return std::move(*caller.refused);
    if (CallFields::Int(call.data, "sctp", HomeScreenType, HomeScreenType) != HomeScreenType)
        return CallFields::Refuse(call, "'sctp' must be the home screen (1)");
    auto cosid = CallFields::Int(call.data, "cosid", 1, std::numeric_limits<int32_t>::max());
    if (!cosid || !MasterRows::Row(call.fixtures, "CostumeMst", "cosid", *cosid))
        return CallFields::Refuse(call, "'cosid' must be a costume of the costume table");
    return Store(call, *caller.account, "hm_cosid", *cosid);
}

Answer ProfileHandlers::TutorialUpdate(ApiCall const& call)
{
    auto caller = CallFields::CallerOf(call);
    if (caller.refused)
        return std::move(*caller.refused);
    auto tutorial = CallFields::Int(call.data, "tutorial", 0, TutorialEnd);
    if (!tutorial)
        return CallFields::Refuse(call, "'tutorial' must be 0 to 99");
    return Store(call, *caller.account, "tutorial", *tutorial);
}

}

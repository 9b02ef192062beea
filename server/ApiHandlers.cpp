#include "server/ApiHandlers.h"

#include "server/ApiCatalogue.h"
#include "server/FixtureStore.h"
#include "server/PlayerState.h"
#include "server/ResultCode.h"
#include "server/ServerLog.h"

#include <limits>
#include <optional>

namespace Brenmar::Server {

namespace {

std::optional<uint32_t> Uint32Of(boost::json::object const& data, std::string_view key)
{
    auto const* value = data.if_contains(key);
    if (!value)
        return std::nullopt;
    if (value->is_int64() && value->as_int64() >= 0 && value->as_int64() <= std::numeric_limits<uint32_t>::max())
        return static_cast<uint32_t>(value->as_int64());
    if (value->is_uint64() && value->as_uint64() <= std::numeric_limits<uint32_t>::max())
        return static_cast<uint32_t>(value->as_uint64());
    return std::nullopt;
}

// Player APIs name the player by `id`; one the server does not know gets
// InvalidPlayerId rather than another player's data.
std::optional<boost::json::object> RejectUnknownPlayer(ApiCall const& call)
{
    if (!call.data.contains("id"))
        return std::nullopt;
    auto id = Uint32Of(call.data, "id");
    if (id && call.players.FindByPlayer(*id))
        return std::nullopt;
    call.log.Warning(call.api.path + ": unknown player id");
    return ApiHandlers::ErrorAnswer(ResultCode::InvalidPlayerId);
}

bool Succeeded(boost::json::object const& answer)
{
    auto const* result = answer.if_contains("result");
    return result && result->is_int64() && result->as_int64() == ResultCode::None;
}

boost::json::object PlayerFixture(ApiCall const& call)
{
    if (auto rejected = RejectUnknownPlayer(call))
        return *rejected;
    return ApiHandlers::FixtureAnswer(call);
}

boost::json::object UserEntry(ApiCall const& call)
{
    auto const* nickname = call.data.if_contains("nnm");
    auto const* age = call.data.if_contains("age");
    if (!nickname || !nickname->is_string() || nickname->as_string().empty() || !age || !age->is_int64()) {
        call.log.Warning("UserEntry: nickname or age missing");
        return ApiHandlers::ErrorAnswer(ResultCode::Parameter);
    }
    auto answer = ApiHandlers::FixtureAnswer(call);
    if (!Succeeded(answer))
        return answer;
    Account account = call.players.Register(std::string(nickname->as_string()), static_cast<int32_t>(age->as_int64()));
    answer["user_id"] = std::to_string(account.userId);
    call.log.Info("UserEntry: new user " + std::to_string(account.userId) + " player " + std::to_string(account.playerId));
    return answer;
}

boost::json::object Login(ApiCall const& call)
{
    auto userId = Uint32Of(call.data, "uid");
    auto account = userId ? call.players.FindByUser(*userId) : std::nullopt;
    if (!account) {
        call.log.Warning("Login: unknown user id");
        return ApiHandlers::ErrorAnswer(ResultCode::InvalidUserId);
    }
    auto answer = ApiHandlers::FixtureAnswer(call);
    if (Succeeded(answer))
        answer["player_id"] = account->playerId;
    return answer;
}

boost::json::object UserInfo(ApiCall const& call)
{
    if (auto rejected = RejectUnknownPlayer(call))
        return *rejected;
    auto answer = ApiHandlers::FixtureAnswer(call);
    auto id = Uint32Of(call.data, "id");
    auto account = id ? call.players.FindByPlayer(*id) : std::nullopt;
    // A registered player sees the nickname and age chosen at registration.
    if (Succeeded(answer) && account && !account->nickname.empty()) {
        answer["nnm"] = account->nickname;
        answer["age"] = account->age;
    }
    return answer;
}

}

ApiHandlers::ApiHandlers()
    : m_handlers {
        { "UserEntry", &UserEntry },
        { "Login", &Login },
        { "UserInfo", &UserInfo },
    }
{
}

ApiHandlers const& ApiHandlers::Standard()
{
    static ApiHandlers const handlers;
    return handlers;
}

boost::json::object ApiHandlers::Answer(ApiCall const& call) const
{
    if (auto found = m_handlers.find(call.api.path); found != m_handlers.end())
        return found->second(call);
    if (call.api.kind == ApiKind::Player)
        return PlayerFixture(call);
    return FixtureAnswer(call);
}

boost::json::object ApiHandlers::ErrorAnswer(int32_t resultCode)
{
    return boost::json::object { { "result", resultCode } };
}

boost::json::object ApiHandlers::FixtureAnswer(ApiCall const& call)
{
    auto lookup = call.fixtures.Load(call.api);
    if (lookup.status != FixtureStore::Status::Found) {
        if (lookup.status == FixtureStore::Status::Missing)
            call.log.Warning(call.api.path + ": " + lookup.error);
        else
            call.log.Error(call.api.path + ": " + lookup.error);
        return ErrorAnswer(ResultCode::DB);
    }
    // A fixture written as a bare list of rows answers as the usual `ls` list.
    if (auto* rows = lookup.value.if_array()) {
        boost::json::object answer;
        answer["result"] = ResultCode::None;
        answer["ls"] = std::move(*rows);
        return answer;
    }
    auto* object = lookup.value.if_object();
    if (!object) {
        call.log.Error(call.api.path + ": fixture is neither an object nor a list");
        return ErrorAnswer(ResultCode::DB);
    }
    if (!object->contains("result"))
        (*object)["result"] = ResultCode::None;
    return std::move(*object);
}

}

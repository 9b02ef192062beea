#include "server/CallingPlayer.h"

#include "server/ResultCode.h"
#include "server/ServerLog.h"

#include <limits>

namespace Brenmar::Server {

CallingPlayer CallingPlayer::Of(ApiCall const& call)
{
    auto const* id = call.data.if_contains("id");
    std::optional<uint32_t> playerId;
    if (id && id->is_int64() && id->as_int64() >= 0 && id->as_int64() <= std::numeric_limits<uint32_t>::max())
        playerId = static_cast<uint32_t>(id->as_int64());
    if (!playerId) {
        call.log.Warning(call.api.path + ": 'id' is not a player id");
        return { std::nullopt, Answer::Error(ResultCode::Parameter) };
    }
    auto account = call.players.FindByPlayer(*playerId);
    if (!account) {
        call.log.Warning(call.api.path + ": unknown player id");
        return { std::nullopt, Answer::Error(ResultCode::InvalidPlayerId) };
    }
    return { std::move(account), std::nullopt };
}

}

#pragma once

#include "server/Answer.h"
#include "server/ApiCall.h"
#include "server/PlayerState.h"

#include <optional>

namespace Brenmar::Server {

// The player a request names by `id`, or the answer that refuses it:
// Parameter for an id that is no player id, InvalidPlayerId for one the
// server does not know, so no request reads or changes another's state.
struct CallingPlayer {
    std::optional<Account> account;
    std::optional<Answer> refused;

    static CallingPlayer Of(ApiCall const& call);
};

}

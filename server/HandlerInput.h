#pragma once

#include "server/Answer.h"
#include "server/ApiCall.h"
#include "server/PlayerState.h"
#include "server/ResultCode.h"

#include <boost/json/object.hpp>

#include <cstdint>
#include <optional>
#include <string_view>

namespace Brenmar::Server {

// What the handlers read from a request before anything else: whole-number
// fields in their range and the player the request names.
class HandlerInput {
public:
    // The player the request names, or the answer that refuses it.
    struct Caller {
        std::optional<Account> account;
        std::optional<Answer> refused;
    };

    // A whole number field in [min, max]; none when absent or anything else.
    static std::optional<int64_t> IntField(boost::json::object const& data, std::string_view key, int64_t min, int64_t max);
    // Logs why and answers the result code.
    static Answer Refuse(ApiCall const& call, std::string_view why, int32_t result = ResultCode::Parameter);
    // `id` must be a player the server knows: Parameter for no id, InvalidPlayerId for a stranger.
    static Caller CallerOf(ApiCall const& call);
};

}

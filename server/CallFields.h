#pragma once

#include "server/Answer.h"
#include "server/ApiCall.h"
#include "server/PlayerState.h"
#include "server/ResultCode.h"

#include <boost/json/object.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Brenmar::Server {

// Reading a request's fields and its player, as every state-changing handler does.
class CallFields {
public:
    // A whole number field in [min, max]; none when absent or anything else.
    static std::optional<int64_t> Int(boost::json::object const& data, std::string_view key, int64_t min, int64_t max);
    // A text field; empty when absent or not a text.
    static std::string Text(boost::json::object const& data, std::string_view key);
    // Logs why and answers with the result code.
    static Answer Refuse(ApiCall const& call, std::string_view why, int32_t result = ResultCode::Parameter);

    // The player the request names, or the answer that refuses it.
    struct Caller {
        std::optional<Account> account;
        std::optional<Answer> refused;
    };
    static Caller CallerOf(ApiCall const& call);
};

}

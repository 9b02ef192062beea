/*
 * Reads typed fields out of a request and finds the player it names. A field that is absent, of
 * another type or out of range comes back empty, and the caller lookup turns that into a logged
 * refusal. Of the lookup's two parts exactly one is set.
 */
#include "server/CallFields.h"

#include "server/ApiCatalogue.h"
#include "server/ServerLog.h"

#include <limits>
#include <string>

namespace Brenmar::Server {

std::optional<int64_t> CallFields::Int(boost::json::object const& data, std::string_view key, int64_t min, int64_t max)
{
    auto const* value = data.if_contains(key);
    if (!value)
        return std::nullopt;
    std::optional<int64_t> number;
    // A double such as 5.0 fits neither branch and is refused; an unsigned value is taken only up
    // to INT64_MAX, so the cast cannot turn it negative.
    if (value->is_int64())
        number = value->as_int64();
    else if (value->is_uint64() && value->as_uint64() <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
        number = static_cast<int64_t>(value->as_uint64());
    if (!number || *number < min || *number > max)
        return std::nullopt;
    return number;
}

std::string CallFields::Text(boost::json::object const& data, std::string_view key)
{
    auto const* value = data.if_contains(key);
    return value && value->is_string() ? std::string(value->as_string()) : std::string();
}

Answer CallFields::Refuse(ApiCall const& call, std::string_view why, int32_t result)
{
    call.log.Warning(call.api.path + ": " + std::string(why));
    return Answer::Error(result);
}

CallFields::Caller CallFields::CallerOf(ApiCall const& call)
{
    // The bounds make the cast to uint32_t below lossless.
    auto const id = Int(call.data, "id", 0, std::numeric_limits<uint32_t>::max());
    if (!id)
        return { std::nullopt, Refuse(call, "'id' is not a player id") };
    auto account = call.players.FindByPlayer(static_cast<uint32_t>(*id));
    if (!account)
        return { std::nullopt, Refuse(call, "unknown player id", ResultCode::InvalidPlayerId) };
    return { account, std::nullopt };
}

}

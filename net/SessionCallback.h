#pragma once

#include "net/APIType.h"

#include <cstdint>
#include <type_traits>
#include <utility>

namespace Brenmar::Net {

// Ties a callback of the callback road to the login session its request was
// asked in: after a logout ran meanwhile, calling it only says so in the log,
// since the records and screens it would touch belong to a session that is over.
class SessionCallback {
public:
    template<typename F>
    static auto Bind(APIType apiType, F callback)
    {
        auto const session = LogoutCount();
        return [apiType, session, callback = std::move(callback)](auto const&... args) {
            if (LogoutCount() != session) {
                LogDropped(apiType);
                return;
            }
            if constexpr (std::is_constructible_v<bool, F const&>) {
                if (!callback)
                    return;
            }
            callback(args...);
        };
    }

    // The logouts the installed data store has run (0 without one).
    static std::uint64_t LogoutCount();

private:
    static void LogDropped(APIType apiType);
};

}

#pragma once

#include "server/Forward.h"

#include <boost/json/object.hpp>

#include <array>
#include <string>
#include <string_view>

namespace Brenmar::Server {

// What every answer carries besides its own fields: a fresh `server_time`
// and the four version fields of the answer base. The versions come from
// the AppInfo fixture and replace whatever another fixture holds, so every
// answer agrees with the AppInfo answer (the client logs out on a changed
// master version); editing AppInfo.json while the server runs changes them
// for all answers at once, as a real data update would.
class AnswerStamp {
public:
    struct Versions {
        std::string ver { "1.0.24" };
        std::string next_ver { "1.0.24" };
        std::string mst_ver { "1" };
        std::string asset_ver { "1" };
        bool operator==(Versions const&) const = default;
    };

    static constexpr std::array<std::string_view, 5> Keys { "server_time", "ver", "next_ver", "mst_ver", "asset_ver" };

    static Versions CurrentVersions(FixtureStore const& fixtures);
    static void Apply(boost::json::object& answer, Versions const& versions, std::string const& serverTime);
    // `head` is an answer's text without the stamp fields and without its
    // closing brace; head + Tail(head, …) is the whole stamped answer. The
    // text stays valid on this thread until its next call.
    static std::string const& Tail(std::string_view head, Versions const& versions, std::string const& serverTime);
};

}

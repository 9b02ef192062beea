#pragma once

#include "server/Forward.h"

#include <boost/json/object.hpp>

namespace Brenmar::Server {

// What a handler gets for one request whose signature passed: the API, the
// parsed `data` object, the server's stores and its clock.
struct ApiCall {
    ApiEntry const& api;
    boost::json::object const& data;
    FixtureStore const& fixtures;
    PlayerState& players;
    ServerLog& log;
    ServerTime const& time;
    RaidControl const& raid;
};

}

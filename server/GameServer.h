#pragma once

#include "server/ControlDoor.h"
#include "server/DelayGate.h"
#include "server/FaultPlan.h"
#include "server/FixtureStore.h"
#include "server/Forward.h"
#include "server/HttpServer.h"
#include "server/PlayerState.h"
#include "server/RaidControl.h"
#include "server/RecentAnswers.h"
#include "server/RequestLog.h"
#include "server/ServerLog.h"
#include "server/ServerOptions.h"
#include "server/ServerTime.h"

#include <memory>
#include <string>

namespace Brenmar::Server {

// The local game server on 127.0.0.1: POST /{version}/{Name}?ts=… for every
// API of the table, plus the control endpoints on the same port, open only
// to a request carrying ControlToken() (see ControlDoor):
//   POST /_control/fault  {"api":…,"kind":…,"value":…,"times":N} or an array
//   GET|POST /_control/log  the recent request log as {"entries":[…],"dropped":N}
//   POST /_control/reset  forget faults, log, remembered answers and
//                         registered accounts (in the state file too), and
//                         release held delays
// Every request is logged as one line, answered or refused, routed or not.
// Tests start one in-process on a free port; the executable wraps the same.
class GameServer {
public:
    explicit GameServer(ServerOptions options);
    ~GameServer();
    GameServer(GameServer const&) = delete;
    GameServer& operator=(GameServer const&) = delete;

    // Opens the state file, binds, loads the --script faults and starts
    // answering. Returns once requests are served; false with `error` when
    // it could not start.
    bool Start(std::string& error);
    void Stop();

    int Port() const { return m_port; }
    std::string BaseUrl() const;
    std::string const& ControlToken() const { return m_door.Token(); }

    RequestLog& Requests() { return m_requests; }
    FaultPlan& Faults() { return m_faults; }
    PlayerState& Players() { return m_players; }
    ServerLog& Log() { return m_log; }
    DelayGate const& Delays() const { return m_delays; }
    void Reset();

    HttpServer::Connections Connections() const;
    RecentAnswers const& Repeats() const { return m_recent; }

private:
    void Route(HttpRequest request, HttpReply const& reply);
    HttpAnswer Control(HttpRequest const& request);
    HttpAnswer Catalogue(HttpRequest const& request, std::string const& name);
    HttpAnswer ControlClock(HttpRequest const& request);
    HttpAnswer ControlRaid(HttpRequest const& request);

    ServerOptions m_options;
    ServerLog m_log;
    RequestLog m_requests;
    FaultPlan m_faults;
    PlayerState m_players;
    RecentAnswers m_recent;
    DelayGate m_delays;
    ControlDoor m_door;
    FixtureStore m_fixtures;
    ServerTime m_time;
    RaidControl m_raid;
    std::unique_ptr<ApiEndpoint> m_api;
    std::unique_ptr<HttpServer> m_http;
    int m_port { 0 };
};

}

#include "server/GameServer.h"

#include "server/ApiEndpoint.h"

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>
#include <httplib.h>

#include <chrono>
#include <fstream>
#include <sstream>

namespace Brenmar::Server {

namespace {

constexpr char const* Host = "127.0.0.1";
constexpr char const* JsonType = "application/json; charset=UTF-8";

void SendError(httplib::Response& response, int status, std::string const& message)
{
    response.status = status;
    response.set_content(boost::json::serialize(boost::json::object { { "error", message } }), JsonType);
}

}

GameServer::GameServer(ServerOptions options)
    : m_options(std::move(options))
    , m_fixtures(m_options.fixtures)
{
    m_log.SetEcho(m_options.echoLog);
    ServerTime time = m_options.clock ? ServerTime(m_options.clock) : ServerTime();
    m_api = std::make_unique<ApiEndpoint>(
        ApiEndpoint::Stores { m_fixtures, m_players, m_faults, m_requests, m_log, m_delays },
        Signature(m_options.signingKey), std::move(time));
}

GameServer::~GameServer() { Stop(); }

std::string GameServer::BaseUrl() const { return "http://" + std::string(Host) + ":" + std::to_string(m_port); }

bool GameServer::Start(std::string& error)
{
    if (m_http) {
        error = "server already started";
        return false;
    }
    if (!m_options.logFile.empty() && !m_log.OpenFile(m_options.logFile)) {
        error = "cannot open log file " + m_options.logFile;
        return false;
    }
    if (!m_options.scriptFile.empty()) {
        std::ifstream file(m_options.scriptFile, std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        boost::system::error_code parseError;
        auto script = boost::json::parse(text.str(), parseError);
        if (!file || parseError) {
            error = "fault script " + m_options.scriptFile + " is not readable JSON";
            return false;
        }
        if (!m_faults.AddJson(script, error)) {
            error = "fault script " + m_options.scriptFile + ": " + error;
            return false;
        }
    }

    m_http = std::make_unique<httplib::Server>();
    // Answers are small and the client keeps its connection: without this,
    // small-packet batching holds each answer back for milliseconds.
    m_http->set_tcp_nodelay(true);
    // An idle kept connection must not hold Stop() for long.
    m_http->set_keep_alive_timeout(1);
    AddRoutes();
    if (m_options.port == 0) {
        m_port = m_http->bind_to_any_port(Host);
    } else {
        m_port = m_http->bind_to_port(Host, m_options.port) ? m_options.port : -1;
    }
    if (m_port <= 0) {
        error = "cannot listen on " + std::string(Host) + ":" + std::to_string(m_options.port);
        m_http.reset();
        m_port = 0;
        return false;
    }
    m_thread = std::thread([this] { m_http->listen_after_bind(); });
    // The socket already listens, so connections queue; waiting for the
    // accept loop makes Stop() right after Start() safe.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!m_http->is_running() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    if (!m_http->is_running()) {
        error = "server thread did not start";
        Stop();
        return false;
    }
    m_log.Info("listening on " + BaseUrl() + ", fixtures " + m_fixtures.Root().string());
    return true;
}

void GameServer::Stop()
{
    if (!m_http)
        return;
    m_delays.Open();
    m_http->stop();
    if (m_thread.joinable())
        m_thread.join();
    m_http.reset();
}

void GameServer::Reset()
{
    m_faults.Clear();
    m_requests.Clear();
    m_players.Reset();
    m_delays.Open();
}

void GameServer::AddRoutes()
{
    m_http->Post("/_control/fault", [this](httplib::Request const& request, httplib::Response& response) {
        boost::system::error_code parseError;
        auto json = boost::json::parse(request.body, parseError);
        std::string error;
        if (parseError)
            return SendError(response, 400, "fault: body is not JSON");
        if (!m_faults.AddJson(json, error))
            return SendError(response, 400, error);
        response.set_content(boost::json::serialize(boost::json::object {
                                 { "ok", true }, { "pending", m_faults.Pending() } }),
            JsonType);
    });
    auto log = [this](httplib::Request const&, httplib::Response& response) {
        response.set_content(boost::json::serialize(m_requests.ToJson()), JsonType);
    };
    m_http->Get("/_control/log", log);
    m_http->Post("/_control/log", log);
    m_http->Post("/_control/reset", [this](httplib::Request const&, httplib::Response& response) {
        Reset();
        m_log.Info("control: reset");
        response.set_content("{\"ok\":true}", JsonType);
    });
    m_http->Post(R"(/([^/_][^/]*)/([^/]+))", [this](httplib::Request const& request, httplib::Response& response) {
        m_api->Handle(request.matches[1].str(), request.matches[2].str(), request, response);
    });
}

}

#include "server/GameServer.h"

#include "server/ApiEndpoint.h"
#include "server/HttpSetup.h"

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>
#include <httplib.h>

#include <charconv>
#include <chrono>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>

namespace Brenmar::Server {

namespace {

constexpr char const* Host = "127.0.0.1";
constexpr char const* JsonType = "application/json; charset=UTF-8";

// The most delayed answers held at once: half the workers, so the reset and
// every other request still find one.
constexpr std::size_t DelayShare = 2;

void SendError(httplib::Response& response, int status, std::string const& message)
{
    response.status = status;
    response.set_content(boost::json::serialize(boost::json::object { { "error", message } }), JsonType);
}

// A request the server answers without reading its body: the connection
// closes after the answer, so the unread body is never taken for the next
// request. The library keeps a connection unless the request asked to close
// it; a provider that reports failure once the whole answer is written is
// what makes it let go.
void Refuse(httplib::Response& response, int status, std::string const& message)
{
    response.status = status;
    response.set_header("Connection", "close");
    auto body = std::make_shared<std::string>(boost::json::serialize(boost::json::object { { "error", message } }));
    response.set_content_provider(body->size(), JsonType, [body](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
        sink.write(body->data() + offset, length);
        return false;
    });
}

// Refuses a POST whose body would have to be read to its end first (no
// length) or is too long, before a byte of it is read.
bool RefusedBody(httplib::Request const& request, httplib::Response& response, std::size_t maxBody)
{
    // Each header looked up once, by names made once: this runs before
    // every answer.
    static std::string const Chunked = "Transfer-Encoding";
    static std::string const Length = "Content-Length";
    if (request.method != "POST" || request.headers.find(Chunked) != request.headers.end())
        return false;
    auto const header = request.headers.find(Length);
    if (header == request.headers.end()) {
        Refuse(response, 400, "a POST needs a Content-Length");
        return true;
    }
    std::string const& text = header->second;
    std::size_t length = 0;
    auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), length);
    if (status != std::errc() || end != text.data() + text.size()) {
        Refuse(response, 400, "Content-Length is not a number");
        return true;
    }
    if (length > maxBody) {
        Refuse(response, 413, "the body is longer than " + std::to_string(maxBody) + " bytes");
        return true;
    }
    return false;
}

}

GameServer::GameServer(ServerOptions options)
    : m_options(std::move(options))
    , m_delays(m_options.maxWorkers / DelayShare)
    , m_fixtures(m_options.fixtures)
{
    m_log.SetEcho(m_options.echoLog);
    ServerTime time = m_options.clock ? ServerTime(m_options.clock) : ServerTime();
    m_api = std::make_unique<ApiEndpoint>(
        ApiEndpoint::Stores { m_fixtures, m_players, m_faults, m_requests, m_log, m_delays, m_recent },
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

    if (!m_options.stateFile.empty()) {
        std::string notice;
        if (!m_players.KeepIn(m_options.stateFile, notice, error))
            return false;
        if (!notice.empty())
            m_log.Warning(notice);
        m_log.Info("player state kept in " + m_options.stateFile.string());
    }

    m_http = std::make_unique<httplib::Server>();
    HttpSetup::Configure(*m_http, m_options.maxWorkers, m_options.maxBodyBytes);
    AddRoutes();
    bool backlogWidened = false;
    m_port = HttpSetup::BindLoopback(*m_http, m_options.port, backlogWidened);
    if (m_port <= 0) {
        error = "cannot listen on " + std::string(Host) + ":" + std::to_string(m_options.port);
        m_http.reset();
        m_port = 0;
        return false;
    }
    if (!backlogWidened)
        m_log.Warning("could not widen the listen backlog");
    m_door.SetPort(m_port);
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
    m_recent.Clear();
    m_players.Reset();
    m_delays.Open();
}

void GameServer::AddRoutes()
{
    m_http->set_pre_routing_handler([this](httplib::Request const& request, httplib::Response& response) {
        if (RefusedBody(request, response, m_options.maxBodyBytes)) {
            m_log.Warning(request.method + " " + request.path + ": refused, status " + std::to_string(response.status));
            return httplib::Server::HandlerResponse::Handled;
        }
        if (request.path.rfind("/_control/", 0) == 0) {
            if (auto refusal = m_door.Check(request)) {
                m_log.Warning(request.path + ": refused, " + refusal->reason);
                Refuse(response, refusal->status, refusal->reason);
                return httplib::Server::HandlerResponse::Handled;
            }
        }
        return httplib::Server::HandlerResponse::Unhandled;
    });
    // What went wrong stays in the server's log; the client learns only
    // that it did.
    m_http->set_exception_handler([this](httplib::Request const& request, httplib::Response& response, std::exception_ptr thrown) {
        std::string what = "unknown exception";
        try {
            if (thrown)
                std::rethrow_exception(thrown);
        } catch (std::exception const& exception) {
            what = exception.what();
        } catch (...) {
        }
        m_log.Error(request.method + " " + request.path + ": " + what);
        response.headers.clear();
        SendError(response, 500, "internal error");
    });
    // The game's API calls come first: the library tries each route's
    // pattern in turn, and every pattern tried costs each call its matching.
    m_http->Post(R"(/(?!catalogue/)([^/_][^/]*)/([^/]+))", [this](httplib::Request const& request, httplib::Response& response) {
        m_api->Handle(request.matches[1].str(), request.matches[2].str(), request, response);
    });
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
    // The content catalogue: plain files, fetched by name (the client's
    // transport posts an empty body). Names are checked, never joined blindly.
    auto catalogue = [this](httplib::Request const& request, httplib::Response& response) {
        std::string const name = request.matches[1];
        auto const path = m_options.catalogue / name;
        std::error_code statusError;
        // "." and ".." match the name pattern; only a regular file is served.
        if (name.front() == '.' || !std::filesystem::is_regular_file(path, statusError))
            return SendError(response, 404, "catalogue: no such file");
        std::ifstream file(path, std::ios::binary);
        std::string body((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        if (!file && !file.eof())
            return SendError(response, 404, "catalogue: no such file");
        m_log.Info("catalogue: " + name);
        response.set_content(body, JsonType);
    };
    m_http->Get(R"(/catalogue/([A-Za-z0-9_.-]+))", catalogue);
    m_http->Post(R"(/catalogue/([A-Za-z0-9_.-]+))", catalogue);
}

}

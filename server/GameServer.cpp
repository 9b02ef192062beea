/*
 * Runs a game server on the loopback address. Start prepares the log file, fault script and player
 * state before it binds, so a request never meets a half-loaded store. Route then sends each
 * request to the API endpoint, the control handlers or the catalogue folder. The control handlers
 * change the stores that the API endpoint was built with, which is how a posted fault, raid phase
 * or clock step reaches later answers. Stop lets held answers finish while the HTTP server still
 * runs, and only then tears it down.
 */
#include "server/GameServer.h"

#include "server/ApiEndpoint.h"

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>

namespace Brenmar::Server {

namespace {

constexpr char const* Host = "127.0.0.1";

// The game's API paths: /{version}/{name}, two segments, the first neither
// a control nor the catalogue's.
bool SplitApiPath(std::string_view path, std::string& version, std::string& name)
{
    // The shortest path that can pass is four characters, as in "/a/b". The length test also comes
    // first so that path[1] exists when it is read.
    if (path.size() < 4 || path[0] != '/' || path[1] == '_' || path.rfind("/catalogue/", 0) == 0)
        return false;
    auto slash = path.find('/', 1);
    // Refuses an empty version ("//x"), an empty name ("/1.0/") and a third segment. The version's
    // form is not judged here, so "/x.y/AppInfo" passes and is left to the endpoint.
    if (slash == std::string_view::npos || slash == 1 || slash + 1 == path.size() || path.find('/', slash + 1) != std::string_view::npos)
        return false;
    // For "/1.0.24/AppInfo" the second slash is at 7, so the version is the 6 characters from 1
    // and the name starts at 8. Both outputs stay untouched when the split fails.
    version = std::string(path.substr(1, slash - 1));
    name = std::string(path.substr(slash + 1));
    return true;
}

// A catalogue file's name as the route takes it.
bool IsCatalogueName(std::string_view name)
{
    if (name.empty())
        return false;
    for (char c : name) {
        // Spelled out as ASCII ranges, so the locale has no say. Slash, backslash and percent are
        // outside the set, which keeps a name to one path component.
        bool const plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '.' || c == '-';
        if (!plain)
            return false;
    }
    return true;
}

}

// The initialisers read m_options because the parameter has been moved from by then. m_recent
// takes m_players, so m_players must stay declared before it in the class.
GameServer::GameServer(ServerOptions options)
    : m_options(std::move(options))
    , m_recent(m_players)
    , m_fixtures(m_options.fixtures)
{
    m_log.SetEcho(m_options.echoLog);
    // The control door's clock row moves this copy's time and the API's with it.
    m_time = m_options.clock ? ServerTime(m_options.clock) : ServerTime();
    m_api = std::make_unique<ApiEndpoint>(
        ApiEndpoint::Stores { m_fixtures, m_players, m_faults, m_requests, m_log, m_delays, m_recent, m_raid },
        Signature(m_options.signingKey), m_time);
}

// Stops while the stores still exist, since the HTTP callbacks use them through this. After an
// explicit Stop it does nothing.
GameServer::~GameServer() { Stop(); }

std::string GameServer::BaseUrl() const { return "http://" + std::string(Host) + ":" + std::to_string(m_port); }

bool GameServer::Start(std::string& error)
{
    // m_http doubles as the running flag. A failed Start and a Stop both leave it null, so Start
    // may be called again after either.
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
        // A file that did not open shows in the stream's state. An empty one opens well but fails
        // as JSON, so both end in the same message.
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
        // Done before the bind, so the first login already sees the saved accounts. A notice is
        // not a failure: it is logged and the start goes on.
        if (!m_players.KeepIn(m_options.stateFile, notice, error))
            return false;
        if (!notice.empty())
            m_log.Warning(notice);
        m_log.Info("player state kept in " + m_options.stateFile.string());
    }

    HttpServer::Limits limits;
    // Zero or less keeps the worker count that Limits starts with.
    if (m_options.maxWorkers > 0)
        limits.workers = m_options.maxWorkers;
    limits.maxConnections = m_options.maxConnections;
    limits.bodyBytes = m_options.maxBodyBytes;
    limits.deadlines = m_options.deadlines;
    m_http = std::make_unique<HttpServer>(
        limits, [this](HttpRequest request, HttpReply reply) { Route(std::move(request), reply); },
        [this](std::string const& line) { m_log.Warning(line); });
    // The gate gets the context before the server starts, so a delay asked for by the very first
    // request has somewhere to run.
    m_delays.Attach(&m_http->Context());
    m_port = m_http->Start(m_options.port, error);
    if (m_port <= 0) {
        // The gate's pointer leads into m_http, so it is cleared before m_http is destroyed.
        m_delays.Attach(nullptr);
        error = "cannot listen on " + std::string(Host) + ":" + std::to_string(m_options.port) + ": " + error;
        m_http.reset();
        m_port = 0;
        return false;
    }
    // This is the port that Start returned, which need not be the one in the options.
    m_door.SetPort(m_port);
    m_log.Info("listening on " + BaseUrl() + ", fixtures " + m_fixtures.Root().string());
    return true;
}

void GameServer::Stop()
{
    if (!m_http)
        return;
    // Held answers are made and written down before the workers stop.
    if (!m_delays.OpenAndFinish(std::chrono::seconds(5)))
        m_log.Warning("stop: some delayed answers were not made in time");
    m_http->Stop();
    m_delays.Attach(nullptr);
    m_http.reset();
}

HttpServer::Connections GameServer::Connections() const { return m_http ? m_http->Count() : HttpServer::Connections { 0, 0 }; }

// Forgets what requests and control calls have built up, faults from the script file included. The
// clock keeps its advances, and the server log keeps its lines. Delays are opened last, once the
// stores are cleared.
void GameServer::Reset()
{
    m_faults.Clear();
    m_requests.Clear();
    m_recent.Clear();
    m_players.Reset();
    m_raid.Reset();
    m_delays.Open();
}

// The tests run from the API to the controls to the catalogue, and what fits none gets 404. A GET
// on an API path ends there too, because only POST is tried as an API call.
void GameServer::Route(HttpRequest request, HttpReply const& reply)
{
    // What went wrong stays in the server's log; the client learns only
    // that it did.
    try {
        std::string version;
        std::string name;
        // The game's API calls come first: they are nearly every request.
        if (request.method == "POST" && SplitApiPath(request.path, version, name))
            return m_api->Handle(version, name, std::move(request), reply);
        if (request.path.rfind("/_control/", 0) == 0)
            return reply(Control(request));
        constexpr std::string_view CataloguePrefix = "/catalogue/";
        // A name that fails the check falls through to the same 404 as an unknown path.
        if ((request.method == "GET" || request.method == "POST") && request.path.rfind(CataloguePrefix, 0) == 0
            && IsCatalogueName(std::string_view(request.path).substr(CataloguePrefix.size())))
            return reply(Catalogue(request, request.path.substr(CataloguePrefix.size())));
        m_log.Warning(request.method + " " + request.path + ": no such route, status 404");
        reply(HttpAnswer::Error(404, "no such route"));
    } catch (std::exception const& exception) {
        m_log.Error(request.method + " " + request.path + ": " + exception.what());
        reply(HttpAnswer::Error(500, "internal error"));
    }
}

HttpAnswer GameServer::Control(HttpRequest const& request)
{
    // The door is asked before the path is looked at, so a caller without the token gets the
    // refusal even for a control path that does not exist.
    if (auto refusal = m_door.Check(request)) {
        m_log.Warning(request.path + ": refused, " + refusal->reason);
        HttpAnswer answer = HttpAnswer::Error(refusal->status, refusal->reason);
        // Closes the connection after a refusal instead of keeping it for another request.
        answer.close = true;
        return answer;
    }
    if (request.method == "POST" && request.path == "/_control/fault") {
        boost::system::error_code parseError;
        auto json = boost::json::parse(request.body, parseError);
        std::string error;
        if (parseError)
            error = "fault: body is not JSON";
        else if (!m_faults.AddJson(json, error) && error.empty())
            error = "fault: not taken";
        // A non-empty error is what marks a refusal, which is why a failure without a text was
        // given one above.
        if (!error.empty()) {
            m_log.Warning("control: fault refused, " + error);
            return HttpAnswer::Error(400, error);
        }
        m_log.Info("control: fault, " + std::to_string(m_faults.Pending()) + " pending");
        return HttpAnswer::Text(200, boost::json::serialize(boost::json::object { { "ok", true }, { "pending", m_faults.Pending() } }));
    }
    if ((request.method == "GET" || request.method == "POST") && request.path == "/_control/log") {
        m_log.Info("control: log");
        return HttpAnswer::Text(200, boost::json::serialize(m_requests.ToJson()));
    }
    if (request.method == "POST" && request.path == "/_control/reset") {
        Reset();
        m_log.Info("control: reset");
        return HttpAnswer::Text(200, "{\"ok\":true}");
    }
    if (request.method == "POST" && request.path == "/_control/clock")
        return ControlClock(request);
    if (request.method == "POST" && request.path == "/_control/raid")
        return ControlRaid(request);
    m_log.Warning(request.method + " " + request.path + ": no such route, status 404");
    return HttpAnswer::Error(404, "no such route");
}

// {"phase":N}: the raid's phase (0 to 4) over the fixture's until a reset.
HttpAnswer GameServer::ControlRaid(HttpRequest const& request)
{
    boost::system::error_code parseError;
    auto json = boost::json::parse(request.body, parseError);
    auto const* object = parseError ? nullptr : json.if_object();
    auto const* phase = object ? object->if_contains("phase") : nullptr;
    // Bad JSON, a value that is no object and an absent key all arrive here as a null pointer.
    // Boost.JSON parses 2.0 as a double and "2" as a string, so both are refused as well.
    if (!phase || !phase->is_int64() || phase->as_int64() < RaidControl::MinPhase || phase->as_int64() > RaidControl::MaxPhase) {
        m_log.Warning("control: raid refused, 'phase' must be 0 to 4");
        return HttpAnswer::Error(400, "raid: 'phase' must be 0 to 4");
    }
    m_raid.SetPhase(phase->as_int64());
    m_log.Info("control: raid phase " + std::to_string(phase->as_int64()));
    return HttpAnswer::Text(200, boost::json::serialize(boost::json::object { { "ok", true }, { "phase", phase->as_int64() } }));
}

// {"advance":S}: the server's time moves on by S seconds (0 to a year), so
// the raid's bosses spawn and escape without waiting.
HttpAnswer GameServer::ControlClock(HttpRequest const& request)
{
    // 366 days, so a leap year fits: 31,622,400 seconds. The limit holds for one call, and zero is
    // allowed and just reports the time.
    constexpr int64_t MaxAdvance = 366LL * 24 * 3600;
    boost::system::error_code parseError;
    auto json = boost::json::parse(request.body, parseError);
    auto const* object = parseError ? nullptr : json.if_object();
    auto const* advance = object ? object->if_contains("advance") : nullptr;
    if (!advance || !advance->is_int64() || advance->as_int64() < 0 || advance->as_int64() > MaxAdvance) {
        m_log.Warning("control: clock refused, 'advance' must be whole seconds from 0 to a year");
        return HttpAnswer::Error(400, "clock: 'advance' must be whole seconds from 0 to a year");
    }
    m_time.Advance(std::chrono::seconds(advance->as_int64()));
    m_log.Info("control: clock advanced " + std::to_string(advance->as_int64()) + " s, now " + m_time.NowText());
    return HttpAnswer::Text(200, boost::json::serialize(boost::json::object { { "ok", true }, { "now", m_time.NowText() } }));
}

// The content catalogue: plain files, fetched by name (the client's
// transport posts an empty body). Names are checked, never joined blindly.
HttpAnswer GameServer::Catalogue(HttpRequest const& request, std::string const& name)
{
    // Nothing is opened yet. Route has already checked that the name is not empty, which front()
    // below relies on.
    auto const path = m_options.catalogue / name;
    std::error_code statusError;
    // "." and ".." pass the name check; only a regular file is served.
    if (name.front() != '.' && std::filesystem::is_regular_file(path, statusError)) {
        std::ifstream file(path, std::ios::binary);
        std::string body((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        if (file || file.eof()) {
            m_log.Info("catalogue: " + name);
            return HttpAnswer::Text(200, std::move(body));
        }
    }
    m_log.Warning(request.method + " " + request.path + ": no such catalogue file, status 404");
    return HttpAnswer::Error(404, "catalogue: no such file");
}

}

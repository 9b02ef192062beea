// The request road over loopback.
// - ClientRound: the client's CPU for one request round through APIManager
//   (sign, send, poll, parse) with a 200-byte request and a 50 kB answer; the
//   answering server runs on its own thread, so the CPU column is the client's.
//   Goal: below 0.2 ms, printed beside TransportRound, the same exchange
//   through the transport alone (no engine, no signing, no reading).
// - ServerAnswers: the local server's answers per second to 4 clients posting
//   signed player requests at once (items per second, wall-clock time), with
//   a new connection per request and with kept connections.
#include "bench/RatioReporter.h"
#include "net/APIManager.h"
#include "net/APIPostRequest.h"
#include "net/APIResponse.h"
#include "platform/core/Current.h"
#include "platform/core/Settings.h"
#include "platform/engine/Engine.h"
#include "platform/http/CurlTransport.h"
#include "server/ServerTestClient.h"

#include <benchmark/benchmark.h>
#include <boost/describe/class.hpp>
#include <httplib.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace Brenmar::Net;

// A request whose signed data text is about 200 bytes.
class PaddedRequest : public APIPostRequest {
public:
    std::uint32_t id = 601;
    std::string memo = std::string(130, 'm');
};
BOOST_DESCRIBE_STRUCT(PaddedRequest, (APIPostRequest), (id, memo))

class Row {
public:
    std::int64_t tuid = 0;
    std::int32_t id = 0;
    std::int32_t lv = 0;
    std::int32_t exp = 0;
    std::string nm;
};
BOOST_DESCRIBE_STRUCT(Row, (), (tuid, id, lv, exp, nm))

class ListAnswer : public APIResponse {
public:
    std::vector<Row> ls;
};
BOOST_DESCRIBE_STRUCT(ListAnswer, (APIResponse), (ls))

// About 50 kB of answer.
std::string FiftyKilobyteAnswer()
{
    std::string text = R"({"result":0,"server_time":"2026/12/26 10:00:00","ver":"1.0.24","next_ver":"1.0.24","mst_ver":"1","asset_ver":"1","ls":[)";
    for (int i = 0; text.size() < 50 * 1024; ++i) {
        if (i > 0)
            text += ',';
        text += R"({"tuid":)" + std::to_string(9000000000LL + i) + R"(,"id":)" + std::to_string(1000 + i % 50) + R"(,"lv":)"
            + std::to_string(i % 99) + R"(,"exp":)" + std::to_string(i * 37) + R"(,"nm":"ユニット)" + std::to_string(i) + "\"}";
    }
    text += "]}";
    return text;
}

// A plain server on loopback answering every path with the same text, its
// connections kept and small answers sent at once.
class FixedAnswerServer {
public:
    explicit FixedAnswerServer(std::string answer)
        : m_answer(std::move(answer))
    {
        m_server.set_tcp_nodelay(true);
        m_server.set_keep_alive_timeout(1);
        m_server.Post(R"(/.*)", [this](httplib::Request const&, httplib::Response& response) {
            response.set_content(m_answer, "application/json; charset=UTF-8");
        });
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        while (!m_server.is_running())
            std::this_thread::yield();
    }
    ~FixedAnswerServer()
    {
        m_server.stop();
        m_thread.join();
    }
    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(m_port); }

private:
    std::string m_answer;
    httplib::Server m_server;
    std::thread m_thread;
    int m_port = 0;
};

void ClientRound(benchmark::State& state)
{
    FixedAnswerServer server(FiftyKilobyteAnswer());
    platform::Settings settings;
    settings.Set("server_base_url", server.BaseUrl());
    platform::Current<platform::Settings>::Scope settingsScope(settings);
    platform::engine::Engine engine;
    engine.Log().SetEcho(false);
    platform::http::CurlTransport transport;
    auto& manager = engine.CreateObject("APIManager").AddComponent<APIManager>();
    manager.SetTransport(&transport);

    std::size_t rows = 0;
    for (auto _ : state) {
        bool done = false;
        APIManager::RequestPostAPI<PaddedRequest, ListAnswer>(
            APIType::UnitList, PaddedRequest(),
            [&](PLResponse<ListAnswer> const& response) {
                rows = response.Data()->ls.size();
                done = true;
            },
            [&](PLResponse<ListAnswer> const&) {
                done = true;
                return true;
            },
            false);
        while (!done) {
            transport.Wait(std::chrono::milliseconds(1));
            engine.Step(1.0f / 30.0f);
        }
    }
    if (rows == 0)
        state.SkipWithError("no answer was parsed");
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(ClientRound)->Unit(benchmark::kMicrosecond);

void TransportRound(benchmark::State& state)
{
    FixedAnswerServer server(FiftyKilobyteAnswer());
    platform::http::CurlTransport transport;
    std::string const url = server.BaseUrl() + "/1.0.24/UnitList";
    std::string const body(200, 'b');
    std::size_t bytes = 0;
    for (auto _ : state) {
        auto request = transport.Post(url, body, "application/json; charset=UTF-8");
        while (!request->IsDone()) {
            transport.Wait(std::chrono::milliseconds(1));
            transport.Poll();
        }
        bytes = request->Body().size();
    }
    if (bytes == 0)
        state.SkipWithError("no answer arrived");
}
BENCHMARK(TransportRound)->Unit(benchmark::kMicrosecond);

Brenmar::Server::ServerTestClient& SharedServer()
{
    static Brenmar::Server::ServerTestClient client(bench::SourcePath("server/fixtures"));
    return client;
}

void ServerAnswers(benchmark::State& state)
{
    auto& shared = SharedServer();
    if (state.thread_index() == 0)
        shared.Server().Requests().Clear();
    httplib::Client client("127.0.0.1", shared.Server().Port());
    // Arg 1 keeps one connection per client, as libcurl does; arg 0 opens one per request.
    client.set_keep_alive(state.range(0) != 0);
    client.set_tcp_nodelay(true);
    std::string const body = Brenmar::Server::ServerTestClient::Body(R"({"device_type":1,"ts":"638712345678901234","id":601})");
    std::int64_t answered = 0;
    for (auto _ : state) {
        auto result = client.Post("/1.0.24/UserInfo?ts=638712345678901234", body, "application/json; charset=UTF-8");
        if (!result || result->status != 200) {
            state.SkipWithError("the server did not answer");
            break;
        }
        ++answered;
    }
    state.SetItemsProcessed(answered);
}
BENCHMARK(ServerAnswers)->ArgName("keep_alive")->Arg(0)->Arg(1)->Threads(4)->UseRealTime()->Unit(benchmark::kMicrosecond);

}

int main(int argc, char** argv)
{
    // CPU times, in microseconds.
    bench::RatioReporter reporter({ { "ClientRound", "TransportRound",
        [](double round, double transport) {
            std::printf("client round with a 50 kB answer: %.3f ms CPU (goal < 0.2 ms); %.2fx the transport alone (%.3f ms)\n",
                round / 1000.0, round / transport, transport / 1000.0);
        },
        bench::RatioReporter::Clock::Cpu } });
    return bench::RatioReporter::Main(argc, argv, reporter);
}

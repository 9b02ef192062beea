// The local game server under load, each figure beside a plain server of
// the same HTTP library set up the same way and answering fixed bytes, with
// the same load in the same run (printed as ratios after the table):
// - Answers: answers per second to 8 kept clients for a 50 kB fixture, as
//   the median ratio of twelve pairs of rounds.
// - Latency: the 99th percentile of one request's wall time at 32 and 256
//   concurrent clients, with kept connections and a new one per request.
// - Memory: resident memory grown over 100,000 requests after a warm-up.
#include "server/HttpSetup.h"
#include "server/ServerTestClient.h"

#include <benchmark/benchmark.h>
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Brenmar::Server::ServerTestClient;
using Clock = std::chrono::steady_clock;

std::string const AnswerBody = ServerTestClient::Body(R"({"device_type":1,"ts":"638712345678901234","id":601})");

// About 50 kB of rows, as a player list answer.
std::string FiftyKilobyteFixture()
{
    std::string text = R"({"result":0,"ls":[)";
    for (int i = 0; text.size() < 50 * 1024; ++i) {
        if (i > 0)
            text += ',';
        text += R"({"tuid":)" + std::to_string(9000000000LL + i) + R"(,"id":)" + std::to_string(1000 + i % 50) + R"(,"lv":)"
            + std::to_string(i % 99) + R"(,"nm":"ユニット)" + std::to_string(i) + "\"}";
    }
    return text + "]}";
}

std::filesystem::path Fixtures()
{
    static std::filesystem::path const root = [] {
        auto path = std::filesystem::temp_directory_path() / ("brenmar_bench_server_" + std::to_string(getpid()));
        std::filesystem::create_directories(path / "player");
        std::ofstream(path / "player" / "AppInfo.json") << R"({"result":0,"ver":"1.0.24","next_ver":"1.0.24","mst_ver":"1","asset_ver":"1"})";
        std::ofstream(path / "player" / "UnitList.json") << FiftyKilobyteFixture();
        // Settled files, as fixtures are in a run: read once, then cached.
        for (char const* name : { "AppInfo.json", "UnitList.json" })
            std::filesystem::last_write_time(path / "player" / name, std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
        return path;
    }();
    return root;
}

ServerTestClient& GameServer()
{
    static ServerTestClient client(Fixtures());
    return client;
}

// The baseline: the same library, set up as the game server is, answering
// the bytes it is given to every POST.
class PlainServer {
public:
    explicit PlainServer(std::string answer)
        : m_answer(std::move(answer))
    {
        Brenmar::Server::HttpSetup::Configure(m_server, 1024, 1u << 20);
        m_server.Post(R"(/.*)", [this](httplib::Request const&, httplib::Response& response) {
            response.set_content(m_answer, "application/json; charset=UTF-8");
        });
        bool widened = false;
        m_port = Brenmar::Server::HttpSetup::BindLoopback(m_server, 0, widened);
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        auto deadline = Clock::now() + std::chrono::seconds(5);
        while (!m_server.is_running() && Clock::now() < deadline)
            std::this_thread::yield();
    }
    ~PlainServer()
    {
        m_server.stop();
        m_thread.join();
    }
    int Port() const { return m_port; }

private:
    std::string m_answer;
    httplib::Server m_server;
    std::thread m_thread;
    int m_port = 0;
};

// The answers the plain server gives: what the game server answers, once.
PlainServer& PlainTwin(std::string const& api)
{
    static std::map<std::string, std::unique_ptr<PlainServer>> servers;
    auto& server = servers[api];
    if (!server) {
        auto answer = GameServer().PostRaw(api, AnswerBody);
        server = std::make_unique<PlainServer>(answer ? answer->body : std::string("{}"));
    }
    return *server;
}

struct Load {
    double seconds { 0 };
    std::vector<double> latencies; // milliseconds
    int failures { 0 };
};

Load Run(int port, std::string const& api, int clients, int requestsEach, bool kept)
{
    Load load;
    std::vector<std::vector<double>> latencies(static_cast<std::size_t>(clients));
    std::atomic<int> failures { 0 };
    std::string const path = "/1.0.24/" + api + "?ts=1";
    auto started = Clock::now();
    std::vector<std::thread> threads;
    for (int c = 0; c < clients; ++c) {
        threads.emplace_back([&, c] {
            httplib::Client http("127.0.0.1", port);
            http.set_keep_alive(kept);
            http.set_tcp_nodelay(true);
            http.set_read_timeout(std::chrono::seconds(30));
            auto& mine = latencies[static_cast<std::size_t>(c)];
            mine.reserve(static_cast<std::size_t>(requestsEach));
            for (int i = 0; i < requestsEach; ++i) {
                auto begun = Clock::now();
                auto result = http.Post(path.c_str(), AnswerBody, "application/json");
                mine.push_back(std::chrono::duration<double, std::milli>(Clock::now() - begun).count());
                if (!result || result->status != 200)
                    ++failures;
            }
        });
    }
    for (auto& thread : threads)
        thread.join();
    load.seconds = std::chrono::duration<double>(Clock::now() - started).count();
    for (auto& each : latencies)
        load.latencies.insert(load.latencies.end(), each.begin(), each.end());
    load.failures = failures;
    return load;
}

double Percentile99(std::vector<double> values)
{
    if (values.empty())
        return 0;
    auto at = values.begin() + static_cast<std::ptrdiff_t>(static_cast<double>(values.size() - 1) * 0.99);
    std::nth_element(values.begin(), at, values.end());
    return *at;
}

// The figures of this run, by name, for the ratios printed at the end.
std::map<std::string, double>& Figures()
{
    static std::map<std::string, double> figures;
    return figures;
}

int PortOf(bool game, std::string const& api) { return game ? GameServer().Server().Port() : PlainTwin(api).Port(); }
char const* Who(bool game) { return game ? "game" : "plain"; }

// Rounds of the two servers taken in pairs, back to back and in alternating
// order, and the median of the pairs' ratios kept: a machine busy with other
// work weighs on both servers of a pair alike, and one unlucky pair does not
// decide the figure.
void Answers(benchmark::State& state)
{
    int const ports[2] = { PlainTwin("UnitList").Port(), GameServer().Server().Port() };
    constexpr int Pairs = 12;
    double best[2] = { 0, 0 };
    std::vector<double> ratios;
    int failures = 0;
    for (auto _ : state) {
        for (int pair = 0; pair < Pairs; ++pair) {
            double rate[2] = { 0, 0 };
            for (int turn = 0; turn < 2; ++turn) {
                int const game = (pair + turn) % 2;
                auto load = Run(ports[game], "UnitList", 8, 400, true);
                rate[game] = static_cast<double>(load.latencies.size()) / load.seconds;
                best[game] = std::max(best[game], rate[game]);
                failures += load.failures;
            }
            ratios.push_back(rate[1] / rate[0]);
        }
    }
    std::sort(ratios.begin(), ratios.end());
    double median = ratios.empty() ? 0 : (ratios[(ratios.size() - 1) / 2] + ratios[ratios.size() / 2]) / 2;
    state.counters["plain_answers_per_s"] = best[0];
    state.counters["game_answers_per_s"] = best[1];
    state.counters["failures"] = failures;
    Figures()["answers ratio"] = median;
    Figures()["answers ratio low"] = ratios.empty() ? 0 : ratios.front();
    Figures()["answers ratio high"] = ratios.empty() ? 0 : ratios.back();
}
BENCHMARK(Answers)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

void Latency(benchmark::State& state)
{
    bool const game = state.range(0) != 0;
    int const clients = static_cast<int>(state.range(1));
    bool const kept = state.range(2) != 0;
    PlainTwin("AppInfo");
    Load load;
    for (auto _ : state)
        load = Run(PortOf(game, "AppInfo"), "AppInfo", clients, 8000 / clients, kept);
    double p99 = Percentile99(load.latencies);
    state.counters["p99_ms"] = p99;
    state.counters["failures"] = load.failures;
    Figures()["p99 " + std::to_string(clients) + (kept ? " kept " : " new ") + Who(game)] = p99;
}
BENCHMARK(Latency)
    ->ArgNames({ "game", "clients", "kept" })
    ->ArgsProduct({ { 0, 1 }, { 32, 256 }, { 1, 0 } })
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

void Memory(benchmark::State& state)
{
    bool const game = state.range(0) != 0;
    PlainTwin("AppInfo");
    int port = PortOf(game, "AppInfo");
    double grown = 0;
    for (auto _ : state) {
        Run(port, "AppInfo", 32, 10'000 / 32, true); // pools, stacks and the log ring fill up
        int64_t before = ServerTestClient::ResidentBytes();
        Run(port, "AppInfo", 32, 100'000 / 32, true);
        grown = static_cast<double>(ServerTestClient::ResidentBytes() - before) / (1 << 20);
    }
    state.counters["MB_per_100k"] = grown;
    Figures()[std::string("memory ") + Who(game)] = grown;
}
BENCHMARK(Memory)->ArgName("game")->Arg(0)->Arg(1)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

void PrintRatios()
{
    auto& f = Figures();
    auto ratio = [&](std::string const& game, std::string const& plain) {
        return f.count(game) && f.count(plain) && f[plain] != 0 ? f[game] / f[plain] : 0.0;
    };
    std::printf("\nanswers per second, 50 kB fixture / plain fixed bytes: %.2fx, the median of paired rounds"
                " (%.2f-%.2f) (goal >= 0.9x)\n",
        f["answers ratio"], f["answers ratio low"], f["answers ratio high"]);
    for (char const* load : { "32 kept", "32 new", "256 kept", "256 new" }) {
        std::string key = std::string("p99 ") + load;
        std::printf("p99 at %-8s: game %.2f ms, plain %.2f ms, %.2fx the plain server (goal: game < 100 ms)\n", load,
            f[key + " game"], f[key + " plain"], ratio(key + " game", key + " plain"));
    }
    std::printf("resident memory grown per 100k requests: game %.1f MB, plain %.1f MB (goal: game < 16 MB)\n",
        f["memory game"], f["memory plain"]);
}

}

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintRatios();
    std::filesystem::remove_all(Fixtures());
    return 0;
}

// The local game server under load, each figure beside a plain server of
// the same transport library set up the same way and answering fixed
// bytes, with the same load in the same run (printed as ratios after the
// table):
// - Answers: answers per second to 8 kept clients for a 50 kB fixture, as
//   the median ratio of twelve pairs of rounds; and the same against the
//   server of the previous HTTP library (kept here only as that figure).
// - Latency: the 99th percentile of one request's wall time at 32 and 256
//   concurrent clients, with kept connections and a new one per request,
//   and at 32 kept clients with 2,000 idle connections open.
// - Memory: resident memory grown over 100,000 requests after a warm-up.
#include "server/HttpSetup.h"
#include "server/ServerTestClient.h"

#include <benchmark/benchmark.h>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/string_body.hpp>
#include <httplib.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Brenmar::Server::ServerTestClient;
using Clock = std::chrono::steady_clock;
namespace net = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = net::ip::tcp;

// One request body serves the whole run: Twin posts it once to the game server to capture an
// answer, the plain servers replay that answer, and the client threads in Run post the same body
// to whichever server is being measured. The benchmarks leave their results in Figures() under
// text keys, and PrintRatios pairs those keys up after the last benchmark, so a key changed in one
// place must change in the other.
std::string const AnswerBody = ServerTestClient::Body(R"({"device_type":1,"ts":"638712345678901234","id":601})");

// About 50 kB of rows, as a player list answer.
std::string FiftyKilobyteFixture()
{
    std::string text = R"({"result":0,"ls":[)";
    // The size is tested before each row is added, so the text ends at most one row past 51,200
    // bytes, plus the closing brackets.
    for (int i = 0; text.size() < 50 * 1024; ++i) {
        if (i > 0)
            text += ',';
        // Row 120, for example, gets id 1020 (ids cycle through 1000-1049) and lv 21 (levels cycle
        // through 0-98). The LL suffix is needed because 9000000000 does not fit in 32 bits.
        text += R"({"tuid":)" + std::to_string(9000000000LL + i) + R"(,"id":)" + std::to_string(1000 + i % 50) + R"(,"lv":)"
            + std::to_string(i % 99) + R"(,"nm":"ユニット)" + std::to_string(i) + "\"}";
    }
    return text + "]}";
}

// The first call creates the directory and later calls return the same path. The process id in the
// name keeps two runs at the same time from writing into each other's fixtures.
std::filesystem::path Fixtures()
{
    static std::filesystem::path const root = [] {
        auto path = std::filesystem::temp_directory_path() / ("brenmar_bench_server_" + std::to_string(getpid()));
        std::filesystem::create_directories(path / "player");
        // The unnamed stream closes at the end of its statement, so the text is on disk before the
        // file's time is set back below. A stream still open there could flush later and make the
        // file look new again.
        std::ofstream(path / "player" / "AppInfo.json") << R"({"result":0,"ver":"1.0.24","next_ver":"1.0.24","mst_ver":"1","asset_ver":"1"})";
        std::ofstream(path / "player" / "UnitList.json") << FiftyKilobyteFixture();
        // Settled files, as fixtures are in a run: read once, then cached.
        for (char const* name : { "AppInfo.json", "UnitList.json" })
            std::filesystem::last_write_time(path / "player" / name, std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
        return path;
    }();
    return root;
}

// Started on first use and shared by the benchmarks. Fixtures() runs while the argument is
// evaluated, so the files exist before the server is constructed.
ServerTestClient& GameServer()
{
    static ServerTestClient client(Fixtures());
    return client;
}

// The baseline: a minimal server on the same transport library and the
// same model (a context per worker of the same fixed pool, asynchronous
// reads and writes), answering the bytes it is given to every request.
class PlainServer {
public:
    // The first accept is queued before a thread runs, and each context gets its work guard before
    // its thread starts. Without the guard, run() would return at once on a context that has no
    // connection yet, and sessions later assigned to it would never be served.
    explicit PlainServer(std::string answer)
        : m_answer(std::move(answer))
    {
        // The hint of 1 matches the single thread that runs each context. One thread per context
        // also means a session's completion handlers cannot overlap, so Session needs no lock.
        for (std::size_t i = 0; i < Brenmar::Server::HttpSetup::Workers(); ++i)
            m_contexts.push_back(std::make_unique<net::io_context>(1));
        // Port 0 lets the system pick a free port; Port() reads the chosen one back from the
        // acceptor.
        m_acceptor.emplace(*m_contexts.front(), tcp::endpoint(net::ip::make_address_v4("127.0.0.1"), 0));
        m_acceptor->listen(Brenmar::Server::HttpSetup::ListenBacklog);
        Accept();
        for (auto& context : m_contexts) {
            m_busy.push_back(net::make_work_guard(*context));
            // The thread keeps a plain pointer to the context. It stays valid while m_contexts
            // grows or moves its elements, because the vector holds unique_ptrs and not the
            // contexts themselves.
            m_threads.emplace_back([context = context.get()] { context->run(); });
        }
    }
    // stop() makes each run() return without waiting for open connections, and the acceptor is
    // only touched again once the threads are joined, since a handler could otherwise be starting
    // another accept on it.
    ~PlainServer()
    {
        for (auto& context : m_contexts)
            context->stop();
        for (auto& thread : m_threads)
            thread.join();
        m_acceptor.reset();
    }
    int Port() const { return m_acceptor->local_endpoint().port(); }

private:
    // A session is owned only by the handler of its pending read or write, through
    // shared_from_this. A handler that returns without starting the next operation drops the last
    // reference, which destroys the stream and closes the socket.
    struct Session : std::enable_shared_from_this<Session> {
        Session(tcp::socket socket, std::string const& fixed)
            : stream(std::move(socket))
            , answer(fixed)
        {
        }
        void Read()
        {
            // Beast needs a message without earlier contents for each read. The buffer is
            // deliberately not cleared, as it may already hold the first bytes of the client's
            // next request.
            request = {};
            // The deadline is renewed for each request. A kept connection that stays silent for
            // five seconds has its read end with an error, and the session goes with it.
            stream.expires_after(std::chrono::seconds(5));
            http::async_read(stream, buffer, request, [self = shared_from_this()](beast::error_code error, std::size_t) {
                if (error)
                    return;
                self->Write();
            });
        }
        void Write()
        {
            // The head is a member because the write finishes after this method has returned.
            // HTTP/1.1 connections are kept by default, so only the closing case needs a
            // Connection line.
            head = "HTTP/1.1 200 OK\r\nContent-Type: application/json; charset=UTF-8\r\nContent-Length: "
                + std::to_string(answer.size()) + (request.keep_alive() ? "\r\n\r\n" : "\r\nConnection: close\r\n\r\n");
            // Head and answer go out as one gathered write without copying the 50 kB. The array is
            // copied by async_write, but the bytes it points to are not, so both strings must stay
            // unchanged until the handler runs.
            std::array<net::const_buffer, 2> buffers { net::buffer(head), net::buffer(answer) };
            net::async_write(stream, buffers, [self = shared_from_this()](beast::error_code error, std::size_t) {
                if (error || !self->request.keep_alive()) {
                    beast::error_code ignored;
                    self->stream.socket().shutdown(tcp::socket::shutdown_send, ignored);
                    return;
                }
                self->Read();
            });
        }
        beast::tcp_stream stream;
        std::string const& answer;
        beast::flat_buffer buffer;
        http::request<http::string_body> request;
        std::string head;
    };

    // One accept is pending at a time, and its handler queues the next whether or not it
    // succeeded. Connections are dealt round robin: with four contexts, the fifth goes to the
    // first context again. m_next needs no lock, since it is used by the constructor before the
    // threads start and afterwards only on the acceptor's context.
    void Accept()
    {
        auto& home = *m_contexts[m_next++ % m_contexts.size()];
        // Passing the context ties the new socket to it, so the session's reads and writes
        // complete on that worker, while this handler itself runs on the acceptor's context.
        m_acceptor->async_accept(home, [this](beast::error_code error, tcp::socket socket) {
            if (!error) {
                socket.set_option(tcp::no_delay(true), error);
                std::make_shared<Session>(std::move(socket), m_answer)->Read();
            }
            Accept();
        });
    }

    // Declared before the contexts so that it is destroyed after them: destroying a context drops
    // its pending handlers, and with them the sessions that hold a reference to this text.
    std::string m_answer;
    std::vector<std::unique_ptr<net::io_context>> m_contexts;
    std::size_t m_next { 0 };
    std::vector<net::executor_work_guard<net::io_context::executor_type>> m_busy;
    std::optional<tcp::acceptor> m_acceptor;
    std::vector<std::thread> m_threads;
};

// The server this one replaced, kept here only as a figure to beat: the
// previous HTTP library set up as the game server had it (a worker per
// connection, grown on demand up to 1,024; short read deadlines; kept
// connections), answering the bytes it is given.
class OldServer {
public:
    // The port is bound here, before the listening thread starts, so it is known by the time the
    // constructor returns.
    explicit OldServer(std::string answer)
        : m_answer(std::move(answer))
    {
        m_server.set_tcp_nodelay(true);
        m_server.set_keep_alive_timeout(1);
        m_server.set_keep_alive_max_count(1000);
        m_server.set_read_timeout(std::chrono::seconds(2));
        m_server.set_write_timeout(std::chrono::seconds(2));
        m_server.set_payload_max_length(1u << 20);
        // The library takes ownership of the returned queue and calls its shutdown() when
        // listening ends.
        m_server.new_task_queue = [] { return new GrowingPool(1024); };
        m_server.Post(R"(/.*)", [this](httplib::Request const&, httplib::Response& response) {
            response.set_content(m_answer, "application/json; charset=UTF-8");
        });
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        // Waits for the listening thread to come up, but gives up after five seconds so that a
        // failed start cannot hang the run.
        auto deadline = Clock::now() + std::chrono::seconds(5);
        while (!m_server.is_running() && Clock::now() < deadline)
            std::this_thread::yield();
    }
    ~OldServer()
    {
        m_server.stop();
        m_thread.join();
    }
    int Port() const { return m_port; }

private:
    class GrowingPool final : public httplib::TaskQueue {
    public:
        explicit GrowingPool(std::size_t most)
            : m_most(most)
        {
        }
        ~GrowingPool() override { shutdown(); }
        // A new thread starts when queued jobs outnumber waiting workers: with two waiting, a
        // second queued job wakes one and a third adds a thread. A woken worker counts as waiting
        // until it holds the lock, but its job is still queued until then too, so the two counts
        // stay comparable. At the limit the job stays queued until a worker comes back for it.
        void enqueue(std::function<void()> job) override
        {
            std::lock_guard lock(m_mutex);
            m_jobs.push_back(std::move(job));
            if (m_jobs.size() > m_waiting && m_threads.size() < m_most)
                m_threads.emplace_back([this] { Run(); });
            else
                m_ready.notify_one();
        }
        // The threads are joined outside the lock because each worker needs the lock to see
        // m_stopping and leave. Swapping them out first leaves m_threads empty, so the
        // destructor's second call joins nothing.
        void shutdown() override
        {
            std::vector<std::thread> threads;
            {
                std::lock_guard lock(m_mutex);
                m_stopping = true;
                threads.swap(m_threads);
            }
            m_ready.notify_all();
            for (auto& thread : threads)
                thread.join();
        }

    private:
        void Run()
        {
            for (;;) {
                std::function<void()> job;
                {
                    std::unique_lock lock(m_mutex);
                    ++m_waiting;
                    m_ready.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
                    --m_waiting;
                    // The wait ends with an empty queue only when stopping, so jobs queued before
                    // shutdown are still run before the workers leave.
                    if (m_jobs.empty())
                        return;
                    job = std::move(m_jobs.front());
                    m_jobs.pop_front();
                }
                // Run without the lock, since a job may last as long as its connection and would
                // otherwise block the whole pool.
                job();
            }
        }
        std::size_t const m_most;
        std::mutex m_mutex;
        std::condition_variable m_ready;
        std::deque<std::function<void()>> m_jobs;
        std::vector<std::thread> m_threads;
        std::size_t m_waiting { 0 };
        bool m_stopping { false };
    };

    std::string m_answer;
    httplib::Server m_server;
    std::thread m_thread;
    int m_port = 0;
};

// The answers the plain servers give: what the game server answers, once.
template<typename Server>
Server& Twin(std::string const& api)
{
    // Each Server type has its own map, with one server per API name. The unique_ptr keeps
    // returned references valid as entries are added.
    static std::map<std::string, std::unique_ptr<Server>> servers;
    auto& server = servers[api];
    if (!server) {
        // The answer is captured once, when the twin is first asked for, so later rounds compare
        // servers sending the same body. If the request fails, the twin answers an empty JSON
        // object instead.
        auto answer = GameServer().PostRaw(api, AnswerBody);
        server = std::make_unique<Server>(answer ? answer->body : std::string("{}"));
    }
    return *server;
}
PlainServer& PlainTwin(std::string const& api) { return Twin<PlainServer>(api); }

// Latencies hold one entry per request sent, failed ones included.
struct Load {
    double seconds { 0 };
    std::vector<double> latencies; // milliseconds
    int failures { 0 };
};

// Starts one thread per client, each sending its requests one after another, so `clients` is also
// the highest number of requests in flight. The measured seconds run from before the first thread
// starts until the last is joined.
Load Run(int port, std::string const& api, int clients, int requestsEach, bool kept)
{
    Load load;
    // Sized for all clients up front and never resized, so each thread can fill its own row
    // without a lock.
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
                // With `kept` false the time includes opening a connection for each request; with
                // it true only the first request pays for that.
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

// Takes a copy because nth_element reorders the values. The index is rounded down: 8,000 values
// give 7999 * 0.99 = 7919.01, so the element at 7919 of the sorted order is returned, with 80
// values after it.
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

// Asking for the plain port starts that server if it does not exist yet, so callers that time
// something create the twin beforehand.
int PortOf(bool game, std::string const& api) { return game ? GameServer().Server().Port() : PlainTwin(api).Port(); }
char const* Who(bool game) { return game ? "game" : "plain"; }

// Rounds of two servers taken in pairs, back to back and in alternating
// order, and the median of the pairs' ratios kept: a machine busy with other
// work weighs on both servers of a pair alike, and one unlucky pair does not
// decide the figure.
void PairedRounds(benchmark::State& state, int baselinePort, std::string const& name)
{
    // Index 0 is the baseline and index 1 the game server, here and in the rate and best arrays.
    int const ports[2] = { baselinePort, GameServer().Server().Port() };
    constexpr int Pairs = 12;
    double best[2] = { 0, 0 };
    std::vector<double> ratios;
    int failures = 0;
    for (auto _ : state) {
        for (int pair = 0; pair < Pairs; ++pair) {
            double rate[2] = { 0, 0 };
            for (int turn = 0; turn < 2; ++turn) {
                // Pair 0 runs the baseline first (0, then 1) and pair 1 the game server first (1,
                // then 0), so neither always gains from going second.
                int const game = (pair + turn) % 2;
                // Eight clients with 400 requests each make 3,200 requests a round.
                auto load = Run(ports[game], "UnitList", 8, 400, true);
                rate[game] = static_cast<double>(load.latencies.size()) / load.seconds;
                best[game] = std::max(best[game], rate[game]);
                failures += load.failures;
            }
            ratios.push_back(rate[1] / rate[0]);
        }
    }
    std::sort(ratios.begin(), ratios.end());
    // Averages the two middle values: twelve ratios use indices 5 and 6. For an odd count both
    // indices are the same, so the middle value is returned unchanged.
    double median = ratios.empty() ? 0 : (ratios[(ratios.size() - 1) / 2] + ratios[ratios.size() / 2]) / 2;
    state.counters["baseline_answers_per_s"] = best[0];
    state.counters["game_answers_per_s"] = best[1];
    state.counters["failures"] = failures;
    Figures()[name] = median;
    Figures()[name + " low"] = ratios.empty() ? 0 : ratios.front();
    Figures()[name + " high"] = ratios.empty() ? 0 : ratios.back();
}

void Answers(benchmark::State& state) { PairedRounds(state, PlainTwin("UnitList").Port(), "answers ratio"); }
// PairedRounds already repeats its rounds, so one iteration is enough. Real time is used because
// the work happens on the client and server threads, not on the one the benchmark library
// measures.
BENCHMARK(Answers)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

void AnswersOverOldServer(benchmark::State& state) { PairedRounds(state, Twin<OldServer>("UnitList").Port(), "old ratio"); }
BENCHMARK(AnswersOverOldServer)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

void Latency(benchmark::State& state)
{
    bool const game = state.range(0) != 0;
    int const clients = static_cast<int>(state.range(1));
    bool const kept = state.range(2) != 0;
    // Called only to start both servers before the timed loop; creating the twin also starts the
    // game server.
    PlainTwin("AppInfo");
    Load load;
    // The request total is held near 8,000 whatever the client count: 32 clients send 250 each,
    // and 256 send 31 each, 7,936 in all.
    for (auto _ : state)
        load = Run(PortOf(game, "AppInfo"), "AppInfo", clients, 8000 / clients, kept);
    double p99 = Percentile99(load.latencies);
    state.counters["p99_ms"] = p99;
    state.counters["failures"] = load.failures;
    // Gives keys such as "p99 32 kept game", which PrintRatios rebuilds piece by piece.
    Figures()["p99 " + std::to_string(clients) + (kept ? " kept " : " new ") + Who(game)] = p99;
}
BENCHMARK(Latency)
    ->ArgNames({ "game", "clients", "kept" })
    ->ArgsProduct({ { 0, 1 }, { 32, 256 }, { 1, 0 } })
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// The game server's p99 at 32 kept clients while 2,000 connections that
// send nothing are open (each costs the server a socket and a buffer).
void LatencyWithIdle(benchmark::State& state)
{
    constexpr int Idle = 2000;
    // Client and server share this process, so each idle connection takes two descriptors: 4,000
    // for the pairs, and 1,024 more for the load and everything else.
    if (!ServerTestClient::RaiseOpenFiles(2 * Idle + 1024)) {
        state.SkipWithError("needs more open files than the hard limit allows");
        return;
    }
    Load load;
    for (auto _ : state) {
        std::vector<int> idle;
        for (int i = 0; i < Idle; ++i) {
            int socket = GameServer().Connect();
            // A connection that fails is left out rather than ending the run; the idle_open
            // counter shows how many were really open during the load.
            if (socket >= 0)
                idle.push_back(socket);
        }
        load = Run(GameServer().Server().Port(), "AppInfo", 32, 8000 / 32, true);
        state.counters["idle_open"] = static_cast<double>(idle.size());
        // Closed only after Run has returned, so the idle connections stay open for the whole
        // measured load.
        for (int socket : idle)
            ::close(socket);
    }
    double p99 = Percentile99(load.latencies);
    state.counters["p99_ms"] = p99;
    state.counters["failures"] = load.failures;
    Figures()["p99 32 kept idle game"] = p99;
}
BENCHMARK(LatencyWithIdle)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

// Resident memory is that of the whole process, so the figure includes what the client threads
// leave behind as well as the server. The plain server's run under the same load shows how much of
// it is not the game server's own.
void Memory(benchmark::State& state)
{
    bool const game = state.range(0) != 0;
    PlainTwin("AppInfo");
    int port = PortOf(game, "AppInfo");
    double grown = 0;
    for (auto _ : state) {
        Run(port, "AppInfo", 32, 10'000 / 32, true); // pools, stacks and the log ring fill up
        int64_t before = ServerTestClient::ResidentBytes();
        // 100,000 / 32 is exactly 3,125 requests per client, so the growth below is for the full
        // 100,000.
        Run(port, "AppInfo", 32, 100'000 / 32, true);
        grown = static_cast<double>(ServerTestClient::ResidentBytes() - before) / (1 << 20);
    }
    state.counters["MB_per_100k"] = grown;
    Figures()[std::string("memory ") + Who(game)] = grown;
}
BENCHMARK(Memory)->ArgName("game")->Arg(0)->Arg(1)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

// A benchmark left out by a filter has no entry in Figures(), and its numbers print as zero.
void PrintRatios()
{
    auto& f = Figures();
    auto ratio = [&](std::string const& game, std::string const& plain) {
        // The zero test is needed as well as the counts: reading a missing key with f[...] in the
        // same printf call inserts it as 0, after which count() finds it.
        return f.count(game) && f.count(plain) && f[plain] != 0 ? f[game] / f[plain] : 0.0;
    };
    std::printf("\nanswers per second, 50 kB fixture / plain fixed bytes: %.2fx, the median of paired rounds"
                " (%.2f-%.2f) (goal >= 0.9x)\n",
        f["answers ratio"], f["answers ratio low"], f["answers ratio high"]);
    std::printf("answers per second, 50 kB fixture / the previous HTTP library's server: %.2fx, the median of paired rounds"
                " (%.2f-%.2f) (goal >= 1.0x)\n",
        f["old ratio"], f["old ratio low"], f["old ratio high"]);
    for (char const* load : { "32 kept", "32 new", "256 kept", "256 new" }) {
        std::string key = std::string("p99 ") + load;
        std::printf("p99 at %-8s: game %.2f ms, plain %.2f ms, %.2fx the plain server (goal: game < 100 ms)\n", load,
            f[key + " game"], f[key + " plain"], ratio(key + " game", key + " plain"));
    }
    // The divisor comes from Latency's run with 32 kept clients, so the ratio is zero unless both
    // benchmarks ran.
    std::printf("p99 at 32 kept with 2,000 idle connections open: %.2f ms, %.2fx the p99 without them (goal <= 2x)\n",
        f["p99 32 kept idle game"], ratio("p99 32 kept idle game", "p99 32 kept game"));
    std::printf("resident memory grown per 100k requests: game %.1f MB, plain %.1f MB (goal: game < 16 MB)\n",
        f["memory game"], f["memory plain"]);
}

}

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    // Unknown options end the program before a benchmark has run, and so before a fixture
    // directory is created.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintRatios();
    // If no benchmark used the fixtures, this call creates the directory and then removes it. The
    // game server object still exists here, but no more requests are sent to it.
    std::filesystem::remove_all(Fixtures());
    return 0;
}

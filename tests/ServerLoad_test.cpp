// The local server under the load of a busy test run, on loopback only and
// bounded in count: kept clients hammering, slow senders and idle
// connections holding workers, and a newcomer that must not wait for them.
#include "server/ServerTestClient.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <thread>
#include <vector>

namespace Brenmar::Server {
namespace {

constexpr int KeptClients = 200;
constexpr int SlowClients = 50;
constexpr int IdleConnections = 500;
constexpr int WarmUpRequests = 50;      // per kept client on average, before memory is first measured
constexpr int RequestsPerClient = 500;  // 100,000 in all

constexpr bool MeasuresMemory = !ServerTestClient::UnderSanitizer;

TEST(ServerUnderLoad, KeptSlowAndIdleClientsAtOnce)
{
    // Both ends of every connection live in this process.
    if (!ServerTestClient::RaiseOpenFiles(4096))
        GTEST_SKIP() << "needs 4096 open files";
    ServerTestClient client(std::filesystem::path(BRENMAR_SOURCE_DIR) / "server" / "fixtures");
    std::string const path = "/1.0.24/AppInfo?ts=1";
    std::string const body = ServerTestClient::Body(R"({"device_type":1,"ts":"1"})");

    std::vector<int> held;
    for (int i = 0; i < SlowClients + IdleConnections; ++i) {
        int socket = client.Connect();
        ASSERT_GE(socket, 0) << "connection " << i;
        // A slow sender stops in the middle of its headers; an idle one sends nothing.
        if (i < SlowClients) {
            std::string partial = "POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Le";
            ASSERT_EQ(::send(socket, partial.data(), partial.size(), MSG_NOSIGNAL), static_cast<ssize_t>(partial.size()));
        }
        held.push_back(socket);
    }

    std::atomic<int> failures { 0 };
    std::atomic<int> answered { 0 };
    std::vector<std::thread> kept;
    for (int c = 0; c < KeptClients; ++c) {
        kept.emplace_back([&] {
            httplib::Client http("127.0.0.1", client.Server().Port());
            http.set_keep_alive(true);
            http.set_tcp_nodelay(true);
            http.set_read_timeout(std::chrono::seconds(20));
            for (int i = 0; i < RequestsPerClient; ++i) {
                auto result = http.Post(path.c_str(), body, "application/json");
                // A thread the machine left waiting past the keep-alive may
                // find its connection closed as it reuses it; a client then
                // sends again on a new one, and that one must be answered.
                if (!result)
                    result = http.Post(path.c_str(), body, "application/json");
                if (!result || result->status != 200 || result->body.find("\"result\":0") == std::string::npos)
                    ++failures;
                ++answered;
            }
        });
    }

    // A newcomer while every kind of connection holds workers: it must not
    // queue behind them until they time out. Starved of workers it waits
    // tens of seconds (hundreds of connections, each holding a worker a
    // second or two); the bound leaves room for a machine busy with other
    // work and a sanitizer build. Its latency is measured in bench_server.
    auto waitFor = [&](int count) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (answered < count && std::chrono::steady_clock::now() < deadline)
            std::this_thread::yield();
        return answered >= count;
    };
    EXPECT_TRUE(waitFor(KeptClients)) << "the kept clients did not get going";
    auto probe = client.PostRaw("AppInfo", body, std::chrono::seconds(5));
    EXPECT_TRUE(probe && probe->status == 200) << "the newcomer got no answer within 5 s";

    EXPECT_TRUE(waitFor(KeptClients * WarmUpRequests)) << "the warm-up did not end";
    int64_t const residentAfterWarmUp = ServerTestClient::ResidentBytes();
    for (auto& thread : kept)
        thread.join();
    int64_t const residentAtEnd = ServerTestClient::ResidentBytes();
    for (int socket : held)
        ::close(socket);

    EXPECT_EQ(failures.load(), 0);
    auto& requests = client.Server().Requests();
    auto const logged = static_cast<int64_t>(requests.Records().size());
    EXPECT_LE(logged, static_cast<int64_t>(RequestLog::MaxRecords));
    EXPECT_GE(logged + requests.Dropped(), int64_t { KeptClients } * RequestsPerClient + 1);
    if (MeasuresMemory) {
        EXPECT_LT(residentAtEnd - residentAfterWarmUp, int64_t { 24 } << 20) << "resident memory grows with the requests";
    }
}

}
}

// The local server under the load of a busy test run, on loopback only and
// bounded in count: kept clients hammering, slow senders and idle
// connections holding workers, and a newcomer that must not wait for them.
#include "server/ServerTestClient.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <atomic>
#include <barrier>
#include <fstream>
#include <thread>
#include <vector>

namespace Brenmar::Server {
namespace {

constexpr int KeptClients = 200;
constexpr int SlowClients = 50;
constexpr int IdleConnections = 500;
constexpr int WarmUpRequests = 50;      // per kept client, before memory is first measured
constexpr int RequestsPerClient = 500;  // 100,000 in all

#if defined(__SANITIZE_ADDRESS__)
constexpr bool MeasuresMemory = false; // the sanitizer's own heap says nothing of ours
#else
constexpr bool MeasuresMemory = true;
#endif

bool EnoughFileDescriptors(rlim_t wanted)
{
    rlimit limit {};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0)
        return false;
    if (limit.rlim_cur >= wanted)
        return true;
    if (limit.rlim_max < wanted)
        return false;
    limit.rlim_cur = wanted;
    return setrlimit(RLIMIT_NOFILE, &limit) == 0;
}

TEST(ServerUnderLoad, KeptSlowAndIdleClientsAtOnce)
{
    // Both ends of every connection live in this process.
    if (!EnoughFileDescriptors(4096))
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
    std::barrier started(KeptClients + 1);
    std::barrier warmedUp(KeptClients + 1);
    std::barrier measured(KeptClients + 1);
    std::vector<std::thread> kept;
    for (int c = 0; c < KeptClients; ++c) {
        kept.emplace_back([&] {
            httplib::Client http("127.0.0.1", client.Server().Port());
            http.set_keep_alive(true);
            http.set_tcp_nodelay(true);
            http.set_read_timeout(std::chrono::seconds(20));
            for (int i = 0; i < RequestsPerClient; ++i) {
                if (i == 1)
                    started.arrive_and_wait();
                if (i == WarmUpRequests) {
                    warmedUp.arrive_and_wait();
                    measured.arrive_and_wait();
                }
                auto result = http.Post(path.c_str(), body, "application/json");
                if (!result || result->status != 200 || result->body.find("\"result\":0") == std::string::npos)
                    ++failures;
            }
        });
    }

    // A newcomer while every kind of connection holds workers: it must not
    // wait for an idle or slow connection to time out (a second and more).
    started.arrive_and_wait();
    auto sent = std::chrono::steady_clock::now();
    auto probe = client.PostRaw("AppInfo", body);
    auto waited = std::chrono::steady_clock::now() - sent;
    ASSERT_TRUE(probe);
    EXPECT_EQ(probe->status, 200);
    EXPECT_LT(waited, std::chrono::milliseconds(900));

    warmedUp.arrive_and_wait();
    int64_t const residentAfterWarmUp = ServerTestClient::ResidentBytes();
    measured.arrive_and_wait();
    for (auto& thread : kept)
        thread.join();
    int64_t const residentAtEnd = ServerTestClient::ResidentBytes();
    for (int socket : held)
        ::close(socket);

    EXPECT_EQ(failures.load(), 0);
    auto& requests = client.Server().Requests();
    auto const logged = static_cast<int64_t>(requests.Records().size());
    EXPECT_LE(logged, static_cast<int64_t>(RequestLog::MaxRecords));
    EXPECT_EQ(logged + requests.Dropped(), int64_t { KeptClients } * RequestsPerClient + 1);
    if (MeasuresMemory) {
        EXPECT_LT(residentAtEnd - residentAfterWarmUp, int64_t { 24 } << 20) << "resident memory grows with the requests";
    }
}

}
}

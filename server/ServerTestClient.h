#pragma once

// For tests: a GameServer started in-process on a free port with a clock the
// test sets, and a plain HTTP client that signs like the game client.
#include "server/GameServer.h"
#include "server/Signature.h"

#include <boost/json/parse.hpp>
#include <httplib.h>

#include <arpa/inet.h>
#include <malloc.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>

namespace Brenmar::Server {

class ServerTestClient {
public:
    static constexpr char const* Key = "testkey12";

    explicit ServerTestClient(std::filesystem::path fixtures, ServerOptions options = {})
        : m_seconds(std::make_shared<std::atomic<int64_t>>(1798761600)) // 2027-01-01 UTC
    {
        options.port = 0;
        options.fixtures = std::move(fixtures);
        options.signingKey = Key;
        options.echoLog = false;
        options.clock = [seconds = m_seconds, followed = m_followed] {
            return std::chrono::system_clock::time_point(std::chrono::seconds(seconds->load() + followed->load()));
        };
        m_server = std::make_unique<GameServer>(std::move(options));
        std::string error;
        if (!m_server->Start(error))
            throw std::runtime_error("test server did not start: " + error);
    }

    GameServer& Server() { return *m_server; }
    void AdvanceClock(int64_t seconds) { *m_seconds += seconds; }
    // Loopback runs: the server's clock also moves with the client's stepped
    // game time (its whole seconds since start-up), as both clocks run on a
    // device, so neither side's BP or countdowns run ahead of the other's.
    void FollowClient(double clientSeconds) { m_followed->store(static_cast<int64_t>(clientSeconds)); }
    std::chrono::system_clock::time_point Now() const
    {
        return std::chrono::system_clock::time_point(std::chrono::seconds(m_seconds->load() + m_followed->load()));
    }

    static std::string Body(std::string const& data, std::string const& key = Key)
    {
        return "{\"data\":" + data + ",\"hash_key\":\"" + Signature(key).Sign(data) + "\"}";
    }

    httplib::Result PostRaw(std::string const& name, std::string const& body,
        std::chrono::milliseconds readTimeout = std::chrono::seconds(10))
    {
        httplib::Client client("127.0.0.1", m_server->Port());
        client.set_read_timeout(readTimeout);
        client.set_tcp_nodelay(true);
        return client.Post(("/1.0.24/" + name + "?ts=638712345678901234").c_str(), body,
            "application/json; charset=UTF-8");
    }

    // The answer object of a signed request; none when no 200 JSON came back.
    std::optional<boost::json::object> Post(std::string const& name, std::string const& data)
    {
        auto result = PostRaw(name, Body(data));
        if (!result || result->status != 200)
            return std::nullopt;
        boost::system::error_code error;
        auto json = boost::json::parse(result->body, error);
        if (error || !json.is_object())
            return std::nullopt;
        return json.as_object();
    }

    // A control request with this run's token, as the run script sends it.
    httplib::Result Control(std::string const& what, std::string const& body = "{}")
    {
        httplib::Client client("127.0.0.1", m_server->Port());
        client.set_read_timeout(std::chrono::seconds(10));
        return client.Post(("/_control/" + what).c_str(), ControlHeaders(), body, "application/json");
    }
    httplib::Headers ControlHeaders() const { return { { ControlDoor::TokenHeader, m_server->ControlToken() } }; }

    // A plain socket to the server, for requests no HTTP client would send;
    // -1 when the connection fails. The caller closes it.
    int Connect() const
    {
        int socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(m_server->Port()));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (socket >= 0 && ::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            ::close(socket);
            return -1;
        }
        return socket;
    }

    struct RawAnswer {
        bool answered { false }; // a status line came before the limit
        bool closed { false };   // the server closed the connection before the limit
        int status { 0 };
        std::string text;        // everything the server sent
    };

    // Sends `request` as it stands on a fresh connection and reads until the
    // server closes it or `limit` passes; the socket stays open for writing,
    // so a server waiting for more of the body is seen waiting.
    RawAnswer Exchange(std::string const& request, std::chrono::milliseconds limit = std::chrono::seconds(3)) const
    {
        RawAnswer answer;
        int socket = Connect();
        if (socket < 0)
            return answer;
        for (std::size_t sent = 0; sent < request.size();) {
            auto wrote = ::send(socket, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
            if (wrote <= 0)
                break;
            sent += static_cast<std::size_t>(wrote);
        }
        auto deadline = std::chrono::steady_clock::now() + limit;
        char buffer[4096];
        for (;;) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            pollfd readable { socket, POLLIN, 0 };
            if (left.count() <= 0 || ::poll(&readable, 1, static_cast<int>(left.count())) <= 0)
                break;
            auto got = ::recv(socket, buffer, sizeof buffer, 0);
            if (got <= 0) {
                answer.closed = true;
                break;
            }
            answer.text.append(buffer, static_cast<std::size_t>(got));
        }
        ::close(socket);
        if (answer.text.rfind("HTTP/1.1 ", 0) == 0 && answer.text.size() >= 12) {
            answer.answered = true;
            answer.status = std::atoi(answer.text.substr(9, 3).c_str());
        }
        return answer;
    }

    // Polls `done` until it holds or `limit` passes, for what the server
    // does on its own threads; false when it never held.
    template <typename Done>
    static bool WaitUntil(Done const& done, std::chrono::milliseconds limit = std::chrono::seconds(5))
    {
        auto const deadline = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() >= deadline)
                return done();
            std::this_thread::yield();
        }
        return true;
    }

    // Under the address sanitizer, whose own heap says nothing of ours:
    // memory is not measured, and floods are smaller.
#if defined(__SANITIZE_ADDRESS__)
    static constexpr bool UnderSanitizer = true;
#else
    static constexpr bool UnderSanitizer = false;
#endif

    // Raises this process's open-file limit to `wanted` (up to the hard
    // limit); false when the hard limit is lower. Both ends of every test
    // connection live in the test's process.
    static bool RaiseOpenFiles(rlim_t wanted)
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

    // This process's resident memory, for load tests and benchmarks.
    // What the process holds, not what its threads' allocators keep in
    // reserve: free pages go back first.
    static int64_t ResidentBytes()
    {
        ::malloc_trim(0);
        std::ifstream statm("/proc/self/statm");
        int64_t pages = 0;
        int64_t resident = 0;
        statm >> pages >> resident;
        return resident * sysconf(_SC_PAGESIZE);
    }

private:
    std::shared_ptr<std::atomic<int64_t>> m_seconds;
    std::shared_ptr<std::atomic<int64_t>> m_followed = std::make_shared<std::atomic<int64_t>>(0);
    std::unique_ptr<GameServer> m_server;
};

}

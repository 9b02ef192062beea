#pragma once

// For tests: a GameServer started in-process on a free port with a clock the
// test sets, and a plain HTTP client that signs like the game client.
#include "server/GameServer.h"
#include "server/Signature.h"

#include <boost/json/parse.hpp>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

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
        options.clock = [seconds = m_seconds] {
            return std::chrono::system_clock::time_point(std::chrono::seconds(seconds->load()));
        };
        m_server = std::make_unique<GameServer>(std::move(options));
        std::string error;
        if (!m_server->Start(error))
            throw std::runtime_error("test server did not start: " + error);
    }

    GameServer& Server() { return *m_server; }
    void AdvanceClock(int64_t seconds) { *m_seconds += seconds; }
    std::chrono::system_clock::time_point Now() const
    {
        return std::chrono::system_clock::time_point(std::chrono::seconds(m_seconds->load()));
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

    httplib::Result Control(std::string const& what, std::string const& body = "{}")
    {
        httplib::Client client("127.0.0.1", m_server->Port());
        return client.Post(("/_control/" + what).c_str(), body, "application/json");
    }

private:
    std::shared_ptr<std::atomic<int64_t>> m_seconds;
    std::unique_ptr<GameServer> m_server;
};

}

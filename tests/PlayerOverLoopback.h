#pragma once

// A logged-in player against the local server over loopback: the real road,
// reader and link pass, the server's player state behind them, the shipped
// masters loaded and the engine's clock stepped by hand.

#include "data/DB.h"
#include "data/player/User.h"
#include "data/testing/PlayerWorld.h"
#include "data/testing/ShippedMasters.h"
#include "net/APIManager.h"
#include "net/testing/NetTestScope.h"
#include "platform/http/CurlTransport.h"
#include "server/PlayerState.h"
#include "server/ServerTestClient.h"
#include "tests/LoopbackWait.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

namespace Brenmar::Testing {

class PlayerOverLoopback : public ::testing::Test {
protected:
    // Against the shipped fixture world, or a copy of it under `fixtures`.
    explicit PlayerOverLoopback(std::filesystem::path fixtures = Data::Testing::ServerFixtures())
        : client { std::move(fixtures) }
    {
        scope.settings.Set("server_base_url", client.Server().BaseUrl());
        engine.Log().SetEcho(false);
        db = &engine.CreateObject("DB").AddComponent<Data::DB>();
        Data::Testing::LoadShippedMasters();
        db->loginInfo = std::make_shared<Data::Testing::FakeLogin>(Server::PlayerState::SeedPlayerId);
        db->user = std::make_shared<Data::User>();
        manager = &engine.CreateObject("APIManager").AddComponent<Net::APIManager>();
        manager->SetTransport(&*transport);
        // Each call is stamped later than the one before, so no two calls
        // send the same signed body (which the server would take as a retry).
        scope.clock.SetSource([this] { return DateTime::FromTicks(stamp); });
    }
    ~PlayerOverLoopback() override
    {
        manager->SetTransport(nullptr);
        transport.reset();
    }

    // Moves the request clock on before the next call.
    void NextCall() { stamp += 10'000'000; }
    // Runs frames until `ended` says so (at most 20 s of game time); false if it never did.
    template<typename Ended>
    bool RunUntil(Ended&& ended)
    {
        for (int frame = 0; frame < 600 && !ended(); ++frame) {
            WaitForAnswers(manager->GetTransport());
            client.FollowClient(engine.GetTime().UnscaledTime());
            engine.Step(1.0f / 30.0f);
        }
        EXPECT_TRUE(ended()) << "the call never ended";
        return ended();
    }
    Data::User& user() { return *db->user; }

    Server::ServerTestClient client;
    std::optional<platform::http::CurlTransport> transport { std::in_place };
    Net::Testing::NetTestScope scope;
    platform::engine::Engine& engine = scope.engine;
    Data::DB* db = nullptr;
    Net::APIManager* manager = nullptr;
    std::int64_t stamp = Net::Testing::FixedTicks;
};

}

#pragma once

// A master world with a logged-in player and a scripted server for one test:
// the player's records are read from JSON answers through the real reader
// and linked by the link pass, requests go through the real road to a fake
// transport, and the deck index lives in a fresh preference store.

#include "data/DataElementUtil.h"
#include "data/LoginState.h"
#include "data/player/User.h"
#include "data/testing/MasterWorld.h"
#include "net/APIManager.h"
#include "net/testing/NetTestScope.h"
#include "platform/engine/TestSupport.h"
#include "platform/http/FakeTransport.h"
#include "platform/storage/PreferenceStore.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

namespace Brenmar::Data::Testing {

class FakeLogin : public LoginState {
public:
    explicit FakeLogin(std::uint32_t id)
        : playerId(id)
    {
    }
    DateTime LoginDateTime() const override { return DateTime::FromTicks(Net::Testing::FixedTicks); }
    float StartupTime() const override { return 0.0f; }
    bool IsRequiredReloginDateTime(DateTime) const override { return false; }
    std::uint32_t PlayerId() const override { return playerId; }
    std::uint32_t playerId;
};

class PlayerWorld : public MasterWorld {
public:
    static constexpr std::uint32_t PlayerId = 7001;
    // A plain success answer of any record without own keys.
    static constexpr char const* Ok
        = R"({"result":0,"server_time":"2026/12/26 10:00:00","ver":"1.0.24","next_ver":"1.0.24","mst_ver":"1","asset_ver":"1"})";

    PlayerWorld()
    {
        db.user = std::make_shared<Data::User>();
        db.loginInfo = std::make_shared<FakeLogin>(PlayerId);
        manager = &engine.CreateObject("APIManager").AddComponent<Net::APIManager>();
        manager->SetTransport(&transport);
    }

    Data::User& User() { return *db.user; }

    // An answer text with the success envelope and these keys after it ("k":v,...).
    static std::string Answer(std::string_view keys)
    {
        std::string text(Ok);
        text.pop_back();
        if (!keys.empty())
            text += "," + std::string(keys);
        return text + "}";
    }
    // Scripts the AppInfo step and then the request's own answer.
    void ScriptAppInfoFirst(std::string answer)
    {
        transport.Script(platform::http::FakeReply::Ok(Ok));
        transport.Script(platform::http::FakeReply::Ok(std::move(answer)));
    }
    // Steps until the scripted answers are taken but `answersLeft` (kept for
    // later requests) and nothing is in flight (the test fails, saying what
    // was left, when that takes over 200 frames), then five frames more: what
    // an answer's handler opens or starts runs on the frames after it.
    void RunRequests(std::size_t answersLeft = 0)
    {
        bool const answered = platform::engine::RunUntil(
            engine, 200, [&] { return transport.ScriptedLeft() == answersLeft && transport.InFlight() == 0; });
        EXPECT_TRUE(answered) << "the scripted answers taken but " << answersLeft << " and none in flight; left: " << transport.ScriptedLeft()
                              << ", in flight: " << transport.InFlight();
        platform::engine::StepFrames(engine, 5);
    }
    // The last request's body as posted.
    std::string LastBody() const { return transport.Posted().empty() ? std::string() : transport.Posted().back().body; }

    Net::Testing::NetTestScope net { engine };
    platform::http::FakeTransport transport;
    Net::APIManager* manager = nullptr;
    platform::storage::PreferenceStore& preferences = engine.Services().GetOrCreate<platform::storage::PreferenceStore>();
};

}

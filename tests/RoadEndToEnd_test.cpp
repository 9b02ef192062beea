// The request road against the local server over loopback: real libcurl, a
// real server on a free port, the engine's clock stepped by hand. The test
// waits only on the socket between frames, never on a timer.
#include "net/APIManager.h"
#include "net/PlayerPostRequest.h"
#include "net/testing/NetTestScope.h"
#include "platform/engine/Engine.h"
#include "platform/http/CurlTransport.h"
#include "server/ServerTestClient.h"
#include "tests/LoopbackWait.h"

#include <boost/describe/class.hpp>
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace Brenmar::Net;
using Brenmar::Server::RequestRecord;
using Brenmar::Server::ServerTestClient;

// The few player fields this scenario reads back.
class UserInfoAnswer : public APIResponse {
public:
    std::string nnm;
    // Starts at 0, so the 1 expected in the round trip can only come from the answer.
    std::int32_t rk = 0;
};
// Boost.Describe sees only what is listed here, base included; a field added to the class has to
// be added to this list as well.
BOOST_DESCRIBE_STRUCT(UserInfoAnswer, (APIResponse), (nnm, rk))

constexpr char const* NoAnswerText = "通信結果の情報がありません。\nタイトルへ戻ります。\n<size=80%>[105--1]</size>";

// Joins the real client road to a real server: the constructor points the settings at the server's
// port and hands the curl transport to the manager, a test sends a request, and Run steps frames
// until it ends. What the server received is then read from its own records. The order of the
// members matters, as they are destroyed in reverse.
class RoadOverLoopback : public ::testing::Test {
protected:
    RoadOverLoopback()
    {
        // The port is free-chosen, so the address exists only once the server member has been
        // built.
        scope.settings.Set("server_base_url", client.Server().BaseUrl());
        // Only the echo is off; the log is still kept, and tests search it.
        engine.Log().SetEcho(false);
        manager = &engine.CreateObject("APIManager").AddComponent<APIManager>();
        manager->SetTransport(&*transport);
    }

    // One frame: wait for the answers in flight (at most `gate`), then step the clock.
    bool Run(int maxFrames, float frameSeconds = 1.0f / 30.0f, std::chrono::milliseconds gate = app::TransportGate::DefaultBound)
    {
        // Game time moves by frameSeconds per frame whatever the real wait was: 300 frames at 1/30
        // make ten game seconds, and at 1.0f a frame counts as a full second. False comes back
        // when the frames run out first.
        for (int frame = 0; frame < maxFrames && !Ended(); ++frame) {
            Brenmar::Testing::WaitForAnswers(manager->GetTransport(), gate);
            engine.Step(frameSeconds);
        }
        return Ended();
    }
    // A dialog counts as an end too, because SendUserInfo passes no error callback and its
    // failures show only there.
    bool Ended() const { return completions > 0 || errorCalls > 0 || !scope.dialogs.texts.empty(); }

    void SendUserInfo()
    {
        APIManager::RequestPostAPI<PlayerPostRequest, UserInfoAnswer>(APIType::UserInfo, PlayerPostRequest(601),
            [this](PLResponse<UserInfoAnswer> const& response) {
                ++completions;
                answer = response.Data();
            });
    }

    // The server's record of what it received; stopping it first lets a
    // delayed attempt finish and be written down. Closing the client's kept
    // connections first spares the server's wait for them.
    std::vector<RequestRecord> Received(std::string const& api)
    {
        // The manager has to let go of the transport before it is destroyed. After this the
        // fixture can't send any more, so a test calls it once its requests are over.
        manager->SetTransport(nullptr);
        transport.reset();
        client.Server().Stop();
        return client.Server().Requests().RecordsOf(api);
    }

    // Declared first, so the server is up before the constructor asks for its address and goes
    // only after the transport and the engine.
    ServerTestClient client { std::string(BRENMAR_SOURCE_DIR) + "/server/fixtures" };
    // Outlives the engine, whose request road still uses it while it goes.
    std::optional<platform::http::CurlTransport> transport { std::in_place };
    Testing::NetTestScope scope;
    // Refers into the scope, so it has to be declared after it.
    platform::engine::Engine& engine = scope.engine;
    APIManager* manager = nullptr;
    int completions = 0;
    int errorCalls = 0;
    std::shared_ptr<UserInfoAnswer> answer;
};

TEST_F(RoadOverLoopback, AppInfoThenAPlayerRequestRoundTrip)
{
    // The wrapper asks for AppInfo first and sends the player request after it, which the two
    // records below confirm in that order.
    APIManager::RequestPostAppInfoWrapper<PlayerPostRequest, UserInfoAnswer>(APIType::UserInfo, PlayerPostRequest(601),
        [this](PLResponse<UserInfoAnswer> const& response) {
            ++completions;
            answer = response.Data();
        },
        [this](PLResponse<UserInfoAnswer> const&) {
            ++errorCalls;
            return false;
        });
    ASSERT_TRUE(Run(300));
    ASSERT_EQ(completions, 1) << (scope.dialogs.texts.empty() ? "" : scope.dialogs.texts[0]);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->nnm, "ブレンマー");
    EXPECT_EQ(answer->rk, 1);
    EXPECT_FALSE(scope.dialogs.panelShown);

    auto const all = client.Server().Requests().Records();
    // Stops the test unless there are exactly two, as both are indexed next.
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].api, "AppInfo");
    EXPECT_EQ(all[1].api, "UserInfo");
    for (auto const& record : all) {
        EXPECT_TRUE(record.signatureOk) << record.api;
        EXPECT_EQ(record.version, "1.0.24");
        EXPECT_EQ(record.timeStamp, record.data.at("ts").as_string()) << "the query carries the record's stamp";
    }
    EXPECT_EQ(all[1].data.at("id").as_int64(), 601);
}

TEST_F(RoadOverLoopback, ABadSignatureIsRefused)
{
    // Changed after the fixture is set up but before sending, so the request is signed with a key
    // the server doesn't share.
    scope.settings.Set("signing_key", "wrongkey9");
    SendUserInfo();
    ASSERT_TRUE(Run(300));
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(scope.dialogs.texts, std::vector<std::string> { "ハッシュ値不正エラーです。\nタイトルへ戻ります。\n<size=80%>[105-3]</size>" });
    // The logout is checked only after the dialog is closed, with the player's way back to the
    // title.
    scope.dialogs.Close(0);
    EXPECT_EQ(scope.store.logouts, 1);
    auto const received = Received("UserInfo");
    ASSERT_EQ(received.size(), 1u) << "a refused signature is not retried";
    EXPECT_FALSE(received[0].signatureOk);
}

// One fault and how the call must end. `attempts` counts the first send too: with status 503
// twice, two attempts fail and the third is answered, making 3.
struct FaultCase {
    char const* name;
    char const* fault;
    float frameSeconds;
    std::size_t attempts;
    char const* dialog; // null: the call completes
    // How long a frame waits for an answer: briefly where the server is told to
    // hold it past the road's time-out, so the game's clock runs on meanwhile.
    std::chrono::milliseconds gate = app::TransportGate::DefaultBound;
};

// Found by GoogleTest through the argument's type; without it a failing case would be printed as
// raw bytes.
void PrintTo(FaultCase const& c, std::ostream* os) { *os << c.name; }

class RoadFaults : public RoadOverLoopback, public ::testing::WithParamInterface<FaultCase> { };

TEST_P(RoadFaults, EndInTheDialogWithTheRetriesOnRecord)
{
    auto const& c = GetParam();
    // Set before the request is sent, or the first attempt could slip past the fault.
    auto added = client.Control("fault", c.fault);
    ASSERT_TRUE(added);
    ASSERT_EQ(added->status, 200) << added->body;

    SendUserInfo();
    // Enough frames for four full time-outs at the case's frame length.
    ASSERT_TRUE(Run(4000, c.frameSeconds, c.gate)) << "the call never ended";
    if (c.dialog) {
        EXPECT_EQ(completions, 0);
        EXPECT_EQ(scope.dialogs.texts, std::vector<std::string> { c.dialog });
    } else {
        EXPECT_EQ(completions, 1);
        EXPECT_TRUE(scope.dialogs.texts.empty());
    }
    EXPECT_FALSE(scope.dialogs.panelShown) << "the panel is gone and input is unlocked";
    // The request's hash_key must not turn up in either log, on the failing roads included.
    EXPECT_FALSE(engine.Log().Contains("hash_key"));
    EXPECT_FALSE(scope.log.Contains("hash_key"));

    // Stops the server, so attempts it was still holding are in the records before they're
    // counted.
    auto const received = Received("UserInfo");
    EXPECT_EQ(received.size(), c.attempts);
    for (auto const& record : received)
        EXPECT_EQ(record.data, received.front().data) << "every retry sends the same record";
}

// Faults that persist for four attempts end in the no-answer dialog, 404 among them; those lifted
// earlier let the call complete. A broken body, maintenance and the result codes are answers in
// themselves and end after one attempt. The names become test names, so they may hold only
// letters, digits and underscores and must differ.
INSTANTIATE_TEST_SUITE_P(Cases, RoadFaults,
    ::testing::Values(
        FaultCase { "delay_past_deadline", R"({"api":"UserInfo","kind":"delay","value":600000,"times":4})", 1.0f, 4, NoAnswerText, std::chrono::milliseconds(10) },
        FaultCase { "delay_once", R"({"api":"UserInfo","kind":"delay","value":600000,"times":1})", 1.0f, 2, nullptr, std::chrono::milliseconds(10) },
        FaultCase { "drop", R"({"api":"UserInfo","kind":"drop","times":4})", 1.0f / 30.0f, 4, NoAnswerText },
        FaultCase { "status_503", R"({"api":"UserInfo","kind":"status","value":503,"times":4})", 1.0f / 30.0f, 4, NoAnswerText },
        FaultCase { "status_503_twice", R"({"api":"UserInfo","kind":"status","value":503,"times":2})", 1.0f / 30.0f, 3, nullptr },
        FaultCase { "status_404", R"({"api":"UserInfo","kind":"status","value":404,"times":4})", 1.0f / 30.0f, 4, NoAnswerText },
        FaultCase { "broken_body", R"({"api":"UserInfo","kind":"broken","times":1})", 1.0f / 30.0f, 1, NoAnswerText },
        FaultCase { "maintenance", R"({"api":"UserInfo","kind":"maintenance","times":1})", 1.0f / 30.0f, 1,
            "ただいまメンテナンス中です。\n終了までお待ちください。\nタイトルへ戻ります。\n<size=80%>[105-99]</size>" },
        FaultCase { "stamina_full", R"({"api":"UserInfo","kind":"result","value":12,"times":1})", 1.0f / 30.0f, 1,
            "既にスタミナは全回復してます。\n<size=80%>[105-12]</size>" },
        FaultCase { "unknown_code", R"({"api":"UserInfo","kind":"result","value":7777,"times":1})", 1.0f / 30.0f, 1,
            "不明なエラーです。\nタイトルへ戻ります。\n<size=80%>[105--1]</size>" }),
    [](auto const& info) { return std::string(info.param.name); });

TEST_F(RoadOverLoopback, AFailedAppInfoStepNeverSendsTheRequest)
{
    // Four times covers every attempt of the AppInfo step; one fewer and the last would succeed
    // and the player request would follow.
    auto added = client.Control("fault", R"({"api":"AppInfo","kind":"status","value":503,"times":4})");
    ASSERT_TRUE(added);
    ASSERT_EQ(added->status, 200) << added->body;
    std::optional<PLResponse<UserInfoAnswer>> seen;
    APIManager::RequestPostAppInfoWrapper<PlayerPostRequest, UserInfoAnswer>(APIType::UserInfo, PlayerPostRequest(601),
        [this](PLResponse<UserInfoAnswer> const&) { ++completions; },
        [this, &seen](PLResponse<UserInfoAnswer> const& response) {
            ++errorCalls;
            seen = response;
            return false;
        });
    ASSERT_TRUE(Run(400));
    EXPECT_EQ(completions, 0);
    ASSERT_TRUE(seen);
    // The error comes through the player request's callback but carries 101, the number of the
    // step that failed, and not UserInfo's 105. The dialog below shows the same number.
    EXPECT_EQ(seen->APINumber(), 101);
    EXPECT_EQ(seen->RequestError(), PLRequestError::Request);
    EXPECT_EQ(seen->ErrorMessage(), "503");
    EXPECT_EQ(scope.dialogs.texts, std::vector<std::string> { "通信結果の情報がありません。\nタイトルへ戻ります。\n<size=80%>[101--1]</size>" });
    EXPECT_FALSE(scope.dialogs.panelShown);
    // Reading AppInfo's records stops the server, so the check after it sees the final log.
    EXPECT_EQ(Received("AppInfo").size(), 4u);
    EXPECT_TRUE(client.Server().Requests().RecordsOf("UserInfo").empty());
}

TEST_F(RoadOverLoopback, AServerThatIsGoneEndsAfterTheRetries)
{
    // Stopped before the request, so nothing listens on the port and each attempt fails to
    // connect.
    client.Server().Stop();
    SendUserInfo();
    ASSERT_TRUE(Run(400));
    EXPECT_EQ(scope.dialogs.texts, std::vector<std::string> { NoAnswerText });
    // With the server gone there are no records to count, so the engine's log has to show that the
    // fourth attempt was made.
    EXPECT_TRUE(engine.Log().Contains("API 105 attempt 4 failed: Request"));
}

}

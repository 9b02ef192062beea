/*
 * Drives the server over HTTP with faults planted through its control endpoint or a script file,
 * and checks what a client sees. Observe reduces a raw reply to one category, so the tests can
 * compare sequences of attempts. Where the reply alone does not tell enough, they look into the
 * server's own request log, delay gate and fault plan. Each test starts its own server, so faults
 * and log entries do not carry over.
 */
#include "server/ServerTestClient.h"

#include <boost/json/serialize.hpp>
#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <thread>
#include <unistd.h>

namespace Brenmar::Server {
namespace {

std::filesystem::path PlayerFixtures()
{
    return std::filesystem::path(BRENMAR_SOURCE_DIR) / "server" / "fixtures";
}

constexpr char const* AppInfoData = R"({"device_type":1,"ts":"638712345678901234"})";

enum class Seen {
    Healthy,     // 200 with result 0
    NoAnswer,    // the connection broke or timed out
    Status503,   // the injected status
    NotJson,     // 200 with a body no reader takes
    Result12,    // result ApMax
    Maintenance, // result 99 with maintenance information
};

// The order matters: a missing reply has no status to read, and an injected status is recognised
// before its body is parsed, since that body need not be an answer.
Seen Observe(httplib::Result const& result)
{
    if (!result)
        return Seen::NoAnswer;
    if (result->status == 503)
        return Seen::Status503;
    boost::system::error_code error;
    auto json = boost::json::parse(result->body, error);
    if (error || !json.is_object())
        return Seen::NotJson;
    auto const& answer = json.as_object();
    auto code = answer.at("result").as_int64();
    if (code == 12)
        return Seen::Result12;
    // A 99 without `mainte_info` falls through to the check below and fails there.
    if (code == 99 && answer.contains("mainte_info"))
        return Seen::Maintenance;
    // An unexpected code is recorded as a failure with its number, though Healthy is still
    // returned.
    EXPECT_EQ(code, 0);
    return Seen::Healthy;
}

struct FaultCase {
    char const* name;
    char const* fault;
    Seen seen;
};

// GoogleTest finds this by argument-dependent lookup and prints the fault's JSON for a failing
// case.
void PrintTo(FaultCase const& c, std::ostream* os) { *os << c.fault; }

class FaultKinds : public ::testing::TestWithParam<FaultCase> {};

// Each kind does what it says on exactly `times` attempts, then the API
// recovers; another API is never touched.
TEST_P(FaultKinds, ActsForItsTimesThenRecovers)
{
    ServerTestClient client(PlayerFixtures());
    auto added = client.Control("fault", GetParam().fault);
    ASSERT_TRUE(added);
    ASSERT_EQ(added->status, 200) << added->body;

    auto body = ServerTestClient::Body(AppInfoData);
    // Sent between planting the fault and the first AppInfo, so a plan that ignored the API name
    // would spend a turn here.
    EXPECT_EQ(Observe(client.PostRaw("Login", ServerTestClient::Body(R"({"device_type":1,"ts":"1","uid":1})"))),
        Seen::Healthy);
    // Two attempts, matching `times` 2 in the table's rows; the third, after the loop, must be
    // healthy.
    for (int attempt = 0; attempt < 2; ++attempt) {
        SCOPED_TRACE(attempt);
        EXPECT_EQ(Observe(client.PostRaw("AppInfo", body)), GetParam().seen);
    }
    EXPECT_EQ(Observe(client.PostRaw("AppInfo", body)), Seen::Healthy);

    // Even a dropped attempt is logged, and RecordsOf leaves the Login out, so three entries are
    // expected.
    auto logged = client.Server().Requests().RecordsOf("AppInfo");
    ASSERT_EQ(logged.size(), 3u);
    EXPECT_FALSE(logged[0].fault.empty());
    EXPECT_FALSE(logged[1].fault.empty());
    EXPECT_TRUE(logged[2].fault.empty());
    EXPECT_TRUE(logged[0].signatureOk);
}

INSTANTIATE_TEST_SUITE_P(Server, FaultKinds,
    ::testing::Values(FaultCase { "Delay", R"({"api":"AppInfo","kind":"delay","value":5,"times":2})", Seen::Healthy },
        FaultCase { "Drop", R"({"api":"AppInfo","kind":"drop","times":2})", Seen::NoAnswer },
        FaultCase { "Status", R"({"api":"AppInfo","kind":"status","value":503,"times":2})", Seen::Status503 },
        FaultCase { "Broken", R"({"api":"AppInfo","kind":"broken","times":2})", Seen::NotJson },
        FaultCase { "Result", R"({"api":"AppInfo","kind":"result","value":12,"times":2})", Seen::Result12 },
        FaultCase { "Maintenance", R"({"api":"AppInfo","kind":"maintenance","times":2})", Seen::Maintenance }),
    [](::testing::TestParamInfo<FaultCase> const& info) { return std::string(info.param.name); });

TEST(Faults, DelayHoldsTheAnswerUntilItsTimeOrAReset)
{
    ServerTestClient client(PlayerFixtures());
    ASSERT_EQ(client.Control("fault", R"({"api":"AppInfo","kind":"delay","value":40})")->status, 200);
    // Held, the answer is not made yet: nothing is recorded until it is.
    std::atomic<bool> holding { false };
    std::atomic<std::size_t> recordedWhileHeld { 0 };
    // The post below blocks until the answer comes, so a second thread has to look while it is
    // held. The wait also ends on a record, so a delay missed between two looks fails the test
    // without waiting further.
    std::thread watcher([&] {
        ServerTestClient::WaitUntil(
            [&] { return client.Server().Delays().Held() != 0 || !client.Server().Requests().Records().empty(); });
        holding = client.Server().Delays().Held() == 1;
        if (holding)
            recordedWhileHeld = client.Server().Requests().Records().size();
    });
    EXPECT_EQ(Observe(client.PostRaw("AppInfo", ServerTestClient::Body(AppInfoData))), Seen::Healthy);
    watcher.join();
    EXPECT_TRUE(holding) << "the answer was never held";
    EXPECT_EQ(recordedWhileHeld, 0u);
    EXPECT_EQ(client.Server().Requests().Records().size(), 1u) << "its time passed and it was made";

    // A client that gives up sees no answer; the reset lets the held one go.
    ASSERT_EQ(client.Control("fault", R"({"api":"AppInfo","kind":"delay","value":600000})")->status, 200);
    // The client stops waiting after 50 ms of a 600000 ms delay, and the answer stays held without
    // it.
    EXPECT_EQ(Observe(client.PostRaw("AppInfo", ServerTestClient::Body(AppInfoData), std::chrono::milliseconds(50))),
        Seen::NoAnswer);
    EXPECT_EQ(client.Server().Delays().Held(), 1u);
    ASSERT_EQ(client.Control("reset")->status, 200);
}

// Delays are timers and hold no worker: with every request of a flood
// delayed, more of them than there are workers, the reset still gets
// through and lets the held ones go.
TEST(Faults, ResetReleasesHeldDelaysWhenEveryRequestIsDelayed)
{
    ServerOptions options;
    options.maxWorkers = 2;
    ServerTestClient client(PlayerFixtures(), options);
    // 3600000 is the longest delay FromJson accepts, and `times` -1 covers all eight requests.
    ASSERT_EQ(client.Control("fault", R"({"api":"AppInfo","kind":"delay","value":3600000,"times":-1})")->status, 200);
    // Starts as NotJson, which the final comparison rejects, so a sender that stored nothing would
    // be noticed. The vector must keep its size, as each thread holds a reference to its own
    // element.
    std::vector<Seen> seen(8, Seen::NotJson);
    std::vector<std::thread> senders;
    for (auto& each : seen)
        senders.emplace_back([&client, &each] { each = Observe(client.PostRaw("AppInfo", ServerTestClient::Body(AppInfoData))); });
    ServerTestClient::WaitUntil([&] { return client.Server().Delays().Held() >= seen.size(); }, std::chrono::seconds(10));
    EXPECT_EQ(client.Server().Delays().Held(), seen.size()) << "every answer held at once, on two workers";
    auto reset = client.Control("reset");
    ASSERT_TRUE(reset) << "the reset found no worker";
    EXPECT_EQ(reset->status, 200);
    for (auto& sender : senders)
        sender.join();
    EXPECT_EQ(seen, std::vector<Seen>(seen.size(), Seen::Healthy));
}

TEST(Faults, MaintenanceAnswerCarriesTheMessageAndPeriod)
{
    ServerTestClient client(PlayerFixtures());
    // In the JSON text `\\n` is an escaped backslash followed by n, so the message holds those two
    // characters and no line break; the expected C++ literal spells the same two.
    ASSERT_EQ(client.Control("fault", R"({"api":"Login","kind":"maintenance","value":"本日は\\n休みです"})")->status, 200);
    auto answer = client.Post("Login", R"({"device_type":1,"ts":"1","uid":1})");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->at("result").as_int64(), 99);
    auto const& info = answer->at("mainte_info").as_object();
    EXPECT_EQ(info.at("msg").as_string(), "本日は\\n休みです");
    EXPECT_EQ(info.at("start").as_string(), ServerTime::Format(client.Now()));
    EXPECT_EQ(info.at("end").as_string(), ServerTime::Format(client.Now() + std::chrono::hours(2)));
    EXPECT_EQ(info.at("ver").as_string(), "1.0.24");
    EXPECT_TRUE(answer->contains("server_time"));
}

TEST(Faults, EndlessFaultsLastUntilResetAndQueueInOrder)
{
    ServerTestClient client(PlayerFixtures());
    // The first fault has no `times` and so acts once; the second does not run out, so the replies
    // are 12, then 503 until the reset.
    ASSERT_EQ(client.Control("fault",
                        R"([{"api":"AppInfo","kind":"result","value":12},{"api":"AppInfo","kind":"status","value":503,"times":-1}])")
                  ->status,
        200);
    auto body = ServerTestClient::Body(AppInfoData);
    EXPECT_EQ(Observe(client.PostRaw("AppInfo", body)), Seen::Result12);
    for (int attempt = 0; attempt < 5; ++attempt)
        EXPECT_EQ(Observe(client.PostRaw("AppInfo", body)), Seen::Status503);
    ASSERT_EQ(client.Control("reset")->status, 200);
    EXPECT_EQ(Observe(client.PostRaw("AppInfo", body)), Seen::Healthy);
    // The reset also emptied the request log.
    EXPECT_EQ(client.Server().Requests().Records().size(), 1u);
}

TEST(Faults, ControlRefusesInvalidFaultsAndAddsNoneOfABadBatch)
{
    ServerTestClient client(PlayerFixtures());
    // Several values are just the wrong range or type: -5 is below 0, 42 is below 200, and the
    // quoted 12 is a string. The last entry pairs a sound fault with one lacking a kind, so
    // Pending below would be 1 if a batch were added piece by piece.
    char const* invalid[] = {
        "not json",
        R"({"kind":"drop"})",
        R"({"api":"AppInfo","kind":"explode"})",
        R"({"api":"AppInfo","kind":"delay"})",
        R"({"api":"AppInfo","kind":"delay","value":-5})",
        R"({"api":"AppInfo","kind":"status","value":42})",
        R"({"api":"AppInfo","kind":"result","value":"12"})",
        R"({"api":"AppInfo","kind":"drop","times":0})",
        R"([{"api":"AppInfo","kind":"drop"},{"api":"AppInfo"}])",
    };
    for (char const* body : invalid) {
        SCOPED_TRACE(body);
        auto result = client.Control("fault", body);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, 400);
        EXPECT_TRUE(boost::json::parse(result->body).as_object().contains("error"));
    }
    EXPECT_EQ(client.Server().Faults().Pending(), 0u);
}

TEST(Faults, ControlLogShowsWhatWasReceivedWithoutLoggingBodies)
{
    ServerTestClient client(PlayerFixtures());
    ASSERT_TRUE(client.Post("UserEntry", R"({"device_type":1,"ts":"5","nnm":"secretname","age":2})"));
    httplib::Client http("127.0.0.1", client.Server().Port());
    auto log = http.Get("/_control/log", client.ControlHeaders());
    ASSERT_TRUE(log);
    auto entries = boost::json::parse(log->body).at("entries").as_array();
    ASSERT_EQ(entries.size(), 1u);
    auto const& entry = entries[0].as_object();
    EXPECT_EQ(entry.at("api").as_string(), "UserEntry");
    EXPECT_EQ(entry.at("path").as_string(), "/1.0.24/UserEntry");
    EXPECT_EQ(entry.at("data").at("nnm").as_string(), "secretname");
    EXPECT_TRUE(entry.at("signature_ok").as_bool());
    EXPECT_EQ(entry.at("status").as_int64(), 200);
    EXPECT_EQ(entry.at("result").as_int64(), 0);
    EXPECT_EQ(entry.at("time").as_string(), ServerTime::Format(client.Now()));
    // The name shows in the control log's `data` but must not reach the text log, whose summary
    // line is checked next.
    EXPECT_FALSE(client.Server().Log().Contains("secretname"));
    EXPECT_TRUE(client.Server().Log().Contains("POST /1.0.24/UserEntry api=UserEntry status=200 result=0 signature=ok"));
}

TEST(Faults, ScriptFileLoadsFaultsAtStartAndABadScriptStopsTheStart)
{
    // The process id keeps test processes running at the same time from sharing the file.
    auto script = std::filesystem::temp_directory_path() / ("brenmar_faults_" + std::to_string(getpid()) + ".json");
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before the server reads it.
    std::ofstream(script) << R"([{"api":"AppInfo","kind":"result","value":12}])";
    {
        ServerOptions options;
        options.scriptFile = script.string();
        ServerTestClient client(PlayerFixtures(), options);
        EXPECT_EQ(Observe(client.PostRaw("AppInfo", ServerTestClient::Body(AppInfoData))), Seen::Result12);
        EXPECT_EQ(Observe(client.PostRaw("AppInfo", ServerTestClient::Body(AppInfoData))), Seen::Healthy);
    }
    std::ofstream(script, std::ios::trunc) << R"([{"api":"AppInfo","kind":"nonsense"}])";
    ServerOptions options;
    options.scriptFile = script.string();
    options.echoLog = false;
    // Built directly rather than through the test client, so Start's return value and error text
    // can be checked.
    GameServer server(options);
    std::string error;
    EXPECT_FALSE(server.Start(error));
    // FromJson's message for an unknown kind names `kind`, which ties the failure to the script
    // and not to some other start problem.
    EXPECT_NE(error.find("kind"), std::string::npos);
    std::filesystem::remove(script);
}

}
}

// A scripted session whose commands send requests to the local server: the
// frames run as fast as they can, and the frame gate holds game time while a
// request is in flight, so the answers land on the same frames every run.
#include "app/Driver.h"
#include "app/Session.h"
#include "app/TransportGate.h"
#include "battle/SectionController.h"
#include "net/APIManager.h"
#include "net/PlayerPostRequest.h"
#include "net/testing/NetTestScope.h"
#include "platform/engine/Engine.h"
#include "platform/http/CurlTransport.h"
#include "platform/storage/PreferenceStore.h"
#include "server/ServerTestClient.h"

#include <boost/describe/class.hpp>
#include <boost/json/serialize.hpp>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using namespace Brenmar::Net;
using Brenmar::Server::ServerTestClient;

class NicknameAnswer : public APIResponse {
public:
    std::string nnm;
};
BOOST_DESCRIBE_STRUCT(NicknameAnswer, (APIResponse), (nnm))

// One replay: a fresh engine and road against `server`, a driver with the
// replay's frame gate and a `send` command, and what it printed.
std::string Replay(ServerTestClient& server, std::string const& script)
{
    Testing::NetTestScope scope;
    scope.settings.Set("server_base_url", server.Server().BaseUrl());
    platform::http::CurlTransport transport;
    platform::engine::Engine engine;
    engine.Log().SetEcho(false);
    auto& manager = engine.CreateObject("APIManager").AddComponent<APIManager>();
    manager.SetTransport(&transport);

    std::ostringstream out;
    app::Driver driver(engine, out);
    driver.SetFrameGate([&transport] { app::TransportGate::Wait(transport); });
    std::vector<std::string> answers;
    driver.Hooks().look = [&](std::ostream& print) {
        for (auto const& answer : answers)
            print << "  " << answer << "\n";
    };
    driver.AddCommand({ "send", "send", "ask the server for the nickname", [&](std::string_view) {
                           auto const sentOn = engine.GetTime().FrameCount();
                           APIManager::RequestPostAPI<PlayerPostRequest, NicknameAnswer>(APIType::UserInfo, PlayerPostRequest(601),
                               [&, sentOn](PLResponse<NicknameAnswer> const& response) {
                                   answers.push_back(response.Data()->nnm + " sent on " + std::to_string(sentOn) + ", read on "
                                       + std::to_string(engine.GetTime().FrameCount()));
                               });
                           return false;
                       } });
    std::istringstream in(script);
    driver.Run(in);
    manager.SetTransport(nullptr);
    return out.str();
}

// One recorded battle session played on a fresh device of the fixture
// player against a fresh server: what it printed, the body of each
// `QuestEnd` the server was sent, and the pop offsets each section drew.
struct BattleReplay {
    std::string printed;
    std::vector<std::string> questEnds;
    std::vector<std::string> popOffsets;
    // "API fault" for each answer the control door changed.
    std::vector<std::string> faults;
};

std::string SessionScript(std::string const& name)
{
    std::ifstream file(std::string(BRENMAR_SOURCE_DIR) + "/tests/testdata/sessions/" + name + ".script");
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Where two prints part: the first line that differs, with its number.
std::string FirstDifference(std::string const& a, std::string const& b)
{
    std::istringstream left(a), right(b);
    std::string l, r;
    for (int line = 1;; ++line) {
        bool const moreLeft = static_cast<bool>(std::getline(left, l));
        bool const moreRight = static_cast<bool>(std::getline(right, r));
        if (!moreLeft && !moreRight)
            return {};
        if (moreLeft != moreRight || l != r)
            return "line " + std::to_string(line) + ": '" + (moreLeft ? l : "(end)") + "' vs '" + (moreRight ? r : "(end)") + "'";
    }
}

// `fault`: a control-door fault set before the run (empty: none);
// `onShown`: also called at every state the script reaches.
BattleReplay PlayBattleSession(std::string const& script, std::optional<std::uint64_t> seed = std::nullopt, std::string const& fault = {},
    std::function<void(platform::engine::Engine&)> const& onShown = {})
{
    namespace fs = std::filesystem;
    std::string const source = BRENMAR_SOURCE_DIR;
    fs::path const folder = fs::path(::testing::TempDir()) / ("brenmar_replay_" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder / "data");
    {
        platform::storage::PreferenceStore preferences;
        EXPECT_TRUE(preferences.Open((folder / "data" / "preferences.sqlite").string()));
        preferences.SetString("USER_ID", "1");
    }
    Brenmar::Server::ServerOptions serverOptions;
    serverOptions.catalogue = source + "/assets/catalogue";
    ServerTestClient server(source + "/server/fixtures", serverOptions);
    if (!fault.empty()) {
        auto added = server.Control("fault", fault);
        EXPECT_TRUE(added && added->status == 200) << fault;
    }
    fs::path const settings = folder / "settings.ini";
    std::ofstream(settings) << "server_base_url=" << server.Server().BaseUrl() << "\nsigning_key=" << ServerTestClient::Key
                            << "\nserver_control_token=" << server.Server().ControlToken() << "\n";

    app::SessionOptions options;
    options.dataDir = (folder / "data").string();
    options.settingsFile = settings.string();
    options.assetsDir = source + "/assets";
    std::ofstream(folder / "battle.script") << script;
    options.scriptFile = (folder / "battle.script").string();
    options.seed = seed;
    options.beforeFrame = [&server](double seconds) { server.FollowClient(seconds); };
    BattleReplay replay;
    options.onShown = [&](platform::engine::Engine& engine) {
        for (auto* section : engine.FindObjectsOfType<Brenmar::Battle::SectionController>()) {
            std::ostringstream line;
            for (auto const& offset : section->ramdomPopAreaOffsets)
                line << offset.x << "," << offset.z << " ";
            if (replay.popOffsets.empty() || replay.popOffsets.back() != line.str())
                replay.popOffsets.push_back(line.str());
        }
        if (onShown)
            onShown(engine);
    };
    std::istringstream in;
    std::ostringstream out;
    EXPECT_EQ(app::Session::Run(options, in, out), 0) << out.str();
    replay.printed = out.str();
    for (auto const& record : server.Server().Requests().RecordsOf("QuestEnd"))
        replay.questEnds.push_back(boost::json::serialize(record.data));
    for (auto const& record : server.Server().Requests().Records()) {
        if (!record.fault.empty())
            replay.faults.push_back(record.api + " " + record.fault);
    }
    fs::remove_all(folder);
    return replay;
}

}

TEST(Replay, GivesTheSameOutputRunAfterRunWithAnswersAFixedFrameAfterTheirRequest)
{
    ServerTestClient server(std::string(BRENMAR_SOURCE_DIR) + "/server/fixtures");
    // A slow answer: without the gate it would land some frames later than a
    // quick one, and on a different frame each run.
    auto added = server.Control("fault", R"({"api":"UserInfo","kind":"delay","value":150,"times":1})");
    ASSERT_TRUE(added);
    ASSERT_EQ(added->status, 200) << added->body;
    std::string const script = "send\nstep 1\nwait 60\nsend\nstep 2\nquit\n";

    std::string const first = Replay(server, script);
    std::string const second = Replay(server, script);
    EXPECT_EQ(first, second);
    EXPECT_NE(first.find("ブレンマー sent on 0, read on 2\n"), std::string::npos) << first;
    EXPECT_NE(first.find("ブレンマー sent on 3601, read on 3603\n"), std::string::npos) << first;
}

// The hud session fights はじまりの森 by hand: enemies pop, walk, attack and
// take hits; a skill is used; the player retires. With one answer held back
// 150 ms the frame gate keeps every frame where it was, and every draw comes
// from the game's seeded source, so the second run is the first again.
TEST(Replay, ABattleSessionReplaysIdenticallyWithAnAnswerDelayedAndSendsTheSameQuestEnd)
{
    auto const script = SessionScript("hud");
    auto const first = PlayBattleSession(script);
    auto const second = PlayBattleSession(script, std::nullopt, R"({"api":"QuestStart","kind":"delay","value":150,"times":1})");
    EXPECT_EQ(second.faults, std::vector<std::string> { "QuestStart delay" });
    ASSERT_EQ(first.questEnds.size(), 1u) << first.printed;
    ASSERT_EQ(second.questEnds.size(), 1u) << second.printed;
    EXPECT_EQ(first.questEnds[0], second.questEnds[0]);
    EXPECT_EQ(FirstDifference(first.printed, second.printed), "");
    EXPECT_FALSE(first.popOffsets.empty()) << "the battle's section drew its pop offsets";
    EXPECT_EQ(first.popOffsets, second.popOffsets);
    EXPECT_NE(first.printed.find("battle:"), std::string::npos) << first.printed;
}

// `--seed` moves every draw: the pop offsets differ from the default seed's,
// and a run with that seed replays identically with itself.
TEST(Replay, AnotherSeedChangesThePopOffsetsAndReplaysIdenticallyWithItself)
{
    auto const script = SessionScript("hud");
    auto const plain = PlayBattleSession(script);
    auto const first = PlayBattleSession(script, 20261227);
    auto const second = PlayBattleSession(script, 20261227, R"({"api":"QuestEnd","kind":"delay","value":150,"times":1})");
    EXPECT_EQ(second.faults, std::vector<std::string> { "QuestEnd delay" });
    ASSERT_FALSE(first.popOffsets.empty());
    EXPECT_NE(first.popOffsets, plain.popOffsets);
    EXPECT_EQ(first.popOffsets, second.popOffsets);
    EXPECT_EQ(FirstDifference(first.printed, second.printed), "");
    EXPECT_EQ(first.questEnds, second.questEnds);
    ASSERT_EQ(first.questEnds.size(), 1u);
}

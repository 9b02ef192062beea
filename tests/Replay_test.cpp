// A scripted session whose commands send requests to the local server: the
// frames run as fast as they can, and the frame gate holds game time while a
// request is in flight, so the answers land on the same frames every run.
// The battle sessions replay draw for draw (every draw from the engine's
// seeded source, --seed choosing another start); two battles of one run and
// a logout in the middle of one leave nothing of the battle behind.
#include "app/Driver.h"
#include "app/Session.h"
#include "app/TransportGate.h"
#include "battle/BattleManager.h"
#include "foundation/ResourceLoader.h"
#include "battle/BattleTimer.h"
#include "battle/EnemyBullet.h"
#include "battle/EnemyController.h"
#include "battle/SectionController.h"
#include "data/DB.h"
#include "net/APIManager.h"
#include "net/PlayerPostRequest.h"
#include "net/testing/NetTestScope.h"
#include "platform/engine/Engine.h"
#include "platform/http/CurlTransport.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/tween/TweenRunner.h"
#include "platform/storage/PreferenceStore.h"
#include "server/ServerTestClient.h"

#include <boost/describe/class.hpp>
#include <boost/json/serialize.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>
#include <optional>
#include <regex>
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

namespace {

// The returning player's road into はじまりの森 (as in the hud session).
std::string const IntoTheForest = "tap ScreenButton\nstep 20\nwait 5\nwait 3\ntap ButtonMainQuest\nwait 1\nswipe right\nwait 1\n"
                                  "tap 540 900\nwait 1\nswipe 150 900 930 900 frames 30\nwait 1\ntap ButtonQuestInfo\nwait 1\ntap ButtonOK\n";
// Pause, retire, and tap the result dialog closed into home.
std::string const RetireHome = "tap ButtonOption\nwait 1\ntap ButtonQuestRetire\nwait 1\ntap ButtonPositive\nwait 3\n"
                               "tap 40 40\ntap 40 40\ntap 40 40\ntap 40 40\ntap 40 40\nwait 3\n";

// What runs in the engine besides the screens: one line to compare.
std::string EngineLoad(platform::engine::Engine& engine)
{
    using Brenmar::Battle::BattleManager;
    std::ostringstream line;
    auto* tweens = platform::engine::InstalledService<platform::tween::TweenRunner>();
    line << "scenes " << engine.LoadedScenes().size() << ", routines " << engine.Routines().Count() << ", tweens "
         << (tweens ? tweens->ActiveCount() : 0) << ", physics lines " << platform::physics::PhysicsWorld::Describe(engine).size()
         << ", enemies " << BattleManager::EnemyList().size() << "/" << engine.FindObjectsOfType<Brenmar::Battle::EnemyController>().size()
         << ", bullets " << BattleManager::EnemyBulletList().size() << "/" << engine.FindObjectsOfType<Brenmar::Battle::EnemyBullet>().size()
         << ", window " << Brenmar::Battle::EnemyController::IsDefensibleAttack() << ", pause " << Brenmar::Battle::BattleTimer::IsPause()
         << "/" << Brenmar::Battle::BattleTimer::IsPauseBySkill() << ", time scale " << engine.GetTime().TimeScale();
    return line.str();
}

}

// Two battles in one run: the first is left with an open defence window and a
// held bullet when the player retires, yet at home nothing of it is left, and
// the second starts as the first did.
TEST(Replay, TheSecondBattleOfARunStartsAsCleanAsTheFirst)
{
    using Brenmar::Battle::BattleManager;
    int battles = 0;
    bool inBattle = false;
    int shownInBattle = 0;
    std::vector<std::string> atStart;
    std::vector<std::string> atHome;
    bool left = false;
    auto const run = PlayBattleSession(IntoTheForest + "wait 3\nlook\nwait 5\nlook\n" + RetireHome + "look\n" + "tap ButtonQuestInfo\nwait 1\ntap ButtonOK\nwait 3\nlook\nquit\n",
        std::nullopt, {}, [&](platform::engine::Engine& engine) {
            if (!BattleManager::IsValid()) {
                if (inBattle)
                    atHome.push_back(EngineLoad(engine));
                inBattle = false;
                return;
            }
            if (BattleManager::Instance()->BattleState != Brenmar::Battle::BattleState::InBattle)
                return;
            if (!inBattle) {
                inBattle = true;
                ++battles;
                shownInBattle = 0;
                atStart.push_back(EngineLoad(engine));
            }
            // Mid-fight in the first battle: a defence window opens and a bullet is made but held.
            if (battles == 1 && ++shownInBattle == 3 && !BattleManager::EnemyList().empty()) {
                Brenmar::Battle::EnemyController::SetDefensibleAttack(true);
                auto* enemy = BattleManager::EnemyList().front();
                left = enemy->OnShotBullet(Brenmar::ResourceLoader::GetAsset<platform::assets::ObjectTemplate>(Brenmar::AssetType::Model, "Model_EnemyBullet_Arrow_1"), std::nullopt, {},
                           Brenmar::Data::EnemyAttackType::Physics, false)
                    != nullptr;
            }
        });
    EXPECT_TRUE(left) << "the first battle was left with a held bullet";
    SCOPED_TRACE(run.printed.substr(run.printed.size() > 6000 ? run.printed.size() - 6000 : 0));
    ASSERT_EQ(battles, 2);
    ASSERT_EQ(atStart.size(), 2u);
    EXPECT_EQ(atStart[1], atStart[0]);
    ASSERT_EQ(atHome.size(), 1u);
    EXPECT_NE(atHome[0].find("physics lines 0, enemies 0/0, bullets 0/0, window 0, pause 0/0, time scale 1"), std::string::npos) << atHome[0];
}

namespace {

struct LogoutCase {
    char const* name;
    // The commands up to the logout, after the road into the battle (none: from home).
    char const* before;
    // What the battle shows when the logout comes; empty: no battle.
    char const* battle;
};

// The title a run reaches after a logout at the end of `before`, a few seconds later.
std::string TitleAfterLogout(LogoutCase const& at, std::string& shownAtLogout)
{
    std::string const road = at.battle[0] ? IntoTheForest : "tap ScreenButton\nstep 20\nwait 5\nwait 3\n";
    std::string const before = road + at.before;
    auto const commands = static_cast<int>(std::count(before.begin(), before.end(), '\n'));
    int shown = 0;
    std::string title;
    auto const run = PlayBattleSession(before + "wait 5\nlook\nquit\n", std::nullopt, {}, [&](platform::engine::Engine& engine) {
        if (++shown == commands) {
            using Brenmar::Battle::BattleManager;
            shownAtLogout = !BattleManager::IsValid() ? "no battle"
                : Brenmar::Battle::BattleTimer::IsPauseBySkill()  ? "paused by a skill"
                : Brenmar::Battle::BattleTimer::IsPause()         ? "paused"
                                                                  : "fighting";
            Brenmar::Data::DB::OnUserLogout();
        }
        title = EngineLoad(engine);
    });
    EXPECT_NE(run.printed.rfind("screen TitleMenu"), std::string::npos) << at.name;
    return title;
}

}

// A logout in the middle of a battle (its forced end through the hand-off)
// leaves under the title nothing of the battle: no scene, tween or physics
// body more than a logout from home leaves, no pause and no open window;
// and wherever in the battle it came (a dialog open, a cut-in running), the
// title runs the same routines as after a logout from the plain fight. (A
// logout from home also keeps the header's stamina countdown, which the
// battle had hidden, so routines are compared among the battle cases.)
TEST(Replay, ALogoutDuringABattleLeavesNothingOfItRunningUnderTheTitle)
{
    auto withoutRoutines = [](std::string line) { return std::regex_replace(line, std::regex("routines [0-9]+, "), ""); };
    std::string shown;
    auto const fromHome = TitleAfterLogout({ "home", "", "" }, shown);
    ASSERT_EQ(shown, "no battle");
    EXPECT_NE(fromHome.find("physics lines 0, enemies 0/0, bullets 0/0, window 0, pause 0/0, time scale 1"), std::string::npos) << fromHome;
    LogoutCase const cases[] = {
        { "fighting", "wait 6\n", "fighting" },
        { "on the pause dialog", "wait 4\ntap ButtonOption\nwait 1\n", "paused" },
        { "in the hero's cut-in", "wait 11\ntap WardaneIcon\nstep 5\n", "paused" },
        { "on the retire question", "wait 4\ntap ButtonOption\nwait 1\ntap ButtonQuestRetire\nstep 3\n", "paused" },
    };
    std::string fromFight;
    for (auto const& at : cases) {
        SCOPED_TRACE(at.name);
        auto const title = TitleAfterLogout(at, shown);
        EXPECT_EQ(shown, at.battle);
        EXPECT_EQ(withoutRoutines(title), withoutRoutines(fromHome));
        if (fromFight.empty())
            fromFight = title;
        EXPECT_EQ(title, fromFight);
    }
}

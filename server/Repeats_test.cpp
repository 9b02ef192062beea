// Retries of state-changing requests are applied once: the repeat hears the
// first answer's bytes, whatever other players did in between, across a
// restart and across a kill of the server process.
#include "server/RecentAnswers.h"
#include "server/ServerTestClient.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <csignal>
#include <fstream>
#include <iterator>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace Brenmar::Server {
namespace {

std::filesystem::path PlayerFixtures() { return std::filesystem::path(BRENMAR_SOURCE_DIR) / "server" / "fixtures"; }

// Builds the request's JSON text: Data(1, R"("id":601)") gives
// {"device_type":1,"ts":"1","id":601}. The stamp is part of the signed text, so two requests with
// different stamps are different requests, while a repeat has to reuse the same body.
std::string Data(int stamp, std::string const& fields) { return R"({"device_type":1,"ts":")" + std::to_string(stamp) + "\"," + fields + "}"; }

// The seed player buys one unit for 30 gems.
std::string const Purchase = ServerTestClient::Body(Data(11, R"("id":601,"swid":5,"swcnt":1)"));

// Free and paid gems together, as a purchase may draw on either. A missing answer counts as -1,
// and a test whose two readings both fail still fails, since it then compares -1 with -31.
int64_t GemsOf(std::optional<boost::json::object> const& user)
{
    return user ? user->at("free_pt").as_int64() + user->at("paid_pt").as_int64() : -1;
}

// A folder of its own for each test that needs files. The tests declare it before any server that
// works in it, so it is destroyed last and the files are closed by the time they are removed.
class TempFolder {
public:
    TempFolder()
    {
        static int counter = 0;
        // The process id keeps test processes running side by side apart, the counter the folders
        // within one process.
        m_path = std::filesystem::temp_directory_path() / ("brenmar_repeats_" + std::to_string(getpid()) + "_" + std::to_string(++counter));
        std::filesystem::create_directories(m_path);
    }
    ~TempFolder() { std::filesystem::remove_all(m_path); }
    std::filesystem::path const& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

// D7: another player's 1,100 changes do not push the first player's answer
// out of memory.
TEST(Repeats, AnotherPlayersChangesLeaveTheFirstPlayersRepeatRemembered)
{
    ServerTestClient client(PlayerFixtures());
    int64_t const gems = GemsOf(client.Post("UserInfo", Data(1, R"("id":601)")));
    auto first = client.PostRaw("ShopGet", Purchase);
    ASSERT_TRUE(first && first->status == 200);
    ASSERT_NE(first->body.find("\"result\":0"), std::string::npos) << first->body;

    // UserEntry gives the new account's user id and Login the player id that the later requests
    // need.
    auto entry = client.Post("UserEntry", Data(2, R"("nnm":"b","age":1)"));
    ASSERT_TRUE(entry);
    auto login = client.Post("Login", Data(3, "\"uid\":" + std::string(entry->at("user_id").as_string())));
    ASSERT_TRUE(login);
    std::string const other = std::to_string(login->at("player_id").as_int64());
    // Stamps 100 to 1199 make 1,100 different requests, far more than the 256 answers kept per
    // player. Were that limit shared between players, the purchase above would be forgotten by
    // now. The remainder keeps the tutorial value within 0 to 98.
    for (int i = 0; i < 1100; ++i) {
        auto changed = client.Post("TutorialUpdate", Data(100 + i, "\"id\":" + other + ",\"tutorial\":" + std::to_string(i % 99)));
        ASSERT_TRUE(changed && changed->at("result").as_int64() == 0) << i;
    }

    client.AdvanceClock(5);
    auto again = client.PostRaw("ShopGet", Purchase);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->body, first->body) << "the first answer's bytes";
    EXPECT_TRUE(client.Server().Requests().RecordsOf("ShopGet").back().replayed);
    EXPECT_EQ(GemsOf(client.Post("UserInfo", Data(4, R"("id":601)"))), gems - 30) << "spent once";
}

// D8: the repeat memory is in the state file, so a restart keeps it; a
// registration whose answer was lost gives one account.
TEST(Repeats, ARestartOnTheSameStateFileAnswersTheRepeatFromTheFile)
{
    TempFolder folder;
    ServerOptions options;
    options.stateFile = folder.Path() / "players.sqlite";
    std::string const registration = ServerTestClient::Body(Data(5, R"("nnm":"ミナ","age":2)"));
    int64_t gems = 0;
    std::string bought;
    {
        ServerTestClient client(PlayerFixtures(), options);
        gems = GemsOf(client.Post("UserInfo", Data(1, R"("id":601)")));
        auto first = client.PostRaw("ShopGet", Purchase);
        ASSERT_TRUE(first);
        bought = first->body;
        // The fault drops the connection instead of answering, so the client sees a failure
        // although the account has been made. That is the case in which a client resends its
        // registration.
        ASSERT_EQ(client.Control("fault", R"({"api":"UserEntry","kind":"drop"})")->status, 200);
        EXPECT_FALSE(client.PostRaw("UserEntry", registration)) << "the registration's answer is lost";
    }
    // The first server went out of scope above, so this one starts with an empty memory and can
    // know the purchase and the registration only from the file.
    ServerTestClient client(PlayerFixtures(), options);
    client.AdvanceClock(60);
    auto again = client.PostRaw("ShopGet", Purchase);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->body, bought);
    EXPECT_EQ(GemsOf(client.Post("UserInfo", Data(2, R"("id":601)"))), gems - 30) << "spent once";

    auto resent = client.PostRaw("UserEntry", registration);
    ASSERT_TRUE(resent);
    // The resent registration must name the first new account. The next line checks that no
    // account with the following id was made beside it.
    EXPECT_EQ(boost::json::parse(resent->body).at("user_id").as_string(), std::to_string(PlayerState::FirstNewUserId));
    EXPECT_FALSE(client.Server().Players().FindByUser(PlayerState::FirstNewUserId + 1)) << "a second account";
}

// A transfer password's answer echoes the password: its repeat is answered
// from memory while the server runs, and the state file never holds it, so
// after a restart the retry issues a fresh pair for the same password.
TEST(Repeats, ATransferPasswordsAnswerIsRepeatedFromMemoryButNeverWrittenToTheStateFile)
{
    TempFolder folder;
    ServerOptions options;
    options.stateFile = folder.Path() / "players.sqlite";
    std::string const issue = ServerTestClient::Body(Data(21, R"("id":601,"tpw":"zq7secr9")"));
    std::string const password = "zq7secr9";
    std::string firstBody;
    {
        ServerTestClient client(PlayerFixtures(), options);
        auto first = client.PostRaw("TransferPassword", issue);
        // Sent to the same running server, so the answer can still come from memory.
        auto again = client.PostRaw("TransferPassword", issue);
        ASSERT_TRUE(first && again);
        ASSERT_EQ(boost::json::parse(first->body).at("result").as_int64(), 0) << first->body;
        EXPECT_EQ(again->body, first->body) << "the repeat hears the first answer";
        EXPECT_TRUE(client.Server().Requests().RecordsOf("TransferPassword").back().replayed);
        firstBody = first->body;
    }
    // Looks through the bytes of each file in the folder, not just the database, so a journal left
    // beside it would be searched too. It runs between the two servers, when neither has the files
    // open.
    for (auto const& entry : std::filesystem::directory_iterator(folder.Path())) {
        std::ifstream file(entry.path(), std::ios::binary);
        std::string const bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        EXPECT_EQ(bytes.find(password), std::string::npos) << entry.path() << " holds the password";
    }
    ServerTestClient client(PlayerFixtures(), options);
    auto retried = client.PostRaw("TransferPassword", issue);
    ASSERT_TRUE(retried);
    auto const answer = boost::json::parse(retried->body).as_object();
    EXPECT_EQ(answer.at("result").as_int64(), 0);
    // The bodies must differ here: with nothing in the file the request is carried out again, and
    // the fresh pair has another transfer id.
    EXPECT_NE(retried->body, firstBody) << "applied anew after the restart";
    auto const tid = std::string(answer.at("tid").as_string());
    auto transfer = client.Post("Transfer", Data(22, R"("tid":")" + tid + R"(","tpw":")" + password + "\""));
    ASSERT_TRUE(transfer);
    EXPECT_EQ(transfer->at("uid").as_string(), "1") << "the fresh pair works";
}

// A server process of its own, started with the test's key on a state file
// and killed with SIGKILL.
class ChildServer {
public:
    // Starts the program and waits up to ten seconds for its port. If the start fails or takes too
    // long, Port() stays 0, which the tests check before they send anything.
    ChildServer(std::filesystem::path const& folder, std::filesystem::path const& state)
        : m_portFile(folder / "port")
    {
        // The second server of a test uses the same folder. The port its predecessor left there
        // would otherwise be read at once, before the new server has written its own.
        std::filesystem::remove(m_portFile);
        // Port 0 lets the system choose a free port, which the server then reports through the
        // port file.
        std::vector<std::string> args { BRENMAR_SERVER_PROGRAM, "--quiet", "--port", "0", "--port-file", m_portFile.string(),
            "--fixtures", PlayerFixtures().string(), "--state", state.string(), "--log-file", (folder / "server.log").string() };
        // posix_spawn wants writable, null-terminated arrays of pointers. These point into the
        // strings of `args`, which therefore must not change or go away before the call.
        std::vector<char*> argv;
        for (auto& arg : args)
            argv.push_back(arg.data());
        argv.push_back(nullptr);
        // The child gets this one variable and nothing of the test's own environment.
        std::vector<std::string> environment { std::string("BRENMAR_SIGNING_KEY=") + ServerTestClient::Key };
        std::vector<char*> envp { environment[0].data(), nullptr };
        if (posix_spawn(&m_pid, BRENMAR_SERVER_PROGRAM, nullptr, nullptr, argv.data(), envp.data()) != 0)
            m_pid = -1;
        // While the file is missing or still empty, the read leaves m_port at 0 and the wait goes
        // on. A failed spawn ends it at once.
        ServerTestClient::WaitUntil([&] {
            if (m_pid > 0 && m_port == 0)
                std::ifstream(m_portFile) >> m_port;
            return m_pid <= 0 || m_port != 0;
        }, std::chrono::seconds(10));
    }
    ~ChildServer() { Kill(SIGTERM); }

    int Port() const { return m_port; }
    // Sends the signal and waits until the process has ended, so the next server does not share
    // the state file with a dying one. Setting m_pid to -1 makes a second call do nothing, as when
    // the destructor runs after a test's own Kill, and keeps the signal from reaching a later
    // process with the same id.
    void Kill(int signal)
    {
        if (m_pid <= 0)
            return;
        ::kill(m_pid, signal);
        int status = 0;
        ::waitpid(m_pid, &status, 0);
        m_pid = -1;
    }
    // Opens a new connection for each request. A server that cannot be reached gives an empty
    // result, which the tests check before reading the body.
    httplib::Result Post(std::string const& name, std::string const& body) const
    {
        httplib::Client http("127.0.0.1", m_port);
        http.set_read_timeout(std::chrono::seconds(10));
        return http.Post(("/1.0.24/" + name + "?ts=1").c_str(), body, "application/json");
    }

private:
    std::filesystem::path m_portFile;
    pid_t m_pid { -1 };
    int m_port { 0 };
};

TEST(Repeats, AKilledServerAnswersTheRepeatWithTheFirstBytesWhenStartedAgain)
{
    TempFolder folder;
    auto const state = folder.Path() / "players.sqlite";
    std::string const user = ServerTestClient::Body(Data(1, R"("id":601)"));
    std::string bought;
    int64_t gems = 0;
    {
        ChildServer server(folder.Path(), state);
        ASSERT_GT(server.Port(), 0) << "the server did not start";
        auto before = server.Post("UserInfo", user);
        ASSERT_TRUE(before);
        gems = GemsOf(boost::json::parse(before->body).as_object());
        auto first = server.Post("ShopGet", Purchase);
        ASSERT_TRUE(first && first->status == 200);
        bought = first->body;
        // SIGKILL leaves no time for any writing at shutdown, so the repeat can be answered later
        // only if the purchase and its answer were already in the file.
        server.Kill(SIGKILL);
    }
    ChildServer server(folder.Path(), state);
    ASSERT_GT(server.Port(), 0) << "the server did not start again";
    auto again = server.Post("ShopGet", Purchase);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->body, bought);
    auto after = server.Post("UserInfo", ServerTestClient::Body(Data(2, R"("id":601)")));
    ASSERT_TRUE(after);
    EXPECT_EQ(GemsOf(boost::json::parse(after->body).as_object()), gems - 30) << "spent once";
}

// The memory side: each player's last answers, and all of them within the
// bytes given; what was forgotten is made again.
TEST(Repeats, MemoryKeepsEachPlayersLastAnswersWithinItsBytes)
{
    PlayerState players;
    int made = 0;
    // Sends one request through AnswerOnce and tells whether it was a repeat. `made` counts how
    // often an answer really had to be made.
    auto answer = [&](RecentAnswers& recent, RecentAnswers::Key const& key) {
        bool replayed = false;
        recent.AnswerOnce(key, [&] {
            ++made;
            return RecentAnswers::Sent { { std::make_shared<std::string const>(100, 'a') }, 0 };
        }, replayed, false);
        return replayed;
    };
    auto key = [](uint32_t player, int n) { return RecentAnswers::KeyOf("ShopGet", player, std::to_string(n), "{}"); };

    RecentAnswers roomy(players, 1u << 20);
    // Runs from 0 up to and including RepeatsPerPlayer: 257 answers for one player, one more than
    // are kept, so number 0 is pushed out.
    for (int n = 0; n <= static_cast<int>(PlayerState::RepeatsPerPlayer); ++n)
        EXPECT_FALSE(answer(roomy, key(601, n)));
    EXPECT_TRUE(answer(roomy, key(601, 1))) << "within the player's last 256";
    EXPECT_FALSE(answer(roomy, key(601, 0))) << "the player's 257th-last is forgotten";
    // Making number 0 anew has just pushed out number 1, so number 2 is now the oldest one left.
    EXPECT_TRUE(answer(roomy, key(601, 2)));

    // Many players' answers: the oldest of all go first, within the bytes.
    RecentAnswers recent(players, 64u << 10);
    for (uint32_t player = 1000; player < 1400; ++player)
        answer(recent, key(player, 0));
    // A text of 100 bytes counts as 356 with the fixed 256 per entry. Of the 400 answers, 184 fit
    // into 65,536 bytes, taking 65,504, which lies between the two bounds checked here.
    EXPECT_LE(recent.Bytes(), 64u << 10);
    EXPECT_GT(recent.Bytes(), 60u << 10);
    EXPECT_TRUE(answer(recent, key(1399, 0)));
    EXPECT_FALSE(answer(recent, key(1000, 0))) << "the oldest of all went first";

    // A refused request is made every time.
    int const before = made;
    for (int i = 0; i < 3; ++i) {
        bool replayed = true;
        // Result 2 is a refusal, so each of the three rounds with the same key has to call the
        // lambda again.
        recent.AnswerOnce(key(601, 999), [&] {
            ++made;
            return RecentAnswers::Sent { { std::make_shared<std::string const>("{\"result\":2}") }, 2 };
        }, replayed, false);
        EXPECT_FALSE(replayed);
    }
    EXPECT_EQ(made, before + 3);
}

// A state file of the server before the repeats were kept opens, and
// keeps them from then on.
TEST(Repeats, AnOlderStateFileGainsTheRepeatTable)
{
    TempFolder folder;
    auto const state = folder.Path() / "players.sqlite";
    {
        // Creates a state file of the present form, which is closed at the end of this block so
        // that it can be altered directly.
        PlayerState players;
        std::string notice;
        std::string error;
        ASSERT_TRUE(players.KeepIn(state, notice, error)) << error;
    }
    sqlite3* database = nullptr;
    ASSERT_EQ(sqlite3_open(state.c_str(), &database), SQLITE_OK);
    // Without the table and with the lower version number, the file looks like one written before
    // repeats were kept.
    EXPECT_EQ(sqlite3_exec(database, "DROP TABLE repeats; PRAGMA user_version = 1;", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(database);

    ServerOptions options;
    options.stateFile = state;
    std::string bought;
    {
        ServerTestClient client(PlayerFixtures(), options);
        auto first = client.PostRaw("ShopGet", Purchase);
        ASSERT_TRUE(first);
        bought = first->body;
    }
    // A second start, so the answer must come from the file: the new table is not only created but
    // also used.
    ServerTestClient client(PlayerFixtures(), options);
    client.AdvanceClock(60);
    auto again = client.PostRaw("ShopGet", Purchase);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->body, bought);
}

}
}

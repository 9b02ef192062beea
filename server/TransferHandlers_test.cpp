// Moving an account against the shipped fixture world: the seed player's
// pair from its fixture, new issues, the limit and the state file.
#include "server/ServerTestClient.h"

#include <gtest/gtest.h>

#include <boost/json/serialize.hpp>

#include <string>
#include <unistd.h>

namespace Brenmar::Server {
namespace {

std::filesystem::path PlayerFixtures() { return std::filesystem::path(BRENMAR_SOURCE_DIR) / "server" / "fixtures"; }

class TransferServer : public ::testing::Test {
protected:
    std::optional<boost::json::object> Issue(ServerTestClient& on, std::string const& password)
    {
        return on.Post("TransferPassword", Data(R"("id":601,"tpw":")" + password + "\""));
    }
    std::optional<boost::json::object> Transfer(ServerTestClient& on, std::string const& tid, std::string const& password)
    {
        return on.Post("Transfer", Data(R"("tid":")" + tid + R"(","tpw":")" + password + "\""));
    }
    std::string Data(std::string const& fields) { return R"({"device_type":1,"ts":")" + std::to_string(++stamp) + "\"," + fields + "}"; }
    static int64_t Result(std::optional<boost::json::object> const& answer) { return answer ? answer->at("result").as_int64() : -1; }
    static std::string Text(std::optional<boost::json::object> const& answer, char const* key)
    {
        auto const* value = answer ? answer->if_contains(key) : nullptr;
        return value && value->is_string() ? std::string(value->as_string()) : std::string("(none)");
    }

    ServerTestClient client { PlayerFixtures() };
    int stamp = 100;
};

// The seed player's fixture pair takes over user 1; a wrong id, a wrong
// password, bad fields and a pair past its limit do not.
TEST_F(TransferServer, TheFixturePairTakesOverTheSeedAccountUntilItsLimit)
{
    struct Case {
        char const* name;
        std::string data;
        int64_t result;
    };
    Case const cases[] = {
        { "the fixture pair", R"("tid":"K7Q2M9XW","tpw":"kanata77")", 0 },
        { "an unknown id", R"("tid":"K7Q2M9XX","tpw":"kanata77")", 25 },
        { "an empty id", R"("tid":"","tpw":"kanata77")", 25 },
        { "a wrong password", R"("tid":"K7Q2M9XW","tpw":"kanata78")", 26 },
        { "an empty password", R"("tid":"K7Q2M9XW","tpw":"")", 26 },
        { "no password", R"("tid":"K7Q2M9XW")", 2 },
        { "a number as id", R"("tid":12345678,"tpw":"kanata77")", 2 },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        auto answer = client.Post("Transfer", Data(c.data));
        EXPECT_EQ(Result(answer), c.result);
        EXPECT_EQ(Text(answer, "uid"), c.result == 0 ? "1" : "(none)");
    }
    client.AdvanceClock(31 * 24 * 3600); // the test clock starts at 2027/01/01 00:00 UTC
    EXPECT_EQ(Result(Transfer(client, "K7Q2M9XW", "kanata77")), 26) << "past 2027/01/31 23:59:59";

    // Neither the password nor the id reaches the log or the request log.
    auto const requests = boost::json::serialize(client.Server().Requests().ToJson());
    EXPECT_EQ(requests.find("kanata77"), std::string::npos) << requests;
    for (auto const& line : client.Server().Log().Lines()) {
        EXPECT_EQ(line.find("kanata77"), std::string::npos) << line;
        EXPECT_EQ(line.find("K7Q2M9XW"), std::string::npos) << line;
    }
}

// An issue answers a fresh id of 8 upper-case letters and digits with the
// password and a limit a week after the server clock; it replaces the pair
// the account held, the fixture's included. A bad password issues nothing.
TEST_F(TransferServer, AnIssueReplacesThePairAndABadPasswordIssuesNothing)
{
    for (char const* refused : { "pass567", "password", "20241231", "____5678", "pass56789", "ｐａｓｓ５６７８" }) {
        SCOPED_TRACE(refused);
        EXPECT_EQ(Result(Issue(client, refused)), 2);
    }
    EXPECT_EQ(Result(client.Post("TransferPassword", Data(R"("id":999,"tpw":"pass5678")"))), 8) << "an unknown player";
    EXPECT_EQ(Result(Transfer(client, "K7Q2M9XW", "kanata77")), 0) << "refusals replace nothing";

    auto first = Issue(client, "pass5678");
    ASSERT_EQ(Result(first), 0);
    auto const tid = Text(first, "tid");
    EXPECT_EQ(tid.size(), 8u);
    EXPECT_EQ(tid.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"), std::string::npos) << tid;
    EXPECT_EQ(Text(first, "tpw"), "pass5678");
    EXPECT_EQ(Text(first, "dt"), ServerTime::Format(client.Now() + std::chrono::hours(7 * 24)));
    EXPECT_EQ(Result(Transfer(client, "K7Q2M9XW", "kanata77")), 25) << "the fixture pair is replaced";
    EXPECT_EQ(Text(Transfer(client, tid, "pass5678"), "uid"), "1");
    EXPECT_EQ(Result(Transfer(client, tid, "kanata77")), 26);

    auto second = Issue(client, "word1234");
    ASSERT_EQ(Result(second), 0);
    EXPECT_NE(Text(second, "tid"), tid);
    EXPECT_EQ(Result(Transfer(client, tid, "pass5678")), 25) << "the first pair is gone";
    EXPECT_EQ(Text(Transfer(client, Text(second, "tid"), "word1234"), "uid"), "1");

    // A retry of the same signed issue hears the same answer and issues nothing new.
    auto const retry = ServerTestClient::Body(Data(R"("id":601,"tpw":"abcd1234")"));
    auto once = client.PostRaw("TransferPassword", retry);
    auto again = client.PostRaw("TransferPassword", retry);
    ASSERT_TRUE(once && again);
    EXPECT_EQ(again->body, once->body);
    EXPECT_EQ(Result(Transfer(client, Text(second, "tid"), "word1234")), 25);

    client.AdvanceClock(7 * 24 * 3600 + 1);
    auto const third = boost::json::parse(once->body).as_object();
    EXPECT_EQ(Result(Transfer(client, std::string(third.at("tid").as_string()), "abcd1234")), 26) << "a week later";

    for (auto const& line : client.Server().Log().Lines()) {
        for (char const* secret : { "pass5678", "word1234", "abcd1234", tid.c_str() })
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
    }
    EXPECT_EQ(boost::json::serialize(client.Server().Requests().ToJson()).find("pass5678"), std::string::npos);
}

// An issued pair is kept in the state file: a restarted server knows it.
TEST_F(TransferServer, AnIssuedPairSurvivesARestart)
{
    auto const folder = std::filesystem::temp_directory_path() / ("brenmar_transfer_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    ServerOptions options;
    options.stateFile = folder / "players.sqlite";
    std::string tid;
    {
        ServerTestClient first(PlayerFixtures(), options);
        auto issued = Issue(first, "pass5678");
        ASSERT_EQ(Result(issued), 0);
        tid = Text(issued, "tid");
    }
    {
        ServerTestClient restarted(PlayerFixtures(), options);
        EXPECT_EQ(Text(Transfer(restarted, tid, "pass5678"), "uid"), "1");
        EXPECT_EQ(Result(Transfer(restarted, "K7Q2M9XW", "kanata77")), 25);
    }
    std::ifstream file(options.stateFile, std::ios::binary);
    std::string const bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_NE(bytes.find(tid), std::string::npos) << "the pair is in the file";
    std::filesystem::remove_all(folder);
}

}
}

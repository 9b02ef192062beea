#include "server/GameServer.h"
#include "server/ServerTestClient.h"
#include "server/ServerTime.h"

#include <boost/json/serialize.hpp>
#include <gtest/gtest.h>

#include <fstream>
#include <unistd.h>

namespace Brenmar::Server {
namespace {

// A fixture folder of its own per test, so tests do not depend on what the
// master-data fixtures hold today.
class TempFixtures {
public:
    TempFixtures()
    {
        static int counter = 0;
        m_root = std::filesystem::temp_directory_path()
            / ("brenmar_server_test_" + std::to_string(getpid()) + "_" + std::to_string(++counter));
        std::filesystem::create_directories(m_root / "player");
        std::filesystem::create_directories(m_root / "master");
        Write("player/AppInfo.json", R"({"result":0,"ver":"1.0.24","next_ver":"1.0.25","mst_ver":"7","asset_ver":"3"})");
        Write("player/UserEntry.json", R"({"result":0})");
        Write("player/Login.json", R"({"result":0,"tl_login":1,"co_login":1,"tutols":[]})");
        Write("player/UserInfo.json", R"({"result":0,"nnm":"fixture","rk":1,"age":1})");
        Write("player/UnitList.json", R"({"result":0,"ls":[{"tuid":10001,"uid":1001,"rk":1,"cnt":1}]})");
    }
    ~TempFixtures() { std::filesystem::remove_all(m_root); }

    void Write(std::string const& relative, std::string const& text) const
    {
        std::ofstream(m_root / relative, std::ios::binary | std::ios::trunc) << text;
    }
    std::filesystem::path const& Root() const { return m_root; }

private:
    std::filesystem::path m_root;
};

class GameServerTest : public ::testing::Test {
protected:
    TempFixtures fixtures;
    ServerTestClient client { fixtures.Root() };

    std::vector<RequestRecord> Logged(std::string const& api) { return client.Server().Requests().RecordsOf(api); }
};

std::string Text(boost::json::object const& answer, char const* key)
{
    auto const* value = answer.if_contains(key);
    return value && value->is_string() ? std::string(value->as_string()) : std::string("<absent>");
}

int64_t Int(boost::json::object const& answer, char const* key)
{
    auto const* value = answer.if_contains(key);
    return value && value->is_int64() ? value->as_int64() : INT64_MIN;
}

TEST_F(GameServerTest, SignedAppInfoAnswersVersionsAndAFreshServerTime)
{
    auto first = client.Post("AppInfo", R"({"device_type":1,"ts":"638712345678901234"})");
    ASSERT_TRUE(first);
    EXPECT_EQ(Int(*first, "result"), 0);
    EXPECT_EQ(Text(*first, "ver"), "1.0.24");
    EXPECT_EQ(Text(*first, "next_ver"), "1.0.25");
    EXPECT_EQ(Text(*first, "mst_ver"), "7");
    EXPECT_EQ(Text(*first, "asset_ver"), "3");
    EXPECT_EQ(Text(*first, "server_time"), ServerTime::Format(client.Now()));

    client.AdvanceClock(61);
    auto second = client.Post("AppInfo", R"({"device_type":1,"ts":"638712345678901235"})");
    ASSERT_TRUE(second);
    EXPECT_EQ(Text(*second, "server_time"), ServerTime::Format(client.Now()));
    EXPECT_NE(Text(*second, "server_time"), Text(*first, "server_time"));

    // Every answer carries the AppInfo versions, not only AppInfo's own.
    auto units = client.Post("UnitList", R"({"device_type":1,"ts":"1","id":601})");
    ASSERT_TRUE(units);
    EXPECT_EQ(Text(*units, "mst_ver"), "7");
    EXPECT_EQ(Text(*units, "server_time"), ServerTime::Format(client.Now()));
    ASSERT_TRUE(units->at("ls").is_array());

    auto logged = Logged("AppInfo");
    ASSERT_EQ(logged.size(), 2u);
    EXPECT_TRUE(logged[0].signatureOk);
    EXPECT_EQ(logged[0].path, "/1.0.24/AppInfo");
    EXPECT_EQ(logged[0].version, "1.0.24");
    EXPECT_EQ(logged[0].timeStamp, "638712345678901234");
    EXPECT_EQ(logged[0].data.at("device_type").as_int64(), 1);
    EXPECT_EQ(logged[0].time, Text(*first, "server_time"));
}

TEST_F(GameServerTest, TheSignatureCoversTheDataBytesAsSent)
{
    // Spacing inside data is kept: signed as sent, it passes.
    std::string spaced = R"({"device_type": 1, "ts": "5"})";
    auto result = client.PostRaw("AppInfo", ServerTestClient::Body(spaced));
    ASSERT_TRUE(result);
    EXPECT_EQ(boost::json::parse(result->body).at("result").as_int64(), 0);
    EXPECT_TRUE(Logged("AppInfo").back().signatureOk);
}

TEST_F(GameServerTest, RefusesBadOrMissingSignaturesWithTheHashResult)
{
    std::string data = R"({"device_type":1,"ts":"5"})";
    std::string goodHex = Signature(ServerTestClient::Key).Sign(data);
    std::string upperHex = goodHex;
    for (char& c : upperHex)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    struct Case {
        char const* name;
        std::string body;
    };
    std::vector<Case> cases {
        { "signed with another key", ServerTestClient::Body(data, "otherkey1") },
        { "one digit changed", "{\"data\":" + data + ",\"hash_key\":\"" + std::string(goodHex).replace(0, 1, goodHex[0] == 'a' ? "b" : "a") + "\"}" },
        { "upper-case hex", "{\"data\":" + data + ",\"hash_key\":\"" + upperHex + "\"}" },
        { "signature of the re-serialised data", "{\"data\":{\"device_type\": 1,\"ts\":\"5\"},\"hash_key\":\"" + goodHex + "\"}" },
        { "no hash_key", "{\"data\":" + data + "}" },
        { "empty hash_key", "{\"data\":" + data + ",\"hash_key\":\"\"}" },
        { "no body", "" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        client.Server().Log().Clear();
        auto result = client.PostRaw("AppInfo", c.body);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, 200);
        auto answer = boost::json::parse(result->body).as_object();
        EXPECT_EQ(Int(answer, "result"), 3);
        EXPECT_EQ(Text(answer, "server_time"), ServerTime::Format(client.Now()));
        EXPECT_FALSE(Logged("AppInfo").back().signatureOk);
        EXPECT_TRUE(client.Server().Log().Contains("AppInfo: refused"));
        EXPECT_TRUE(client.Server().Log().Contains("signature=bad"));
    }
}

TEST_F(GameServerTest, SignedDataThatIsNoObjectIsAParameterError)
{
    auto answer = client.Post("AppInfo", "[1,2]");
    ASSERT_TRUE(answer);
    EXPECT_EQ(Int(*answer, "result"), 2);
}

TEST_F(GameServerTest, MissingOrBrokenFixturesAnswerTheDbResultAndUnknownPathsAre404)
{
    fixtures.Write("master/SkillMst.json", R"({"result":0,"ls":[)");
    for (char const* api : { "ChapterMst", "SkillMst", "PresentList" }) {
        SCOPED_TRACE(api);
        auto answer = client.Post(api, R"({"device_type":1,"ts":"5"})");
        ASSERT_TRUE(answer);
        EXPECT_EQ(Int(*answer, "result"), 4);
        EXPECT_EQ(Text(*answer, "server_time"), ServerTime::Format(client.Now()));
        EXPECT_TRUE(client.Server().Log().Contains(std::string(api) + ": "));
    }

    auto unknown = client.PostRaw("NoSuchApi", ServerTestClient::Body("{}"));
    ASSERT_TRUE(unknown);
    EXPECT_EQ(unknown->status, 404);
    EXPECT_EQ(client.Server().Requests().Records().back().status, 404);
}

TEST_F(GameServerTest, MasterFixturesAreServedAndBareListsBecomeLs)
{
    // A stale version in a table's own file gives way to the AppInfo one.
    fixtures.Write("master/ChapterMst.json",
        R"({"result":0,"server_time":"2020/01/01 00:00:00","mst_ver":"old","version":3,"ls":[{"chid":101}]})");
    fixtures.Write("master/IconMst.json", R"([{"icon_id":1},{"icon_id":2}])");
    auto chapters = client.Post("ChapterMst", R"({"device_type":1,"ts":"5"})");
    ASSERT_TRUE(chapters);
    EXPECT_EQ(Int(*chapters, "version"), 3);
    EXPECT_EQ(chapters->at("ls").as_array().size(), 1u);
    EXPECT_EQ(Text(*chapters, "ver"), "1.0.24");
    EXPECT_EQ(Text(*chapters, "mst_ver"), "7");
    EXPECT_EQ(Text(*chapters, "server_time"), ServerTime::Format(client.Now()));
    auto icons = client.Post("IconMst", R"({"device_type":1,"ts":"5"})");
    ASSERT_TRUE(icons);
    EXPECT_EQ(Int(*icons, "result"), 0);
    EXPECT_EQ(icons->at("ls").as_array().size(), 2u);
}

TEST_F(GameServerTest, UserEntryThenLoginRoundTrip)
{
    auto entry = client.Post("UserEntry", R"({"device_type":1,"ts":"5","nnm":"勇者ミナ","age":2})");
    ASSERT_TRUE(entry);
    ASSERT_EQ(Int(*entry, "result"), 0);
    std::string userId = Text(*entry, "user_id");
    ASSERT_NE(userId, "<absent>");
    ASSERT_FALSE(userId.empty());

    auto login = client.Post("Login", R"({"device_type":1,"ts":"6","uid":)" + userId + "}");
    ASSERT_TRUE(login);
    ASSERT_EQ(Int(*login, "result"), 0);
    int64_t playerId = Int(*login, "player_id");
    EXPECT_GT(playerId, 0);
    EXPECT_EQ(Text(*login, "server_time"), ServerTime::Format(client.Now()));
    EXPECT_EQ(Int(*login, "tl_login"), 1);

    auto profile = client.Post("UserInfo", R"({"device_type":1,"ts":"7","id":)" + std::to_string(playerId) + "}");
    ASSERT_TRUE(profile);
    EXPECT_EQ(Text(*profile, "nnm"), "勇者ミナ");
    EXPECT_EQ(Int(*profile, "age"), 2);

    // A second registration is another account.
    auto other = client.Post("UserEntry", R"({"device_type":1,"ts":"8","nnm":"b","age":1})");
    ASSERT_TRUE(other);
    EXPECT_NE(Text(*other, "user_id"), userId);
}

TEST_F(GameServerTest, UnknownAccountsAndBadRegistrationsAreRefused)
{
    struct Case {
        char const* api;
        char const* data;
        int64_t result;
    };
    Case const cases[] = {
        { "Login", R"({"device_type":1,"ts":"1","uid":424242})", 7 },
        { "Login", R"({"device_type":1,"ts":"1"})", 7 },
        { "UserInfo", R"({"device_type":1,"ts":"1","id":9999})", 8 },
        { "UnitList", R"({"device_type":1,"ts":"1","id":"601"})", 8 },
        { "UserEntry", R"({"device_type":1,"ts":"1","age":2})", 2 },
        { "UserEntry", R"({"device_type":1,"ts":"1","nnm":"","age":2})", 2 },
        // The seed account works without a registration.
        { "Login", R"({"device_type":1,"ts":"1","uid":1})", 0 },
        { "UserInfo", R"({"device_type":1,"ts":"1","id":601})", 0 },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(std::string(c.api) + " " + c.data);
        auto answer = client.Post(c.api, c.data);
        ASSERT_TRUE(answer);
        EXPECT_EQ(Int(*answer, "result"), c.result);
    }
}

}
}

namespace Brenmar::Server {
namespace {

TEST(GameServerCatalogue, ServesCatalogueFilesByNameOnly)
{
    TempFixtures fixtures;
    std::filesystem::create_directories(fixtures.Root() / "catalogue");
    fixtures.Write("catalogue/catalogue.json", R"({"catalogues":[]})");
    fixtures.Write("secret.json", R"({"not":"served"})");
    ServerOptions options;
    options.catalogue = fixtures.Root() / "catalogue";
    ServerTestClient client(fixtures.Root(), options);

    httplib::Client http("127.0.0.1", client.Server().Port());
    auto got = http.Get("/catalogue/catalogue.json");
    ASSERT_TRUE(got);
    EXPECT_EQ(got->status, 200);
    EXPECT_EQ(got->body, R"({"catalogues":[]})");
    auto posted = http.Post("/catalogue/catalogue.json", "", "application/json");
    ASSERT_TRUE(posted);
    EXPECT_EQ(posted->status, 200) << "the client's transport fetches with an empty POST";

    for (char const* path : { "/catalogue/missing.json", "/catalogue/../secret.json", "/catalogue/..%2Fsecret.json", "/catalogue/.." }) {
        auto refused = http.Get(path);
        ASSERT_TRUE(refused) << path;
        EXPECT_NE(refused->status, 200) << path;
        EXPECT_EQ(refused->body.find("served"), std::string::npos) << path;
    }
}

}
}

/*
 * Starts real servers in-process and talks to them over HTTP, then checks the answer together with
 * what the server recorded: its request log, its text log and its player state. Most tests write a
 * small fixture folder first and let ServerTestClient sign and send the bodies. Tests that walk
 * the whole API table use the fixtures in the source tree instead. The bad-request table sends raw
 * bytes, and the state tests run several servers one after another on the same file.
 */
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
    // Writes the few player answers the tests need and leaves the master folder empty, so a test
    // that wants a master table must write it itself.
    TempFixtures()
    {
        // The process id keeps parallel test runs apart and the counter keeps folders within one
        // run apart: process 4242 gets ..._4242_1, then ..._4242_2.
        static int counter = 0;
        m_root = std::filesystem::temp_directory_path()
            / ("brenmar_server_test_" + std::to_string(getpid()) + "_" + std::to_string(++counter));
        std::filesystem::create_directories(m_root / "player");
        std::filesystem::create_directories(m_root / "master");
        // These four versions are the ones the tests expect in other answers too. They are
        // strings, so "7" is compared as text.
        Write("player/AppInfo.json", R"({"result":0,"ver":"1.0.24","next_ver":"1.0.25","mst_ver":"7","asset_ver":"3"})");
        Write("player/UserEntry.json", R"({"result":0})");
        Write("player/Login.json", R"({"result":0,"tl_login":1,"co_login":1,"tutols":[]})");
        // The nickname and age differ from those the round-trip test registers, so an answer that
        // merely repeats this file is noticed.
        Write("player/UserInfo.json", R"({"result":0,"nnm":"fixture","rk":1,"age":1})");
        Write("player/UnitList.json", R"({"result":0,"ls":[{"tuid":10001,"uid":1001,"rk":1,"cnt":1}]})");
    }
    ~TempFixtures() { std::filesystem::remove_all(m_root); }

    // Replaces the whole file, and the temporary stream closes at the end of the statement, so the
    // bytes are there for the next request. The parent folder must exist. Tests also call this
    // while a server is running.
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
    // Must stay declared before client: the client is built from its root, and the reverse order
    // of destruction keeps the folder until the client is gone.
    TempFixtures fixtures;
    ServerTestClient client { fixtures.Root() };

    std::vector<RequestRecord> Logged(std::string const& api) { return client.Server().Requests().RecordsOf(api); }
};

// Gives a marker for a value that is absent or no string, so a comparison fails with a readable
// text instead of throwing.
std::string Text(boost::json::object const& answer, char const* key)
{
    auto const* value = answer.if_contains(key);
    return value && value->is_string() ? std::string(value->as_string()) : std::string("<absent>");
}

// INT64_MIN stands for an absent value or one that is no integer. No test expects it as a real
// value, so a lost "result" cannot pass as 0.
int64_t Int(boost::json::object const& answer, char const* key)
{
    auto const* value = answer.if_contains(key);
    return value && value->is_int64() ? value->as_int64() : INT64_MIN;
}

// Covers the plain successful path: the answer, the time in it, the versions in another API's
// answer and the record that is kept of the request.
TEST_F(GameServerTest, SignedAppInfoAnswersVersionsAndAFreshServerTime)
{
    auto first = client.Post("AppInfo", R"({"device_type":1,"ts":"638712345678901234"})");
    ASSERT_TRUE(first);
    EXPECT_EQ(Int(*first, "result"), 0);
    EXPECT_EQ(Text(*first, "ver"), "1.0.24");
    EXPECT_EQ(Text(*first, "next_ver"), "1.0.25");
    EXPECT_EQ(Text(*first, "mst_ver"), "7");
    EXPECT_EQ(Text(*first, "asset_ver"), "3");
    // Exact equality needs a test clock that stands still between the answer and this check.
    EXPECT_EQ(Text(*first, "server_time"), ServerTime::Format(client.Now()));

    // A step of 61 seconds changes both the minute and the second of the text.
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
    // Two, because the UnitList call in between is recorded under its own name.
    ASSERT_EQ(logged.size(), 2u);
    EXPECT_TRUE(logged[0].signatureOk);
    EXPECT_EQ(logged[0].path, "/1.0.24/AppInfo");
    EXPECT_EQ(logged[0].version, "1.0.24");
    // The record keeps the full 18 digits as text, just as they stood inside the data.
    EXPECT_EQ(logged[0].timeStamp, "638712345678901234");
    EXPECT_EQ(logged[0].data.at("device_type").as_int64(), 1);
    // The log and the answer must tell the same time, so a record can be matched to what the
    // client saw.
    EXPECT_EQ(logged[0].time, Text(*first, "server_time"));
}

TEST_F(GameServerTest, TheSignatureCoversTheDataBytesAsSent)
{
    // Spacing inside data is kept: signed as sent, it passes.
    std::string spaced = R"({"device_type": 1, "ts": "5"})";
    // Hashing the parsed and rewritten data would lose these spaces, and the signature would no
    // longer match.
    auto result = client.PostRaw("AppInfo", ServerTestClient::Body(spaced));
    ASSERT_TRUE(result);
    EXPECT_EQ(boost::json::parse(result->body).at("result").as_int64(), 0);
    EXPECT_TRUE(Logged("AppInfo").back().signatureOk);
}

// Each case breaks the signature in one way, and all must get the same answer: HTTP status 200
// with result 3.
TEST_F(GameServerTest, RefusesBadOrMissingSignaturesWithTheHashResult)
{
    std::string data = R"({"device_type":1,"ts":"5"})";
    std::string goodHex = Signature(ServerTestClient::Key).Sign(data);
    std::string upperHex = goodHex;
    // toupper is undefined for negative values, hence the cast to unsigned char first.
    for (char& c : upperHex)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    struct Case {
        char const* name;
        std::string body;
    };
    // The changed digit becomes "a", or "b" if it already was "a", so it always differs and is
    // still a hex digit. The re-serialised case sends a space after a colon with the hash of the
    // text without it, the reverse of the test above.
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
        // Emptied for each case, or a line left by an earlier case would satisfy the Contains
        // checks below.
        client.Server().Log().Clear();
        auto result = client.PostRaw("AppInfo", c.body);
        ASSERT_TRUE(result);
        // The refusal travels in the body's result, not in the HTTP status.
        EXPECT_EQ(result->status, 200);
        auto answer = boost::json::parse(result->body).as_object();
        EXPECT_EQ(Int(answer, "result"), 3);
        EXPECT_EQ(Text(answer, "server_time"), ServerTime::Format(client.Now()));
        // The request log is not emptied between cases, so the last record is the one of this
        // case.
        EXPECT_FALSE(Logged("AppInfo").back().signatureOk);
        EXPECT_TRUE(client.Server().Log().Contains("AppInfo: refused"));
        EXPECT_TRUE(client.Server().Log().Contains("signature=bad"));
    }
}

// The array is properly signed, so it gets past the signature check and fails only for its shape,
// with result 2 and not 3.
TEST_F(GameServerTest, SignedDataThatIsNoObjectIsAParameterError)
{
    auto answer = client.Post("AppInfo", "[1,2]");
    ASSERT_TRUE(answer);
    EXPECT_EQ(Int(*answer, "result"), 2);
}

TEST_F(GameServerTest, MissingOrBrokenFixturesAnswerTheDbResultAndUnknownPathsAre404)
{
    // The JSON breaks off inside the list. The other two names in the loop have no file at all,
    // and both kinds of failure must give result 4.
    fixtures.Write("master/SkillMst.json", R"({"result":0,"ls":[)");
    for (char const* api : { "ChapterMst", "SkillMst", "PresentList" }) {
        SCOPED_TRACE(api);
        auto answer = client.Post(api, R"({"device_type":1,"ts":"5"})");
        ASSERT_TRUE(answer);
        EXPECT_EQ(Int(*answer, "result"), 4);
        EXPECT_EQ(Text(*answer, "server_time"), ServerTime::Format(client.Now()));
        EXPECT_TRUE(client.Server().Log().Contains(std::string(api) + ": "));
    }

    // The body is signed correctly, so the 404 can only come from the name. The request is still
    // recorded, as the last check shows.
    auto unknown = client.PostRaw("NoSuchApi", ServerTestClient::Body("{}"));
    ASSERT_TRUE(unknown);
    EXPECT_EQ(unknown->status, 404);
    EXPECT_EQ(client.Server().Requests().Records().back().status, 404);
}

// Two shapes of master file: an object with old stamps of its own, and a bare array that has to be
// wrapped.
TEST_F(GameServerTest, MasterFixturesAreServedAndBareListsBecomeLs)
{
    // A stale version in a table's own file gives way to the AppInfo one.
    fixtures.Write("master/ChapterMst.json",
        R"({"result":0,"server_time":"2020/01/01 00:00:00","mst_ver":"old","version":3,"ls":[{"chid":101}]})");
    // An array has no room for a result or versions. The answer is expected to be an object with
    // result 0 and these two entries under "ls".
    fixtures.Write("master/IconMst.json", R"([{"icon_id":1},{"icon_id":2}])");
    auto chapters = client.Post("ChapterMst", R"({"device_type":1,"ts":"5"})");
    ASSERT_TRUE(chapters);
    // "version" is the table's own number and not one of the AppInfo keys, so it stays at 3 while
    // "mst_ver" changes from "old" to "7".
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

// Follows one account through registration, login and profile, handing on the id from each answer
// to the next request.
TEST_F(GameServerTest, UserEntryThenLoginRoundTrip)
{
    auto entry = client.Post("UserEntry", R"({"device_type":1,"ts":"5","nnm":"勇者ミナ","age":2})");
    ASSERT_TRUE(entry);
    ASSERT_EQ(Int(*entry, "result"), 0);
    std::string userId = Text(*entry, "user_id");
    ASSERT_NE(userId, "<absent>");
    ASSERT_FALSE(userId.empty());

    // The id comes back as text but goes into the request without quotes, because Login takes a
    // number; the bad-request table shows "1" in quotes being refused.
    auto login = client.Post("Login", R"({"device_type":1,"ts":"6","uid":)" + userId + "}");
    ASSERT_TRUE(login);
    ASSERT_EQ(Int(*login, "result"), 0);
    int64_t playerId = Int(*login, "player_id");
    EXPECT_GT(playerId, 0);
    EXPECT_EQ(Text(*login, "server_time"), ServerTime::Format(client.Now()));
    // This value comes from the Login fixture, so the handler has to add the player id to the
    // fixture and not replace it.
    EXPECT_EQ(Int(*login, "tl_login"), 1);

    auto profile = client.Post("UserInfo", R"({"device_type":1,"ts":"7","id":)" + std::to_string(playerId) + "}");
    ASSERT_TRUE(profile);
    // The fixture says "fixture" and age 1, so these values can only come from the registration.
    EXPECT_EQ(Text(*profile, "nnm"), "勇者ミナ");
    EXPECT_EQ(Int(*profile, "age"), 2);

    // A second registration is another account.
    auto other = client.Post("UserEntry", R"({"device_type":1,"ts":"8","nnm":"b","age":1})");
    ASSERT_TRUE(other);
    EXPECT_NE(Text(*other, "user_id"), userId);
}

// Tells the refusals apart: 7 for a user id that no account has, 8 for an unknown player id, and 2
// for a field that is absent, empty or of the wrong type. Player 601 exists, yet "601" as text
// still gets 2.
TEST_F(GameServerTest, UnknownAccountsAndBadRegistrationsAreRefused)
{
    struct Case {
        char const* api;
        char const* data;
        int64_t result;
    };
    Case const cases[] = {
        { "Login", R"({"device_type":1,"ts":"1","uid":424242})", 7 },
        { "Login", R"({"device_type":1,"ts":"1"})", 2 },
        { "UserInfo", R"({"device_type":1,"ts":"1","id":9999})", 8 },
        { "UnitList", R"({"device_type":1,"ts":"1","id":"601"})", 2 },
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

// Asks for one file that is there and for several paths that try to leave the catalogue folder.
TEST(GameServerCatalogue, ServesCatalogueFilesByNameOnly)
{
    TempFixtures fixtures;
    std::filesystem::create_directories(fixtures.Root() / "catalogue");
    fixtures.Write("catalogue/catalogue.json", R"({"catalogues":[]})");
    // Lies one level above the catalogue folder. Its word "served" is the marker that must not
    // turn up in a refused answer.
    fixtures.Write("secret.json", R"({"not":"served"})");
    ServerOptions options;
    options.catalogue = fixtures.Root() / "catalogue";
    ServerTestClient client(fixtures.Root(), options);

    // A plain HTTP client without signature or token, since the catalogue asks for neither.
    httplib::Client http("127.0.0.1", client.Server().Port());
    auto got = http.Get("/catalogue/catalogue.json");
    ASSERT_TRUE(got);
    EXPECT_EQ(got->status, 200);
    EXPECT_EQ(got->body, R"({"catalogues":[]})");
    auto posted = http.Post("/catalogue/catalogue.json", "", "application/json");
    ASSERT_TRUE(posted);
    EXPECT_EQ(posted->status, 200) << "the client's transport fetches with an empty POST";

    // The encoded form matters on its own: "..%2Fsecret.json" becomes "../secret.json" once the
    // path is decoded.
    for (char const* path : { "/catalogue/missing.json", "/catalogue/../secret.json", "/catalogue/..%2Fsecret.json", "/catalogue/.." }) {
        auto refused = http.Get(path);
        ASSERT_TRUE(refused) << path;
        EXPECT_NE(refused->status, 200) << path;
        EXPECT_EQ(refused->body.find("served"), std::string::npos) << path;
    }
}

}
}

namespace Brenmar::Server {
namespace {

// What a request that is wrong in one way gets: the status, and for an
// answered API call its result. Sent as raw bytes, so the requests no HTTP
// client would make (no length, a foreign Host) are in the table too.
TEST(GameServerBadRequests, EachIsRefusedWithItsStatusAndResult)
{
    TempFixtures fixtures;
    // The subfolder is for the case that names a directory, which exists but is no regular file.
    std::filesystem::create_directories(fixtures.Root() / "catalogue" / "sub");
    fixtures.Write("catalogue/catalogue.json", R"({"catalogues":[]})");
    ServerOptions options;
    options.catalogue = fixtures.Root() / "catalogue";
    ServerTestClient client(fixtures.Root(), options);
    // The control cases that are expected to get past the door send this exact host and port.
    std::string const host = "127.0.0.1:" + std::to_string(client.Server().Port());
    std::string const token = client.Server().ControlToken();

    // Builds one request as text, with a Content-Length that matches the body unless the case
    // leaves it out. "Connection: close" is always sent, and the loop checks that the connection
    // does end.
    auto request = [&](std::string const& method, std::string const& target, std::string const& body,
                       std::string const& headers = "Content-Type: application/json\r\n", bool withLength = true) {
        std::string text = method + " " + target + " HTTP/1.1\r\n" + headers + "Connection: close\r\n";
        // A case that brings its own Host must not get a second one, or it would test a malformed
        // request and not a foreign host.
        if (headers.find("Host:") == std::string::npos)
            text += "Host: " + host + "\r\n";
        if (withLength)
            text += "Content-Length: " + std::to_string(body.size()) + "\r\n";
        return text + "\r\n" + body;
    };
    // Signs the data, so the cases built with it fail for their name or fields and not for the
    // signature. The player id 4294967297 is 2^32 + 1 and would turn into 1 if it were cut to 32
    // bits.
    auto api = [&](char const* name, std::string const& data) {
        return request("POST", std::string("/1.0.24/") + name + "?ts=1", ServerTestClient::Body(data));
    };
    std::string const json = "Content-Type: application/json\r\n";
    std::string const withToken = json + "X-Control-Token: " + token + "\r\n";
    // Carries the right token, so a 400 comes from the fault itself. The delay of 3600001 is one
    // millisecond over an hour.
    auto fault = [&](std::string const& body) { return request("POST", "/_control/fault", body, withToken); };

    struct Case {
        std::string name;
        std::string request;
        int status;
        // Left empty where only the status counts; the body is then not parsed.
        std::optional<int64_t> result;
    };
    // The oversized request announces 50,000,000 bytes but sends only 8, so a server that waited
    // for the rest would give no answer in time. The one reset that succeeds comes before the
    // fault and registration cases, so it cannot hide one that was wrongly accepted from the
    // checks after the loop.
    std::vector<Case> const cases {
        { "a healthy call", api("AppInfo", R"({"device_type":1,"ts":"1"})"), 200, 0 },
        { "a body longer than the limit, refused before it is read",
            "POST /1.0.24/AppInfo HTTP/1.1\r\nHost: " + host + "\r\nContent-Length: 50000000\r\n\r\n{\"data\":", 413, {} },
        { "a POST without length or body", request("POST", "/1.0.24/AppInfo", "", json, false), 411, {} },
        { "an unknown API", api("NoSuchApi", "{}"), 404, {} },
        { "a version that is none", request("POST", "/x.y/AppInfo", ServerTestClient::Body("{}")), 404, {} },
        { "an empty version part", request("POST", "/1..0/AppInfo", ServerTestClient::Body("{}")), 404, {} },
        { "a path that writes log lines and colours",
            request("POST", "/1.0.24/App%0aI%20forged%1b[31m", ServerTestClient::Body("{}")), 404, {} },

        { "control with the token", request("POST", "/_control/reset", "{}", withToken), 200, {} },
        { "control without a token", request("POST", "/_control/reset", "{}"), 403, {} },
        { "control with a wrong token", request("POST", "/_control/reset", "{}", json + "X-Control-Token: 0123\r\n"), 403, {} },
        { "control log without a token", request("GET", "/_control/log", "", "", false), 403, {} },
        { "control under another Host",
            request("POST", "/_control/fault", R"({"api":"AppInfo","kind":"drop"})", withToken + "Host: evil.example\r\n"), 403, {} },
        { "control with a text/plain body",
            request("POST", "/_control/fault", R"({"api":"AppInfo","kind":"drop"})",
                "Content-Type: text/plain\r\nX-Control-Token: " + token + "\r\n"), 415, {} },

        { "catalogue .", request("GET", "/catalogue/.", "", "", false), 404, {} },
        { "catalogue ..", request("GET", "/catalogue/..", "", "", false), 404, {} },
        { "catalogue %2e", request("GET", "/catalogue/%2e", "", "", false), 404, {} },
        { "catalogue %2e%2e", request("GET", "/catalogue/%2E%2e", "", "", false), 404, {} },
        { "catalogue directory", request("GET", "/catalogue/sub", "", "", false), 404, {} },
        { "catalogue escape", request("GET", "/catalogue/..%2fsecret.json", "", "", false), 404, {} },

        { "a delay that would overflow", fault(R"({"api":"AppInfo","kind":"delay","value":9223372036854775807})"), 400, {} },
        { "a delay over an hour", fault(R"({"api":"AppInfo","kind":"delay","value":3600001})"), 400, {} },
        { "status 101", fault(R"({"api":"AppInfo","kind":"status","value":101})"), 400, {} },
        { "status 204", fault(R"({"api":"AppInfo","kind":"status","value":204})"), 400, {} },
        { "status 304", fault(R"({"api":"AppInfo","kind":"status","value":304})"), 400, {} },
        { "a fault for no API", fault(R"({"api":"NoSuchApi","kind":"drop"})"), 400, {} },

        { "age too large for 32 bits", api("UserEntry", R"({"ts":"1","nnm":"a","age":99999999999})"), 200, 2 },
        { "negative age", api("UserEntry", R"({"ts":"1","nnm":"a","age":-5})"), 200, 2 },
        { "age 3", api("UserEntry", R"({"ts":"1","nnm":"a","age":3})"), 200, 2 },
        { "age as text", api("UserEntry", R"({"ts":"1","nnm":"a","age":"2"})"), 200, 2 },
        { "age with a fraction", api("UserEntry", R"({"ts":"1","nnm":"a","age":1.5})"), 200, 2 },
        { "nickname as a number", api("UserEntry", R"({"ts":"1","nnm":5,"age":2})"), 200, 2 },
        { "user id as text", api("Login", R"({"ts":"1","uid":"1"})"), 200, 2 },
        { "negative user id", api("Login", R"({"ts":"1","uid":-1})"), 200, 2 },
        { "player id with a fraction", api("UnitList", R"({"ts":"1","id":601.5})"), 200, 2 },
        { "player id too large", api("UnitList", R"({"ts":"1","id":4294967297})"), 200, 2 },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        // Well inside the server's own read time-out: an answer that had to
        // wait for a body to end would not come in time.
        auto answer = client.Exchange(c.request, std::chrono::milliseconds(1000));
        // Ends the whole test, not just this case, because the checks below need an answer.
        ASSERT_TRUE(answer.answered) << "no answer in time";
        EXPECT_TRUE(answer.closed) << "an unread body must not stay on a kept connection";
        EXPECT_EQ(answer.status, c.status);
        // No text of an exception may reach the client.
        EXPECT_EQ(answer.text.find("EXCEPTION"), std::string::npos);
        if (c.result) {
            // The body starts after the blank line that ends the headers, and the 4 skips its two
            // line breaks.
            auto body = answer.text.substr(answer.text.find("\r\n\r\n") + 4);
            EXPECT_EQ(boost::json::parse(body).at("result").as_int64(), *c.result);
        }
    }
    // No fault in the table may have been taken, not even the well-formed ones that the door had
    // to turn away.
    EXPECT_EQ(client.Server().Faults().Pending(), 0u);
    // The first id a registration would get is still free, so none of the bad registrations made
    // an account.
    EXPECT_EQ(client.Server().Players().FindByUser(PlayerState::FirstNewUserId), std::nullopt);
    // A decoded path can hold a line break or an escape character. Written raw, it could start a
    // false log line or colour a terminal, so the log has to spell such bytes out.
    for (auto const& line : client.Server().Log().Lines()) {
        for (char c : line)
            EXPECT_FALSE(static_cast<unsigned char>(c) < 0x20 || c == 0x7f) << line;
    }
    EXPECT_TRUE(client.Server().Log().Contains("App\\x0aI forged\\x1b[31m"));
}

// The client resends a signed body byte for byte after a time-out or a lost
// answer; a state change happens once and the repeat hears the first answer.
TEST(GameServerRetries, ALostAnswerThenTheSameRequestRegistersOnce)
{
    TempFixtures fixtures;
    ServerTestClient client(fixtures.Root());
    // The same string is sent three times, because only identical bytes count as a repeat.
    std::string const body = ServerTestClient::Body(R"({"device_type":1,"ts":"5","nnm":"ミナ","age":2})");
    // Makes the server drop the answer to the next UserEntry call. No count is given, and the call
    // after that one is answered, so the fault is used up by a single request.
    ASSERT_EQ(client.Control("fault", R"({"api":"UserEntry","kind":"drop"})")->status, 200);
    EXPECT_FALSE(client.PostRaw("UserEntry", body)) << "the first answer is lost";
    auto retried = client.PostRaw("UserEntry", body);
    ASSERT_TRUE(retried);
    auto again = client.PostRaw("UserEntry", body);
    ASSERT_TRUE(again);
    // The whole body is compared, so the server time and the user id must be repeated as well.
    EXPECT_EQ(again->body, retried->body);
    // Holds the first new id, which shows that the retry did not register again after the lost
    // attempt.
    EXPECT_EQ(boost::json::parse(retried->body).at("user_id").as_string(), std::to_string(PlayerState::FirstNewUserId));
    EXPECT_FALSE(client.Server().Players().FindByUser(PlayerState::FirstNewUserId + 1)) << "registered twice";

    auto logged = client.Server().Requests().RecordsOf("UserEntry");
    ASSERT_EQ(logged.size(), 3u);
    // Status 0 marks the answer that was never sent. That request still did the work, so it is the
    // two after it that count as replayed.
    EXPECT_EQ(logged[0].status, 0);
    EXPECT_FALSE(logged[0].replayed);
    EXPECT_TRUE(logged[1].replayed);
    EXPECT_TRUE(logged[2].replayed);

    // Another body is another registration, and a reset forgets the answers.
    auto other = client.Post("UserEntry", R"({"device_type":1,"ts":"6","nnm":"ミナ","age":2})");
    ASSERT_TRUE(other);
    EXPECT_EQ(other->at("user_id").as_string(), std::to_string(PlayerState::FirstNewUserId + 1));
    // Clears the remembered answers together with the accounts. The same body must then be handled
    // as new, or it would name an account that no longer exists.
    ASSERT_EQ(client.Control("reset")->status, 200);
    auto afresh = client.PostRaw("UserEntry", body);
    ASSERT_TRUE(afresh);
    EXPECT_FALSE(client.Server().Requests().RecordsOf("UserEntry").back().replayed);
}

// Sends each API of the table the same body twice and expects a repeat from memory exactly when
// the API changes state and the first call succeeded.
TEST(GameServerRetries, EveryStateChangingApiAnswersARepeatFromMemory)
{
    ServerTestClient client(std::filesystem::path(BRENMAR_SOURCE_DIR) / "server" / "fixtures");
    int replayed = 0;
    for (auto const& api : ApiCatalogue::Standard().Entries()) {
        SCOPED_TRACE(api.path);
        // One body for all APIs, with fields that suit many of them. Some still refuse it: Login,
        // for one, finds no "uid" and answers 2.
        std::string const body = ServerTestClient::Body(R"({"device_type":1,"ts":"7","id":601,"nnm":"a","age":1})");
        auto first = client.PostRaw(api.path, body);
        // Without this second an answer made anew could equal the first, and the comparison below
        // would prove nothing.
        client.AdvanceClock(1);
        auto second = client.PostRaw(api.path, body);
        ASSERT_TRUE(first && second);
        // A refused request changed nothing and is not remembered.
        bool const applied = boost::json::parse(first->body).at("result").as_int64() == 0;
        bool const remembered = api.changesState && applied;
        EXPECT_EQ(client.Server().Requests().RecordsOf(api.path).back().replayed, remembered);
        EXPECT_EQ(first->body == second->body, remembered) << "only a repeat keeps the first server time";
        // Adds 1 for a remembered answer and 0 otherwise.
        replayed += remembered;
    }
    // If no state change had accepted the body, the loop would have passed without testing a
    // single repeat.
    EXPECT_GT(replayed, 0) << "no state change took this request";
}

}
}

namespace Brenmar::Server {
namespace {

// Every answer carries the server time and the four versions of the AppInfo
// answer, whether it is a fixture as kept, an answer a handler changed or
// an error, for every API of the table.
TEST(GameServerStamp, EveryApiAnswersWithTheServerTimeAndTheVersions)
{
    // Uses the fixtures of the source tree, since the temporary folder has files for only five
    // APIs.
    ServerTestClient client(std::filesystem::path(BRENMAR_SOURCE_DIR) / "server" / "fixtures");
    auto appInfo = client.Post("AppInfo", R"({"device_type":1,"ts":"1"})");
    ASSERT_TRUE(appInfo);
    // A registered player, so the handlers that change an answer do.
    auto entry = client.Post("UserEntry", R"({"device_type":1,"ts":"2","nnm":"ミナ","age":1})");
    ASSERT_TRUE(entry);
    std::string const userId(entry->at("user_id").as_string());
    // Joins the fields of many APIs in one object. This is the first registration on a fresh
    // server, so its player is expected to have FirstNewPlayerId.
    std::string const data = R"({"device_type":1,"ts":"3","nnm":"b","age":2,"uid":)" + userId + R"(,"id":)"
        + std::to_string(PlayerState::FirstNewPlayerId) + "}";
    int succeeded = 0;
    for (auto const& api : ApiCatalogue::Standard().Entries()) {
        SCOPED_TRACE(api.path);
        // A second passes before each call, so a time kept from an earlier answer would not match.
        client.AdvanceClock(1);
        auto answer = client.Post(api.path, data);
        ASSERT_TRUE(answer) << "every API answers a JSON object";
        succeeded += Int(*answer, "result") == 0;
        EXPECT_EQ(Text(*answer, "server_time"), ServerTime::Format(client.Now()));
        for (char const* key : { "ver", "next_ver", "mst_ver", "asset_ver" })
            EXPECT_EQ(Text(*answer, key), Text(*appInfo, key)) << key;
    }
    // Error answers carry the stamp too, so the loop alone would pass even if each call failed.
    // This floor makes sure that enough real answers were checked.
    EXPECT_GE(succeeded, 40) << "most answers are successes, which the client reads the versions from";
}

// Returns the new user id as text, or an empty string if the registration failed, and then leaves
// playerId as it was. The nickname goes into the JSON unescaped, so it must hold no quotes or
// backslashes.
std::string RegisterAndLogIn(ServerTestClient& client, char const* nickname, int64_t& playerId)
{
    auto entry = client.Post("UserEntry", std::string(R"({"device_type":1,"ts":"2","nnm":")") + nickname + R"(","age":1})");
    if (!entry || Int(*entry, "result") != 0)
        return {};
    std::string userId(entry->at("user_id").as_string());
    auto login = client.Post("Login", R"({"device_type":1,"ts":"3","uid":)" + userId + "}");
    playerId = login ? Int(*login, "player_id") : 0;
    return userId;
}

// A player registered in one run logs in again in the next with what they
// did; a reset starts the file afresh too.
TEST(GameServerState, APlayerOfThePreviousRunLogsInAgainWithWhatTheyDid)
{
    TempFixtures fixtures;
    ServerOptions options;
    // The test does not create the "run" folder, so opening the state file must work without it
    // being there.
    options.stateFile = fixtures.Root() / "run" / "players.sqlite";
    int64_t playerId = 0;
    std::string userId;
    {
        // The block ends the first server before the next one opens the same file; two at once are
        // refused, as shown further down.
        ServerTestClient client(fixtures.Root(), options);
        userId = RegisterAndLogIn(client, "ミナ", playerId);
        ASSERT_FALSE(userId.empty());
        // Stores something beyond the registration itself, so the next run can show that later
        // changes are kept too.
        ASSERT_TRUE(client.Server().Players().Change(static_cast<uint32_t>(playerId),
            [](boost::json::object& sections) { sections["mail"] = 4; }));
    }
    {
        ServerTestClient client(fixtures.Root(), options);
        EXPECT_TRUE(client.Server().Log().Contains("player state kept in " + options.stateFile.string()));
        auto login = client.Post("Login", R"({"device_type":1,"ts":"4","uid":)" + userId + "}");
        ASSERT_TRUE(login);
        EXPECT_EQ(Int(*login, "result"), 0);
        EXPECT_EQ(Int(*login, "player_id"), playerId);
        auto profile = client.Post("UserInfo", R"({"device_type":1,"ts":"5","id":)" + std::to_string(playerId) + "}");
        ASSERT_TRUE(profile);
        EXPECT_EQ(Text(*profile, "nnm"), "ミナ");
        EXPECT_EQ(client.Server().Players().Sections(static_cast<uint32_t>(playerId))->at("mail").as_int64(), 4);
        int64_t secondPlayer = 0;
        // The id counter has to continue from the file. Starting over would hand the first
        // player's id to this one.
        EXPECT_EQ(RegisterAndLogIn(client, "b", secondPlayer), std::to_string(PlayerState::FirstNewUserId + 1));

        // Two servers on one file would give the same ids twice.
        GameServer second(options);
        std::string error;
        // Start fails while opening the state file, which comes before the bind, so no second port
        // is opened.
        EXPECT_FALSE(second.Start(error));
        EXPECT_NE(error.find("in use by another process"), std::string::npos) << error;

        // Goes through the control endpoint while the file is in use. The server started below
        // shows whether the file was cleared and not just the memory.
        ASSERT_EQ(client.Control("reset")->status, 200);
    }
    ServerTestClient client(fixtures.Root(), options);
    auto login = client.Post("Login", R"({"device_type":1,"ts":"6","uid":)" + userId + "}");
    ASSERT_TRUE(login);
    // 7 is the answer for a user id that no account has.
    EXPECT_EQ(Int(*login, "result"), 7) << "the reset forgot the account for good";
}

TEST(GameServerState, ADamagedFileIsSetAsideAndTheServerStartsAfresh)
{
    TempFixtures fixtures;
    ServerOptions options;
    options.stateFile = fixtures.Root() / "players.sqlite";
    // Filled with one repeated letter, so it does not begin with the header that marks an SQLite
    // database.
    fixtures.Write("players.sqlite", std::string(8192, '\x5a'));
    ServerTestClient client(fixtures.Root(), options);
    // The damaged file is renamed and not deleted, so its content can still be looked at, and the
    // log has to name where it went.
    EXPECT_TRUE(client.Server().Log().Contains("kept as " + options.stateFile.string() + ".corrupt, starting afresh"));
    auto login = client.Post("Login", R"({"device_type":1,"ts":"1","uid":1})");
    ASSERT_TRUE(login);
    EXPECT_EQ(Int(*login, "result"), 0) << "the seed account is there again";
}

}
}

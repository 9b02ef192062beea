// The profile settings against the shipped fixture world (seed player 601),
// and the profile a registration starts.
#include "server/PlayerState.h"
#include "server/ServerTestClient.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

#include <string>

namespace Brenmar::Server {
namespace {

// GoogleTest builds a new fixture object for each test, so every test here starts with its own
// client and its own stamp, and no test relies on what another one stored.
class ProfileServer : public ::testing::Test {
protected:
    std::optional<boost::json::object> Post(char const* api, std::string const& fields)
    {
        // The stamp rises before use, so the first request carries "101" and two calls with equal
        // fields still differ in their text. `fields` is either empty or starts with a comma,
        // because it is spliced in right after the player id.
        return client.Post(api, R"({"device_type":1,"ts":")" + std::to_string(++stamp) + R"(","id":601)" + fields + "}");
    }
    // Reads a setting back through a separate request, so a check sees what was kept rather than
    // what the changing request answered.
    int64_t Profile(char const* key) { return Post("UserInfo", "")->at(key).as_int64(); }
    // A missing answer becomes -1, which matches none of the results the tables expect, so it
    // fails the comparison instead of reading an empty optional.
    static int64_t Result(std::optional<boost::json::object> const& answer) { return answer ? answer->at("result").as_int64() : -1; }

    ServerTestClient client { std::string(BRENMAR_SOURCE_DIR) + "/server/fixtures" };
    int stamp = 100;
};

// `stored` is the value the profile must show after the request, also when the request was
// refused.
struct Case {
    char const* api;
    char const* fields;
    int64_t result;
    char const* key;
    int64_t stored;
};

TEST_F(ProfileServer, TheCostumeAndTheTutorialAreKeptAndBadValuesRefused)
{
    // The fixture's profile: costume 1, tutorial 99. Refused requests change nothing.
    for (Case const& c : {
             // The rows run in order against one server and build on each other. The first stores
             // costume 3, so the three refusals after it must still show 3. The tutorial goes to
             // 2, stays there when 100 is refused, and returns to 99.
             Case { "CostumeEdit", R"(,"sctp":1,"cosid":3)", 0, "hm_cosid", 3 },
             Case { "CostumeEdit", R"(,"sctp":1,"cosid":77)", 2, "hm_cosid", 3 },
             Case { "CostumeEdit", R"(,"sctp":2,"cosid":2)", 2, "hm_cosid", 3 },
             Case { "CostumeEdit", R"(,"sctp":1,"cosid":"2")", 2, "hm_cosid", 3 },
             Case { "TutorialUpdate", R"(,"tutorial":2,"trigger_tutorial":0)", 0, "tutorial", 2 },
             Case { "TutorialUpdate", R"(,"tutorial":100,"trigger_tutorial":0)", 2, "tutorial", 2 },
             Case { "TutorialUpdate", R"(,"tutorial":99,"trigger_tutorial":0)", 0, "tutorial", 99 },
         }) {
        // Names the row in a failure message, as all rows share the same checks.
        SCOPED_TRACE(std::string(c.api) + c.fields);
        EXPECT_EQ(Result(Post(c.api, c.fields)), c.result);
        EXPECT_EQ(Profile(c.key), c.stored);
    }
}

// A nickname of 1 to 10 UTF-16 units becomes the profile's and the
// ranking's; an icon the player owns becomes the favourite. Refused
// requests change nothing.
TEST_F(ProfileServer, TheNicknameAndTheFavouriteIconAreKeptAndBadValuesRefused)
{
    // `shown` is the name expected afterwards; for a refused row it is the last accepted one.
    struct NameCase {
        char const* nickname;
        int64_t result;
        char const* shown;
    };
    for (NameCase const& c : {
             // Lengths on both sides of the limit: 2 units, none, 11 letters, 10 letters, five
             // emoji at two units each for 10, and the same with a letter for 11.
             NameCase { "ねこ", 0, "ねこ" },
             NameCase { "", 2, "ねこ" },
             NameCase { "abcdefghijk", 2, "ねこ" },
             NameCase { "abcdefghij", 0, "abcdefghij" },
             NameCase { "😀😀😀😀😀", 0, "😀😀😀😀😀" },
             NameCase { "😀😀😀😀😀a", 2, "😀😀😀😀😀" },
         }) {
        SCOPED_TRACE(c.nickname);
        auto const answer = Post("UserUpdate", std::string(R"(,"nnm":")") + c.nickname + R"(","age":2,"msg":"")");
        EXPECT_EQ(Result(answer), c.result);
        // The name, comment and age are looked at only for accepted rows, since `at` throws on a
        // key that a refusal lacks.
        if (c.result == 0) {
            EXPECT_EQ(answer->at("nnm").as_string(), c.nickname);
            EXPECT_EQ(answer->at("cmt").as_string(), "よろしくお願いします");
            EXPECT_EQ(answer->at("age").as_int64(), 2);
        }
        EXPECT_EQ(Post("UserInfo", "")->at("nnm").as_string(), c.shown);
        EXPECT_EQ(Post("RankingList", R"(,"rtp":1)")->at("uinfo").at("nnm").as_string(), c.shown);
    }
    EXPECT_EQ(Result(Post("UserUpdate", R"(,"nnm":5,"age":2,"msg":"")")), 2) << "a nickname is a text";

    // The fixture player owns icons 1 (60001) and 2 (60002) and shows 1.
    for (Case const& c : {
             // Three outcomes are told apart: an owned icon is stored, a well-formed id the player
             // does not own gives 83, and an id sent as text gives the general refusal 2.
             Case { "IconEdit", R"(,"tiid":60002)", 0, "fv_tcid", 2 },
             Case { "IconEdit", R"(,"tiid":60003)", 83, "fv_tcid", 2 },
             Case { "IconEdit", R"(,"tiid":"60001")", 2, "fv_tcid", 2 },
             Case { "IconEdit", R"(,"tiid":60001)", 0, "fv_tcid", 1 },
         }) {
        SCOPED_TRACE(c.fields);
        EXPECT_EQ(Result(Post(c.api, c.fields)), c.result);
        EXPECT_EQ(Profile(c.key), c.stored);
    }
}

// A registration starts a fresh profile from the registration's fixture, and
// the seed player keeps its own.
TEST_F(ProfileServer, ARegisteredPlayerStartsFreshAndTheSeedPlayerStaysAsItWas)
{
    auto const entry = client.Post("UserEntry", R"({"device_type":1,"ts":"1","nnm":"新人","age":1})");
    ASSERT_TRUE(entry);
    ASSERT_EQ(Result(entry), 0);
    EXPECT_FALSE(entry->contains("new_player")) << "the fresh profile is the server's own data";
    // The reads below are addressed to FirstNewPlayerId, so this must stay the first registration
    // on this client.
    std::string const fresh = R"({"device_type":1,"ts":"2","id":)" + std::to_string(PlayerState::FirstNewPlayerId) + "}";

    auto const user = client.Post("UserInfo", fresh);
    ASSERT_TRUE(user);
    EXPECT_EQ(user->at("nnm").as_string(), "新人");
    // The first entry spells out std::pair, which lets the braced entries after it convert to the
    // same type.
    for (auto [key, value] : { std::pair { "lv", 1 }, { "total_exp", 0 }, { "st", 20 }, { "max_st", 20 }, { "st_sec", 0 }, { "tutorial", 0 } })
        EXPECT_EQ(user->at(key).as_int64(), value) << key;
    auto const& chapters = user->at("quest_chapter").as_array();
    // Stops the test here on a wrong size, because the next checks index the first entry.
    ASSERT_EQ(chapters.size(), 1u) << "the tutorial's entry alone";
    EXPECT_EQ(chapters[0].at("chid").as_int64(), 100);
    EXPECT_EQ(chapters[0].at("qr").as_int64(), 0) << "not played yet";

    EXPECT_EQ(client.Post("PresentList", fresh)->at("prls").as_array().size(), 3u) << "the welcome presents";
    EXPECT_TRUE(client.Post("PresentList", fresh)->at("archives").as_array().empty());
    EXPECT_TRUE(client.Post("TreasureBoxList", fresh)->at("ls").as_array().empty()) << "no boxes";
    EXPECT_EQ(client.Post("BadgeInfo", fresh)->at("pcnt").as_int64(), 3);

    // Read after the registration, so a change that leaked into player 601 would show here.
    EXPECT_EQ(Profile("lv"), 4) << "the seed player is untouched";
    EXPECT_EQ(Profile("tutorial"), 99);
    EXPECT_EQ(Post("PresentList", "")->at("prls").as_array().size(), 9u);
}

// A help page's trigger is kept and the next login lists it, once; a bad
// trigger keeps nothing.
TEST(ProfileTriggers, ASeenHelpPageIsListedAtTheNextLogin)
{
    ServerTestClient client { std::string(BRENMAR_SOURCE_DIR) + "/server/fixtures" };
    auto entry = client.Post("UserEntry", R"({"device_type":1,"ts":"2","nnm":"新人","age":1})");
    ASSERT_TRUE(entry);
    std::string const userId(entry->at("user_id").as_string());
    // The id was answered as text but is spliced in without quotes, so it is sent as a number.
    auto login = [&](int ts) { return client.Post("Login", R"({"device_type":1,"ts":")" + std::to_string(ts) + R"(","uid":)" + userId + "}"); };
    auto first = login(3);
    ASSERT_TRUE(first);
    auto const player = std::to_string(first->at("player_id").as_int64());
    // Serialized before the updates, to keep the list as it was at the first login.
    auto const firstList = boost::json::serialize(first->at("tutols"));
    auto update = [&](int ts, std::string const& trigger) {
        return client.Post("TutorialUpdate",
            R"({"device_type":1,"ts":")" + std::to_string(ts) + R"(","id":)" + player + R"(,"tutorial":0,"trigger_tutorial":)" + trigger + "}");
    };
    // The same page is reported twice to show that it is listed once. The 1000 lies above the
    // limit of 99, yet its request must still be answered.
    ASSERT_TRUE(update(4, "3"));
    ASSERT_TRUE(update(5, "3"));
    ASSERT_TRUE(update(6, "1000"));
    auto second = login(7);
    ASSERT_TRUE(second);
    EXPECT_EQ(firstList, "[]") << "a new player has seen no help page";
    EXPECT_EQ(boost::json::serialize(second->at("tutols")), "[3]") << "the box page, once";
}

}
}

// The help list and the battle history on the server: the help rows count
// down on the raid's clock and escape, a fight puts the player's damage
// score on its help row and the boss in the history, and an ended boss
// carries its end time.

#include "server/ServerTestClient.h"
#include "server/ServerTime.h"

#include <boost/json/serialize.hpp>
#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace Brenmar::Server {
namespace {

int64_t Int(boost::json::object const& object, char const* key)
{
    auto const* value = object.if_contains(key);
    return value && value->is_int64() ? value->as_int64() : INT64_MIN;
}

// The row of that boss in a list, or an empty object.
boost::json::object RowOf(boost::json::object const& answer, char const* list, int64_t rbid)
{
    // The row is returned by value because callers pass temporary answers, such as RowOf(Help(),
    // ...), which are gone after the statement.
    if (auto const* rows = answer.if_contains(list); rows && rows->is_array())
        for (auto const& row : rows->as_array())
            if (row.is_object() && Int(row.as_object(), "rbid") == rbid)
                return row.as_object();
    return {};
}

// The test framework builds a new object for each test, so each starts with its own client and
// clock position.
class RaidListsServer : public ::testing::Test {
protected:
    boost::json::object Post(char const* api, std::string const& fields)
    {
        // `fields` follows a comma already written here, so it must be non-empty and start without
        // one.
        auto answer = client.Post(api, R"({"device_type":1,"ts":")" + std::to_string(++stamp) + R"(","id":601,)" + fields + "}");
        // A non-fatal check, since ASSERT_TRUE cannot be used in a function that returns a value;
        // the empty object lets the caller go on.
        EXPECT_TRUE(answer) << api;
        return answer.value_or(boost::json::object());
    }
    boost::json::object Help() { return Post("RaidHelpList", R"("rdid":1)"); }
    boost::json::object History() { return Post("RaidHistoryList", R"("rdid":1)"); }
    // One battle against the boss with that much damage.
    void Fight(int chapter, int64_t rbid, int64_t damage)
    {
        // The chapter has to be the boss's own: 112 for 90005 and 90008, 111 for the group boss
        // 90001.
        auto const start = Post("QuestStart", R"("qid":)" + std::to_string(chapter) + R"(,"m1":10001,"m2":0,"m3":0,"m4":0,"rbid":)"
                + std::to_string(rbid) + R"(,"rdst":1)");
        ASSERT_EQ(Int(start, "result"), 0) << boost::json::serialize(start);
        // Hands back the start's `qtid` to close that same battle; only the damage varies between
        // fights, the other figures are fixed.
        auto const end = Post("QuestEnd", R"("qid":)" + std::to_string(chapter) + R"(,"qtid":")" + std::string(start.at("qtid").as_string())
                + R"(","qrt":1,"gpoint":7000,"gitem":4,"kill":5,"knkill":1,"kill_list":[],"maxcb":40,"gsscnt":1,"chscnt":2,"cricnt":6,)"
                  R"("crikill":10,"atkedcnt":3,"bdmg":)"
                + std::to_string(damage));
        ASSERT_EQ(Int(end, "result"), 0) << boost::json::serialize(end);
    }

    ServerTestClient client { std::string(BRENMAR_SOURCE_DIR) + "/server/fixtures" };
    int stamp = 300;
};

TEST_F(RaidListsServer, HelpRowsCountDownAndEscapeOnTheRaidsClock)
{
    struct Step {
        int64_t advance; // seconds on from the step before
        int64_t left, status; // boss 90005
        int64_t laterLeft; // boss 90008, escaping at 7200
    };
    // Advances add up to 0, 1799, 1800 and 7200 seconds. Boss 90005 has 1800 - 1799 = 1 second
    // left in the second step and has escaped at exactly 1800, while 90008 still has 7200 - 1800 =
    // 5400. The step of 0 matters: its Help call is the first sight that fixes the bosses' moments
    // before the clock moves.
    Step const steps[] = {
        { 0, 1800, 3, 7200 },
        { 1799, 1, 3, 5401 },
        { 1, 0, 2, 5400 },
        { 5400, 0, 2, 0 },
    };
    for (auto const& step : steps) {
        SCOPED_TRACE(step.advance);
        client.AdvanceClock(step.advance);
        auto const help = Help();
        EXPECT_EQ(Int(RowOf(help, "ls", 90005), "e_sec"), step.left);
        EXPECT_EQ(Int(RowOf(help, "ls", 90005), "bst"), step.status);
        EXPECT_EQ(Int(RowOf(help, "ls", 90008), "e_sec"), step.laterLeft);
        EXPECT_EQ(Int(RowOf(help, "ls", 90006), "bst"), 1) << "a defeated boss stays defeated";
    }
    EXPECT_EQ(Int(Post("RaidHelpList", R"("rdid":2)"), "result"), 43) << "another raid's list";
}

TEST_F(RaidListsServer, AFightShowsOnTheHelpRowAndInTheHistoryUntilTheEscape)
{
    // Also the first sight of the bosses, which starts the 1800 seconds used for `escapesAt`
    // below.
    EXPECT_EQ(Int(RowOf(Help(), "ls", 90005), "dmgsc"), 0);
    EXPECT_TRUE(RowOf(History(), "ils", 90005).empty()) << "not fought yet";
    Fight(112, 90005, 3000);
    auto const row = RowOf(Help(), "ls", 90005);
    // The 3000 damage scores 300 here, without the group bonus; the history's `getsc` adds 10 %,
    // giving 330.
    EXPECT_EQ(Int(row, "dmgsc"), 300) << "the player's damage score";
    EXPECT_EQ(Int(row, "bhp"), 13000);
    auto const fought = RowOf(History(), "ils", 90005);
    ASSERT_FALSE(fought.empty());
    EXPECT_EQ(Int(fought, "bst"), 3);
    EXPECT_EQ(fought.at("edt").as_string(), "") << "no end while it is fought";
    EXPECT_EQ(fought.at("owner").as_object().at("nnm").as_string(), "<color=red>蒼の剣士");
    EXPECT_EQ(Int(fought, "getsc"), 330) << "the score with the group's 10 % on top";
    EXPECT_FALSE(RowOf(History(), "ils", 90004).empty()) << "the fixture's rows come first";

    // Worked out before the clock moves; no time has passed since the first Help call, so the
    // escape is still the full 1800 seconds away.
    auto const escapesAt = ServerTime::Format(client.Now() + std::chrono::seconds(1800));
    // Goes 200 seconds past the escape, so the escape time and the time of asking differ.
    client.AdvanceClock(2000);
    EXPECT_EQ(Int(RowOf(Help(), "ls", 90005), "bst"), 2);
    auto const ended = RowOf(History(), "ils", 90005);
    EXPECT_EQ(Int(ended, "bst"), 2);
    EXPECT_EQ(ended.at("edt").as_string(), escapesAt) << "it ended at its escape, not when the history was asked";
    EXPECT_EQ(Int(Post("QuestStart", R"("qid":112,"m1":10001,"m2":0,"m3":0,"m4":0,"rbid":90005,"rdst":1)"), "result"), 41)
        << "an escaped help boss is fought no more";
}

TEST_F(RaidListsServer, TheGroupBossAndADefeatEnterTheHistory)
{
    // Asked before the clock moves, so the fight comes 600 seconds after the player first sees the
    // raid.
    ASSERT_EQ(Int(Post("RaidInfo", R"("rdid":1)"), "result"), 0);
    client.AdvanceClock(600);
    Fight(111, 90001, 1234);
    // The group boss is listed in `gpls`, apart from the own and helped bosses in `ils`.
    auto const group = RowOf(History(), "gpls", 90001);
    ASSERT_FALSE(group.empty());
    EXPECT_EQ(Int(group, "getbns"), 5);
    EXPECT_FALSE(group.contains("owner"));

    // The clock stands still during the fight, so the time read before it is also the time of the
    // defeat.
    auto const defeatedAt = ServerTime::Format(client.Now());
    Fight(112, 90008, 20000);
    auto const defeated = RowOf(History(), "ils", 90008);
    EXPECT_EQ(Int(defeated, "bst"), 1);
    EXPECT_EQ(defeated.at("edt").as_string(), defeatedAt);
    // A later look must repeat the stored end time, which a time taken at each request would not.
    client.AdvanceClock(60);
    EXPECT_EQ(RowOf(History(), "ils", 90008).at("edt").as_string(), defeatedAt) << "the end time is kept, not moved";
    EXPECT_EQ(Int(RowOf(Help(), "ls", 90008), "bst"), 1);
}

}
}

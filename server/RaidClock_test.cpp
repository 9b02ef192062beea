// The raid's bosses on the server's clock: the group boss spawns and the own
// boss escapes when their moments pass, and home's badge tells the same.

#include "server/ServerTestClient.h"

#include <gtest/gtest.h>

#include <string>

namespace Brenmar::Server {
namespace {

// A key that is missing or holds no signed integer gives INT64_MIN, which is none of the values
// expected here, so an absent key fails a check for 0 instead of passing it.
int64_t Int(boost::json::object const& answer, char const* key)
{
    auto const* value = answer.if_contains(key);
    return value && value->is_int64() ? value->as_int64() : INT64_MIN;
}

class RaidClockTest : public ::testing::Test {
protected:
    // `fields` is raw JSON text put in before the closing brace, so it has to start with its own
    // comma. Each call takes the next `ts`. A failed call is recorded and gives an empty object,
    // so the checks after it fail on their keys and the test still runs to its end.
    boost::json::object Post(char const* api, std::string const& fields = "")
    {
        auto answer = client.Post(api, R"({"device_type":1,"ts":")" + std::to_string(++stamp) + R"(","id":601)" + fields + "}");
        EXPECT_TRUE(answer) << api;
        return answer.value_or(boost::json::object());
    }

    // GoogleTest builds this object anew for each test, so the client and the stamp start over.
    ServerTestClient client { std::filesystem::path(BRENMAR_SOURCE_DIR) / "server" / "fixtures" };
    int stamp = 0;
};

TEST_F(RaidClockTest, TheGroupBossSpawnsAndTheOwnBossEscapesOnTheClock)
{
    // What the answers must tell once the clock has moved; a boss id of 0 means that boss is not
    // there.
    struct Step {
        int64_t advance; // seconds on from the step before
        int64_t spawnLeft;
        int64_t groupBoss;
        int64_t escapeLeft;
        int64_t ownBoss;
    };
    // The clock runs on from row to row, so the totals are 0, 599, 600, 3599 and 3600 seconds. At
    // 599 the spawn has 600 - 599 = 1 second left and the escape 3600 - 599 = 3001. The rows just
    // before and at each moment pin the change to the second at which the countdown reaches 0.
    Step const steps[] = {
        { 0, 600, 0, 3600, 90002 },
        { 599, 1, 0, 3001, 90002 },
        { 1, 0, 90001, 3000, 90002 },
        { 2999, 0, 90001, 1, 90002 },
        { 1, 0, 90001, 0, 0 },
    };
    for (auto const& step : steps) {
        SCOPED_TRACE(step.advance);
        client.AdvanceClock(step.advance);
        auto const info = Post("RaidInfo");
        EXPECT_EQ(Int(info, "spw_sec"), step.spawnLeft);
        EXPECT_EQ(Int(info, "grbid"), step.groupBoss);
        EXPECT_EQ(Int(info, "gbhp"), step.groupBoss ? 450000 : 0);
        EXPECT_EQ(Int(info, "e_sec"), step.escapeLeft);
        EXPECT_EQ(Int(info, "irbid"), step.ownBoss);
        auto const badge = Post("BadgeInfo");
        EXPECT_EQ(Int(badge, "spw_sec"), step.spawnLeft);
        EXPECT_EQ(Int(badge, "grbid"), step.groupBoss);
        EXPECT_EQ(Int(badge, "e_sec"), step.escapeLeft);
        EXPECT_EQ(Int(badge, "irbid"), step.ownBoss);
        // Each boss's own answer counts the same moments down.
        EXPECT_EQ(Int(Post("RaidBossInfo", R"(,"rbid":90001)"), "spw_sec"), step.spawnLeft);
        EXPECT_EQ(Int(Post("RaidBossInfo", R"(,"rbid":90002)"), "e_sec"), step.escapeLeft);
    }
    // Escaped: the boss is no longer fought, and help for it is refused.
    EXPECT_EQ(Int(Post("RaidBossInfo", R"(,"rbid":90002)"), "bst"), 2);
}

TEST_F(RaidClockTest, TheBadgeTellsTheEntryThatRaidInfoTells)
{
    // It is 0 before the entry, so the 1 below comes from the entry and not from the fixture.
    EXPECT_EQ(Int(Post("BadgeInfo"), "raid_entry"), 0);
    ASSERT_EQ(Int(Post("RaidEntry", R"(,"rdid":1)"), "result"), 0);
    auto const badge = Post("BadgeInfo");
    auto const info = Post("RaidInfo");
    EXPECT_EQ(Int(badge, "raid_entry"), 1);
    EXPECT_EQ(Int(info, "entry"), 1);
    EXPECT_EQ(Int(badge, "raid_phase"), Int(info, "phase"));
    EXPECT_EQ(Int(badge, "rdid"), Int(info, "rdid"));
}

TEST_F(RaidClockTest, TheControlDoorMovesTheClockOn)
{
    // The first read fixes the moments, so it has to come before the clock moves; 600 seconds
    // later is then exactly the spawn moment.
    Post("RaidInfo");
    auto const moved = client.Control("clock", R"({"advance":600})");
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->status, 200) << moved->body;
    EXPECT_EQ(Int(Post("RaidInfo"), "grbid"), 90001);
    // A negative, a fractional, a missing, an unreadable and a far too large advance.
    for (char const* bad : { R"({"advance":-1})", R"({"advance":1.5})", R"({})", "not json", R"({"advance":99999999999})" }) {
        SCOPED_TRACE(bad);
        auto const refused = client.Control("clock", bad);
        ASSERT_TRUE(refused);
        EXPECT_EQ(refused->status, 400);
    }
}

TEST_F(RaidClockTest, TheControlDoorSetsThePhaseUntilAReset)
{
    auto const set = client.Control("raid", R"({"phase":4})");
    ASSERT_TRUE(set);
    EXPECT_EQ(set->status, 200) << set->body;
    EXPECT_EQ(Int(Post("RaidInfo"), "phase"), 4);
    EXPECT_EQ(Int(Post("BadgeInfo"), "raid_phase"), 4);
    EXPECT_EQ(Int(Post("RaidEntry", R"(,"rdid":1)"), "result"), 42) << "no entry outside the live phase";
    // One above and one below the range 0 to 4, a number sent as text, and no phase at all.
    for (char const* bad : { R"({"phase":5})", R"({"phase":-1})", R"({"phase":"4"})", R"({})" }) {
        SCOPED_TRACE(bad);
        auto const refused = client.Control("raid", bad);
        ASSERT_TRUE(refused);
        EXPECT_EQ(refused->status, 400);
    }
    EXPECT_EQ(Int(Post("RaidInfo"), "phase"), 4) << "a refused row changes nothing";
    ASSERT_TRUE(client.Control("reset"));
    EXPECT_EQ(Int(Post("RaidInfo"), "phase"), 2) << "the fixture's again";
    EXPECT_EQ(Int(Post("RaidEntry", R"(,"rdid":1)"), "result"), 0);
}

// A raid quest start sees the bosses as of now, whatever was asked before:
// the group boss only once it is there, the own boss refused once it has
// escaped, and every boss outside the live phase the control door set.
TEST_F(RaidClockTest, ARaidQuestStartSeesTheBossesAsOfNow)
{
    auto const start = [&](int chapter, int boss) {
        return Int(Post("QuestStart", R"(,"qid":)" + std::to_string(chapter) + R"(,"m1":0,"m2":0,"m3":0,"m4":0,"rbid":)" + std::to_string(boss)
                              + R"(,"rdst":1)"),
            "result");
    };
    // This start also fixes the moments, so the advances below count from it: 600 reaches the
    // spawn, 600 + 3000 = 3600 the escape.
    EXPECT_EQ(start(111, 90001), 44) << "the group boss is not there yet";
    client.AdvanceClock(600);
    EXPECT_EQ(start(111, 90001), 0) << "there at its moment";
    client.AdvanceClock(3000);
    EXPECT_EQ(start(112, 90002), 41) << "escaped at its moment, with no reception asked since";
    ASSERT_EQ(client.Control("raid", R"({"phase":3})")->status, 200);
    // The same start gave 0 above, so the phase alone turns it away.
    EXPECT_EQ(start(111, 90001), 42) << "the control door's phase";
}

}
}

// The badges against the shipped fixture world (seed player 601).
#include "server/PlayerLists.h"
#include "server/ServerTestClient.h"

#include <gtest/gtest.h>

#include <string>

namespace Brenmar::Server {
namespace {

class BadgeServer : public ::testing::Test {
protected:
    std::optional<boost::json::object> Badge(int player = 601)
    {
        return client.Post("BadgeInfo", R"({"device_type":1,"ts":")" + std::to_string(++stamp) + R"(","id":)" + std::to_string(player) + "}");
    }
    static int64_t Int(boost::json::object const& object, char const* key) { return object.at(key).as_int64(); }

    ServerTestClient client { std::string(BRENMAR_SOURCE_DIR) + "/server/fixtures" };
    int stamp = 100;
};

TEST_F(BadgeServer, TheWaitingCountFollowsTheMailbox)
{
    auto badge = Badge();
    ASSERT_TRUE(badge);
    ASSERT_EQ(Int(*badge, "result"), 0);
    EXPECT_EQ(Int(*badge, "pcnt"), 9) << "the mailbox fixture's presents";
    EXPECT_EQ(Int(*badge, "raid_phase"), 2) << "the rest is the badge fixture's";

    // Two presents received: the mailbox section holds the rest.
    client.Server().Players().Change(601, [](boost::json::object& sections) {
        sections[PlayerLists::Presents] = boost::json::object { { "prls", boost::json::array { 1 } }, { "archives", boost::json::array {} } };
    });
    EXPECT_EQ(Int(*Badge(), "pcnt"), 1);
    EXPECT_EQ(Int(*Badge(999), "result"), 8) << "an unknown player";
}

// The campaign's end is one moment on the server's clock: every answer
// counts down to it instead of starting the fixture's hour again.
TEST_F(BadgeServer, TheBonusCountdownRunsToOneEndThenStops)
{
    EXPECT_EQ(Int(*Badge(), "bns_sec"), 3600) << "the fixture's hour from the server's start";
    client.AdvanceClock(600);
    EXPECT_EQ(Int(*Badge(), "bns_sec"), 3000);
    EXPECT_EQ(Int(*Badge(), "bns_sec"), 3000) << "a second fetch does not restart it";
    client.AdvanceClock(3000);
    EXPECT_EQ(Int(*Badge(), "bns_sec"), 0) << "over";
    client.AdvanceClock(60);
    EXPECT_EQ(Int(*Badge(), "bns_sec"), 0) << "and stays over";
}

}
}

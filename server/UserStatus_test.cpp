/*
 * Checks the stamina arithmetic on bare JSON profiles and hand-made moments, so no test needs a
 * server, fixtures or real waiting. A profile is usually recovered at 0 first, which stores its
 * start, and then read, spent or added to at a chosen moment. The tables build a fresh profile for
 * each case, because recovering changes it.
 */
#include "server/UserStatus.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace Brenmar::Server {
namespace {

using Moment = UserStatus::Moment;

// The gauges use just the differences between moments, so the cases count seconds from 0.
Moment At(int64_t seconds) { return Moment(std::chrono::seconds(1798761600 + seconds)); }

int64_t Int(boost::json::object const& user, char const* key) { return UserStatus::IntOf(user, key); }

// A profile as the fixture gives it: first timed at 0, then read `after` seconds later.
TEST(UserStatus, StaminaComesBackAPointAtATimeUpToTheMaximum)
{
    struct Case {
        char const* name;
        int64_t stamina, wait, max;
        int64_t after;
        int64_t expectedStamina, expectedWait;
    } const cases[] = {
        { "as first seen", 17, 370, 20, 0, 17, 370 },
        { "just before the next point", 17, 370, 20, 9, 17, 361 },
        { "the fixture's point filled", 17, 370, 20, 10, 18, 360 },
        { "a whole point more", 17, 370, 20, 190, 19, 180 },
        { "full at the wait's end", 17, 370, 20, 370, 20, 0 },
        { "never past the maximum", 17, 370, 20, 100000, 20, 0 },
        { "empty, one second short", 0, 3600, 20, 179, 0, 3421 },
        { "empty, one point", 0, 3600, 20, 180, 1, 3420 },
        { "full stays full", 20, 0, 20, 1000, 20, 0 },
        { "above the maximum stays there", 25, 0, 20, 1000, 25, 0 },
        { "a wait longer than the missing points", 19, 900, 20, 0, 19, 180 },
    };
    for (auto const& c : cases) {
        boost::json::object user { { "st", c.stamina }, { "st_sec", c.wait }, { "max_st", c.max }, { "rdst", 5 }, { "rdst_sec", 0 } };
        // Turns the wait into a stored start; without this call the second Recover would time the
        // profile at `after` and show no progress.
        UserStatus::Recover(user, At(0));
        UserStatus::Recover(user, At(c.after));
        EXPECT_EQ(Int(user, "st"), c.expectedStamina) << c.name;
        EXPECT_EQ(Int(user, "st_sec"), c.expectedWait) << c.name;
    }
}

// Of the 3600 s for two points, 1799 are already filled, so the points come 1 s and 1801 s in.
TEST(UserStatus, RaidStaminaComesBackEvery1800Seconds)
{
    struct Case {
        int64_t after, expectedStamina, expectedWait;
    } const cases[] = { { 0, 3, 1801 }, { 1, 4, 1800 }, { 1800, 4, 1 }, { 1801, 5, 0 }, { 5000, 5, 0 } };
    for (auto const& c : cases) {
        boost::json::object user { { "st", 20 }, { "max_st", 20 }, { "rdst", 3 }, { "rdst_sec", 1801 } };
        UserStatus::Recover(user, At(0));
        UserStatus::Recover(user, At(c.after));
        EXPECT_EQ(Int(user, "rdst"), c.expectedStamina) << c.after;
        EXPECT_EQ(Int(user, "rdst_sec"), c.expectedWait) << c.after;
    }
}

TEST(UserStatus, SpendingRecoversFirstAndKeepsThePointThatIsFilling)
{
    boost::json::object full { { "st", 20 }, { "st_sec", 0 }, { "max_st", 20 } };
    ASSERT_TRUE(UserStatus::SpendStamina(full, 6, At(0)));
    EXPECT_EQ(Int(full, "st"), 14);
    EXPECT_EQ(Int(full, "st_sec"), 6 * 180) << "from full, the first point starts filling at the spend";
    UserStatus::Recover(full, At(180));
    EXPECT_EQ(Int(full, "st"), 15);

    // 170 s are filled at 0, so at 100 s the fill is 270: one point and 90 s over.
    boost::json::object filling { { "st", 17 }, { "st_sec", 370 }, { "max_st", 20 } };
    UserStatus::Recover(filling, At(0));
    ASSERT_TRUE(UserStatus::SpendStamina(filling, 6, At(100)));
    EXPECT_EQ(Int(filling, "st"), 18 - 6) << "a point came back 10 s in";
    EXPECT_EQ(Int(filling, "st_sec"), 8 * 180 - 90) << "and the next has filled 90 s";

    // Nothing is filled at 0, so the two missing points come at 180 s and 360 s; one second before
    // the second, the player still has 5.
    boost::json::object shortOf { { "st", 4 }, { "st_sec", 16 * 180 }, { "max_st", 20 } };
    UserStatus::Recover(shortOf, At(0));
    EXPECT_FALSE(UserStatus::SpendStamina(shortOf, 6, At(359)));
    EXPECT_EQ(Int(shortOf, "st"), 5) << "a refused spend keeps what came back";
    EXPECT_TRUE(UserStatus::SpendStamina(shortOf, 6, At(360)));
    EXPECT_EQ(Int(shortOf, "st"), 0);

    // Without st and max_st the other gauge reads as 0 of 0, which is full, so Recover adds
    // nothing to it.
    boost::json::object raid { { "rdst", 3 }, { "rdst_sec", 1801 } };
    UserStatus::Recover(raid, At(0));
    UserStatus::AddRaidStamina(raid, 1, At(0));
    EXPECT_EQ(Int(raid, "rdst"), 4);
    EXPECT_EQ(Int(raid, "rdst_sec"), 1) << "the point filling still fills";
    // One point is missing, so four of the five are dropped.
    UserStatus::AddRaidStamina(raid, 5, At(0));
    EXPECT_EQ(Int(raid, "rdst"), 5) << "never past the maximum";
}

}
}

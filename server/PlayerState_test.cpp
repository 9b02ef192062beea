#include "server/PlayerState.h"

#include <gtest/gtest.h>

namespace Brenmar::Server {

TEST(PlayerState, ChangesStayWithTheirPlayerUntilReset)
{
    PlayerState players;
    Account other = players.Register("other", 2);

    EXPECT_TRUE(players.Change(PlayerState::SeedPlayerId, [](boost::json::object& sections) { sections["mail"] = 3; }));
    EXPECT_TRUE(players.Change(PlayerState::SeedPlayerId, [](boost::json::object& sections) {
        sections["mail"] = sections["mail"].as_int64() - 1;
    }));

    EXPECT_EQ(players.Sections(PlayerState::SeedPlayerId)->at("mail").as_int64(), 2);
    EXPECT_TRUE(players.Sections(other.playerId)->empty()) << "another player's state is untouched";

    bool ran = false;
    EXPECT_FALSE(players.Change(999999, [&](boost::json::object&) { ran = true; }));
    EXPECT_FALSE(ran) << "an unknown player has no state to change";
    EXPECT_EQ(players.Sections(999999), std::nullopt);

    players.Reset();
    EXPECT_TRUE(players.Sections(PlayerState::SeedPlayerId)->empty());
}

}

/*
 * Checks the footer badges against a player whose box and shop lists are filled by hand. Times are
 * offsets from the DB clock, so the cases don't depend on the date of the run.
 */
#include "screens/parts/PlayerBadges.h"

#include "data/player/ShopInfo.h"
#include "data/player/TreasureBoxInfo.h"
#include "screens/parts/testing/ScreensWorld.h"

#include <gtest/gtest.h>

namespace Brenmar::Menu {
namespace {

// The badges as the installed reading gives them from the player's lists.
class PlayerBadgesTest : public ::testing::Test {
protected:
    // A box whose unlock ends `seconds` from now (none: not started).
    void AddBox(std::optional<int> seconds)
    {
        auto box = std::make_shared<Data::TreasureBoxInfo>();
        // Ids follow the list size, so boxes get 1, 2, 3 and stay distinct within a test.
        box->ttid = static_cast<std::int64_t>(world.User().TreasureBoxInfoList.size()) + 1;
        if (seconds)
            box->ot = Data::DB::GetTimeNow().AddSeconds(*seconds).ToString();
        box->Setup();
        world.User().TreasureBoxInfoList.push_back(box);
    }
    void AddShopLine(std::int32_t cost, std::int32_t stock, std::optional<int> limitSeconds)
    {
        auto line = std::make_shared<Data::ShopInfo>();
        line->ctv = cost;
        line->mstk = 10;
        line->stk = stock;
        if (limitSeconds)
            line->rt = Data::DB::GetTimeNow().AddSeconds(*limitSeconds).ToString();
        line->Setup();
        world.User().ShopInfoList.push_back(line);
    }

    Testing::ScreensWorld world;
    PlayerBadges badges;
};

TEST_F(PlayerBadgesTest, BoxesCountUnlockingAndOpenableByTheirOpenTime)
{
    auto boxes = badges.TreasureBoxes();
    // An empty list still gives an answer, with count 0; only a missing player gives none.
    ASSERT_TRUE(boxes);
    EXPECT_EQ(boxes->count, 0);

    AddBox(std::nullopt); // not started
    boxes = badges.TreasureBoxes();
    EXPECT_EQ(boxes->count, 1);
    EXPECT_FALSE(boxes->unlocking);
    EXPECT_FALSE(boxes->openable);

    // With an offset of 0 this box supplies the openable flag, while the two below are still
    // running.
    AddBox(0); // its time has just come
    AddBox(600);
    AddBox(1200);
    boxes = badges.TreasureBoxes();
    EXPECT_EQ(boxes->count, 4);
    EXPECT_TRUE(boxes->openable);
    EXPECT_TRUE(boxes->unlocking);
    ASSERT_TRUE(boxes->firstUnlockingOpenTime);
    // Index 2 is the 600 second box: the unstarted one is at 0 and the one due now at 1.
    EXPECT_EQ(boxes->firstUnlockingOpenTime->ToString(), world.User().TreasureBoxInfoList[2]->OpenTime()->ToString());

    world.db.user.reset();
    EXPECT_FALSE(badges.TreasureBoxes());
    EXPECT_FALSE(badges.HasFreeShopItem());
}

TEST_F(PlayerBadgesTest, AFreeItemCostsNothingHasStockAndIsNotPastItsLimit)
{
    // Each of these three lines fails on one point: a cost of 100, a stock of 0, and a limit that
    // passed 10 seconds ago.
    AddShopLine(100, 5, std::nullopt);
    AddShopLine(0, 0, std::nullopt);
    AddShopLine(0, 5, -10);
    EXPECT_FALSE(badges.HasFreeShopItem());
    AddShopLine(0, 5, 600);
    EXPECT_TRUE(badges.HasFreeShopItem());
}

}
}

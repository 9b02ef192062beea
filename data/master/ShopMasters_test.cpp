/*
 * Checks the shop tables by adding rows as JSON and reading what they derive. Texts and dates are
 * ready after Add, but links are not, so tests that need them call LazySetup themselves. The
 * tables differ in strictness: a product drops a reward slot that finds nothing, while a sale
 * without one of its rewards fails the load.
 */
#include "data/master/ProductData.h"
#include "data/master/RewardData.h"
#include "data/master/SalesCostData.h"
#include "data/master/SalesData.h"
#include "data/testing/MasterWorld.h"

#include <gtest/gtest.h>

namespace {

using namespace Brenmar::Data;
using Brenmar::Data::Testing::MasterWorld;

class ShopMasters : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Type 8 rewards link no target, so no other table has to be filled.
        world.Add(world.Tables().RewardDatas, R"({"reward_id":40,"reward_type":8})");
        world.Add(world.Tables().RewardDatas, R"({"reward_id":41,"reward_type":8})");
    }
    MasterWorld world;
};

TEST_F(ShopMasters, ProductRewardSlotsAreLenient)
{
    // The slots that survive keep their order and their own counts. Id 0 and the unknown id 99
    // drop out, so the second case leaves 41 with 5 and 40 with 1.
    struct Case {
        char const* slots;
        std::vector<std::pair<std::int32_t, std::int32_t>> tables; // reward id, count
    } const cases[] = {
        { R"("reward_id1":0,"reward_count1":1,"reward_id2":40,"reward_count2":2,"reward_id3":41,"reward_count3":3)", { { 40, 2 }, { 41, 3 } } },
        { R"("reward_id1":41,"reward_count1":5,"reward_id2":99,"reward_count2":2,"reward_id3":40,"reward_count3":1)", { { 41, 5 }, { 40, 1 } } },
        { R"("reward_id3":40,"reward_count3":7)", { { 40, 7 } } },
        { "", {} },
    };
    for (auto const& c : cases) {
        // The comma is added only after a slot text; without this test the empty case would put
        // two commas in a row and break the JSON.
        auto product = world.Add(world.Tables().ProductDatas, std::string("{\"id\":1,") + c.slots + (c.slots[0] ? "," : "") + "\"once_flg\":1}");
        product->LazySetup();
        std::vector<std::pair<std::int32_t, std::int32_t>> got;
        for (auto const& [reward, count] : product->RewardTables())
            got.emplace_back(reward->RewardId(), count);
        EXPECT_EQ(got, c.tables) << c.slots;
        EXPECT_TRUE(product->IsOnceFlag());
        EXPECT_EQ(product->RewardDatas(), nullptr);
    }
    EXPECT_FALSE(world.LoadFailed()) << "a slot that names no reward is left out quietly";
}

TEST_F(ShopMasters, ProductTextsAndDates)
{
    auto product = world.Add(world.Tables().ProductDatas,
        R"({"id":3,"display_order":4,"product_id":"jp.pack","description":"お得な\\nパック","price":980,"icon_image_id":"P_Icon","banner_image_id":"P_Banner",)"
        R"("start_datetime":"2026/12/01 00:00:00","end_datetime":""})");
    EXPECT_EQ(product->Description(), "お得な\nパック");
    EXPECT_EQ(product->Sort(), 4);
    EXPECT_EQ(product->EntryProductId(), "jp.pack");
    EXPECT_EQ(product->AssetId(), "P_Icon");
    EXPECT_EQ(product->BannerAssetId(), "P_Banner");
    // Stops the test if there is no date, since the next line dereferences it.
    ASSERT_TRUE(product->StartDateTime());
    EXPECT_EQ(*product->StartDateTime(), *Brenmar::DateTime::Parse("2026/12/01 00:00:00"));
    // An empty end date means no end and is no error, as the load check at the bottom confirms.
    EXPECT_FALSE(product->EndDateTime());
    EXPECT_FALSE(product->IsOnceFlag());
    EXPECT_FALSE(world.LoadFailed());
}

TEST_F(ShopMasters, SalesLinksAreStrict)
{
    auto free = world.Add(world.Tables().SalesDatas,
        R"({"sales_id":1,"sales_type":2,"detail":"交換\\nできます","cost_reward_id":40,"cost_count":0,"reward_id":41,"end_datetime":"2027/01/31 23:59:59"})");
    free->LazySetup();
    EXPECT_FALSE(world.LoadFailed());
    ASSERT_TRUE(free->RewardData());
    EXPECT_EQ(free->RewardData()->RewardId(), 41);
    ASSERT_TRUE(free->CostRewardData()) << "a free sale still links its cost";
    EXPECT_EQ(free->CostRewardData()->RewardId(), 40);
    EXPECT_EQ(free->CostCount(), 0);
    EXPECT_EQ(free->SalesType(), SalesType::Item);
    EXPECT_EQ(free->Detail(), "交換\nできます");
    // A start key that is absent gives no date, just as an empty text does.
    EXPECT_FALSE(free->StartDateTime());
    EXPECT_TRUE(free->EndDateTime());

    // Only the cost reward 77 is missing; reward 40 exists, which shows that the two links fail
    // independently.
    auto broken = world.Add(world.Tables().SalesDatas, R"({"sales_id":2,"cost_reward_id":77,"reward_id":40})");
    broken->LazySetup();
    EXPECT_TRUE(world.LoadFailed());
    EXPECT_TRUE(world.sink.Contains("sales_id=2 cost_reward_id"));
    EXPECT_FALSE(broken->CostRewardData());
    ASSERT_TRUE(broken->RewardData()) << "the other link is still made";
}

TEST_F(ShopMasters, PeriodDateThatDoesNotReadFailsTheLoadAndIsNone)
{
    auto sale = world.Add(world.Tables().SalesDatas, R"({"sales_id":5,"start_datetime":"soon","end_datetime":"2027/01/31 23:59:59"})");
    EXPECT_TRUE(world.LoadFailed());
    EXPECT_FALSE(sale->StartDateTime());
    EXPECT_TRUE(sale->EndDateTime());
    // Resets the error left by the sale, so the next check speaks for the product alone.
    world.ClearLoadError();
    // 30 February has the right form but is no real day; it must be refused and not rolled over
    // into March.
    auto product = world.Add(world.Tables().ProductDatas, R"({"id":9,"end_datetime":"2027/02/30 00:00:00"})");
    EXPECT_TRUE(world.LoadFailed());
    EXPECT_FALSE(product->EndDateTime());
    EXPECT_TRUE(world.sink.Contains("id=9 end_datetime"));
}

// Needs no world, because the row is read straight from text and links nothing.
TEST(SalesCostData, ReadsItsKeys)
{
    auto cost = Brenmar::Json::ReadText<SalesCostData>(R"({"sales_cost_id":2,"name":"ダイヤ","count":10})");
    EXPECT_EQ(cost.sales_cost_id, 2);
    EXPECT_EQ(cost.name, "ダイヤ");
    EXPECT_EQ(cost.count, 10);
}

}

/*
 * Checks raid rows and the raid description pages. Each raid test adds rows to a fresh world,
 * where Add has already done the row's own setup, so positions and dates can be read at once. Boss
 * links need LazySetup, called by hand after the enemy row is in. The world also keeps the load
 * state and the log, which tell a tolerated bad value from a failed load.
 */
#include "data/master/EnemyData.h"
#include "data/master/RaidData.h"
#include "data/master/RaidDescriptionAsset.h"
#include "data/testing/MasterWorld.h"

#include <gtest/gtest.h>

namespace {

using namespace Brenmar::Data;
using Brenmar::Data::Testing::MasterWorld;

// Shared by two tests: p2edt is empty for the date test, and of the bosses 4019 and 4020 the link
// test supplies just the first. The coordinates are exact in binary, so they can be compared for
// equality.
constexpr char const* RaidRow = R"({"rdid":1,"title":"冬の大討伐戦","gp_bsnm":"氷獄竜","gp_bseid":4019,"gp_posx":0,"gp_posy":-40.5,)"
                                R"("in_bsnm":"魔狼","in_bseid":4020,"in_posx":12.5,"in_posy":-20,"descid":"Raid_Description_1","riid":17,)"
                                R"("p1sdt":"2026/12/20 12:00:00","p1edt":"2027/01/05 23:59:59","p2edt":"","p3edt":"2027/01/12 23:59:59"})";

TEST(RaidData, SetsUpPositionsAndDates)
{
    MasterWorld world;
    auto raid = world.Add(world.Tables().RaidDatas, RaidRow);
    EXPECT_EQ(raid->GroupBossRawImagePosition(), (RaidData::Vector2 { 0.0f, -40.5f }));
    EXPECT_EQ(raid->IndiidualBossRawImagePosition(), (RaidData::Vector2 { 12.5f, -20.0f }));
    ASSERT_TRUE(raid->SubjugationStartDateTime());
    EXPECT_EQ(*raid->SubjugationStartDateTime(), *Brenmar::DateTime::Parse("2026/12/20 12:00:00"));
    EXPECT_TRUE(raid->SubjugationEndDateTime());
    EXPECT_FALSE(raid->AggregationEndDateTime()) << "empty p2edt";
    EXPECT_TRUE(raid->ResultEndDateTime());
    EXPECT_EQ(raid->AggregationEndDate(), "");
    EXPECT_EQ(raid->DescriptionAssetId(), "Raid_Description_1");
    EXPECT_FALSE(world.LoadFailed());
}

TEST(RaidData, PhaseDatesThatDoNotReadAreAbsentWithoutALoadError)
{
    MasterWorld world;
    // Month 13 and a plain word can't be read, while a date without a time can.
    auto raid = world.Add(world.Tables().RaidDatas, R"({"rdid":2,"p1sdt":"2026/13/01 00:00:00","p1edt":"tomorrow","p2edt":"2027/01/06 12:00:00","p3edt":"2027-01-12"})");
    EXPECT_FALSE(raid->SubjugationStartDateTime());
    EXPECT_FALSE(raid->SubjugationEndDateTime());
    EXPECT_TRUE(raid->AggregationEndDateTime());
    EXPECT_TRUE(raid->ResultEndDateTime());
    EXPECT_FALSE(world.LoadFailed());
    // The bad date still leaves its trace in the log.
    EXPECT_TRUE(world.sink.Contains("p1edt is not a date and time"));
}

TEST(RaidData, LinksBothBossesUnderTheDataCheck)
{
    MasterWorld world;
    world.Add(world.Tables().EnemyDatas, R"({"enemy_id":4019,"name":"氷獄竜ヴェルグラス"})");
    auto raid = world.Add(world.Tables().RaidDatas, RaidRow);
    raid->LazySetup();
    ASSERT_TRUE(raid->GroupBossEnemyData());
    EXPECT_EQ(raid->GroupBossEnemyData()->enemy_id, 4019);
    // Enemy 4020 was not added: its link stays null and the load fails, yet the group boss linked
    // before it is kept.
    EXPECT_FALSE(raid->IndividualEnemyData());
    EXPECT_TRUE(world.LoadFailed());
    EXPECT_TRUE(world.sink.Contains("rdid=1 in_bseid"));
}

TEST(RaidDescriptionAsset, PagesCountFromOne)
{
    RaidDescriptionAsset asset;
    // A new asset holds an empty list, so even page 1 is out of range.
    EXPECT_EQ(asset.PageCount(), 0);
    EXPECT_EQ(asset.GetSpriteByPage(1), nullptr);
    auto first = std::make_shared<Sprite>(Sprite { "page1" });
    auto second = std::make_shared<Sprite>(Sprite { "page2" });
    asset.descriptionImages = std::vector<SpriteRef> { first, second };
    EXPECT_EQ(asset.PageCount(), 2);
    EXPECT_EQ(asset.GetSpriteByPage(0), nullptr);
    EXPECT_EQ(asset.GetSpriteByPage(-3), nullptr);
    EXPECT_EQ(asset.GetSpriteByPage(1), first);
    EXPECT_EQ(asset.GetSpriteByPage(2), second);
    EXPECT_EQ(asset.GetSpriteByPage(3), nullptr) << "one beyond PageCount";
    // Without a list the asset acts like one with no pages.
    asset.descriptionImages.reset();
    EXPECT_EQ(asset.PageCount(), 0);
    EXPECT_EQ(asset.GetSpriteByPage(1), nullptr);
}

}

// The master records read the logged-in player through DBPlayerHoldings,
// which the test worlds install as the first scene does.
#include "data/player/DBPlayerHoldings.h"

#include "data/DB.h"
#include "data/master/EquipData.h"
#include "data/master/ItemData.h"
#include "data/master/RaidData.h"
#include "data/master/RewardData.h"
#include "data/master/SkillData.h"
#include "data/master/UnitData.h"
#include "data/player/EquipInfo.h"
#include "data/player/ItemInfo.h"
#include "data/player/SkillInfo.h"
#include "data/player/UnitInfo.h"
#include "data/player/User.h"
#include "data/testing/MasterWorld.h"

#include <gtest/gtest.h>

namespace {

using namespace Brenmar::Data;
using Brenmar::Data::Testing::MasterWorld;

// The player's own copy of a card, as the login leaves it in the player's lists.
template<typename Card>
void Own(InfoList<Card>& list, std::int32_t masterId, std::int32_t count, std::int32_t rank)
{
    auto card = std::make_shared<Card>();
    // The list's size makes the id distinct within one list: 900000 for the first card, 900001 for
    // the second. Cards in different lists can share an id.
    card->TransactionIdRef() = 900000 + static_cast<std::int64_t>(list.size());
    card->MasterIdRef() = masterId;
    card->cnt = count;
    card->rk = rank;
    list.push_back(card);
}

// A reward's card details, as the shop's and the mission's reward lines read them.
class PlayerRewards : public ::testing::Test {
protected:
    // The unit, skill and equipment have rarities 3, 2 and 4, so each expects a different entry of
    // the recycle point table.
    void SetUp() override
    {
        auto& t = world.Tables();
        world.Add(t.UnitDatas, R"({"unit_id":1001,"name":"剣士アルト","icon_id":"Unit_Icon_1001","rarity":3})");
        world.Add(t.SkillDatas, R"({"skill_id":2001,"name":"烈風斬","asset_icon_id":"Skill_Icon_2001","rarity":2})");
        world.Add(t.EquipDatas, R"({"equip_id":3001,"name":"守護の加護","asset_id":"Equip_Icon_3001","rarity":4})");
        world.Add(t.ItemDatas, R"({"item_id":1,"name":"リサイクルポイント","asset_id":"Item_Icon_1"})");
        world.Add(t.ItemDatas, R"({"item_id":2,"name":"スタミナ回復薬S","asset_id":"Item_Icon_2","type":1})");
        // A logged-in player who owns nothing; each test adds the cards it needs.
        world.db.user = std::make_shared<User>();
    }

    User& player() { return *world.db.user; }

    // GoogleTest builds a new fixture for each test, so rows and owned cards added in one do not
    // reach the next.
    MasterWorld world;
};

TEST_F(PlayerRewards, CardDetailsFollowThePlayersCollection)
{
    // The second argument selects the kind of reward, here 1 for a unit, and the third is its
    // master id. The player exists but has no unit 1001, so the details must be invalid.
    auto unit = world.AddReward(1, 1, 1001);
    EXPECT_FALSE(unit->GetRewardCardDetails().IsValid) << "not owned";

    // Each row holds what is needed to leave its rank: the LvUpCount of 2 expected at rank 1 is
    // that row's next_rank_exp. Rank 5, with 0, is the top.
    for (auto [rank, exp] : { std::pair { 1, 2 }, { 2, 3 }, { 3, 4 }, { 4, 5 }, { 5, 0 } })
        world.Add(world.Tables().UnitRankDatas, "{\"unit_id\":1001,\"rank\":" + std::to_string(rank) + ",\"next_rank_exp\":" + std::to_string(exp) + "}");
    Own(player().UnitInfoList, 1001, 1, 1);
    auto const& first = unit->GetRewardCardDetails();
    EXPECT_TRUE(first.IsValid);
    // The stored count includes the card itself, so a count of 1 means no duplicates.
    EXPECT_EQ(first.NowCount, 0);
    EXPECT_EQ(first.NowRank, 1);
    EXPECT_FALSE(first.IsMaxRank);
    EXPECT_EQ(first.LvUpCount, 2);
    EXPECT_EQ(first.RecyclePoint, 20) << "SuperRare is the third entry of 1,5,20,40";
    ASSERT_TRUE(unit->RewardCardDetail());

    // The owned card changes while the reward object stays the same, so details computed once and
    // kept would fail the checks below. A count of 4 leaves 3 duplicates.
    player().UnitInfoList[0]->cnt = 4;
    player().UnitInfoList[0]->rk = 5;
    auto const& top = unit->GetRewardCardDetails();
    EXPECT_EQ(top.NowCount, 3);
    EXPECT_EQ(top.NowRank, 5);
    EXPECT_TRUE(top.IsMaxRank);
    EXPECT_EQ(top.LvUpCount, 0) << "nothing more is needed at the top rank";

    Own(player().SkillInfoList, 2001, 2, 1);
    Own(player().EquipInfoList, 3001, 3, 2);
    // Rarity 2 reads the second entry, 5. This test adds no rank rows for the skill or the
    // equipment, so their points must come from rarity alone.
    EXPECT_EQ(world.AddReward(2, 2, 2001)->GetRewardCardDetails().RecyclePoint, 5);
    // Builds the details directly from a reward instead of asking the reward for them; both ways
    // must give the same kind of result.
    auto equip = RewardData::RewardCardDetails(*world.AddReward(3, 3, 3001));
    EXPECT_TRUE(equip.IsValid);
    EXPECT_EQ(equip.NowCount, 2);
    EXPECT_EQ(equip.RecyclePoint, 40);

    // The player does own item 2, so the invalid result comes from the reward's kind and not from
    // a missing holding.
    player().ItemInfoList.push_back(std::make_shared<ItemInfo>(2, 9));
    EXPECT_FALSE(world.AddReward(4, 4, 2)->GetRewardCardDetails().IsValid) << "only cards have progress";
}

TEST_F(PlayerRewards, RecyclePointsOutsideTheTableAreZero)
{
    // Takes one rarity just below the table's range of 1 to 4, one just above and one negative.
    // The unit ids become 1100, 1105 and 1099. The card stays valid, and only its points fall to
    // 0.
    for (auto rarity : { 0, 5, -1 }) {
        world.Add(world.Tables().UnitDatas,
            "{\"unit_id\":" + std::to_string(1100 + rarity) + ",\"name\":\"u\",\"rarity\":" + std::to_string(rarity) + "}");
        Own(player().UnitInfoList, 1100 + rarity, 2, 1);
        auto details = world.AddReward(6000 + rarity, 1, 1100 + rarity)->GetRewardCardDetails();
        EXPECT_TRUE(details.IsValid) << rarity;
        EXPECT_EQ(details.RecyclePoint, 0) << rarity;
    }
    // Rarity 1 reads the first entry, which shows that the zeros above come from the range check
    // and not from how the units were added.
    world.Add(world.Tables().UnitDatas, R"({"unit_id":1101,"name":"n","rarity":1})");
    Own(player().UnitInfoList, 1101, 2, 1);
    EXPECT_EQ(world.AddReward(6100, 1, 1101)->GetRewardCardDetails().RecyclePoint, 1);
}

TEST(PlayerHoldings, RaidPointCountIsZeroWithoutPlayerOrItem)
{
    MasterWorld world;
    auto raid = world.Add(world.Tables().RaidDatas, R"({"rdid":1,"title":"冬の大討伐戦","riid":17})");
    EXPECT_EQ(raid->GetRaidPointItemCount(), 0) << "no player logged in";
    world.db.user = std::make_shared<User>();
    // No item row 17 is added to the master tables: the count is found by the item id in the
    // player's list alone.
    world.db.user->ItemInfoList.push_back(std::make_shared<ItemInfo>(17, 230));
    EXPECT_EQ(raid->GetRaidPointItemCount(), 230);
    // Points the raid at an item missing from the player's list, which must count as 0 just like a
    // missing player.
    raid->riid = 18;
    EXPECT_EQ(raid->GetRaidPointItemCount(), 0);
}

TEST(PlayerHoldings, WithoutAPlayerNoCardIsOwned)
{
    MasterWorld world;
    auto unit = world.Add(world.Tables().UnitDatas, R"({"unit_id":1001,"name":"剣士アルト","rarity":3})");
    // The master row exists, so only the missing player can make this empty. The adapter is called
    // directly here, without going through a master record.
    EXPECT_FALSE(DBPlayerHoldings().GetOwnedCard(*unit)) << "no player logged in";
    EXPECT_FALSE(DBPlayerHoldings().NeedRankMissionUpdate());
}

}

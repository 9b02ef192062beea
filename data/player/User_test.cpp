/*
 * Checks how a player's record merges server answers, looks up what is owned and reads its decks.
 * One fixture fills the master tables, reads the player's units, items and decks from JSON and
 * then runs the link pass; the tests change that state through the user and read it back. Merges
 * keep owned objects in place, so tests hold pointers across them. The chosen deck index lives in
 * the preferences, not in the user, so the deck tests write it there.
 */
#include "data/master/CostumeData.h"
#include "data/master/EnhanceData.h"
#include "data/master/EquipData.h"
#include "data/master/ItemData.h"
#include "data/master/RankData.h"
#include "data/master/SkillData.h"
#include "data/master/SpecialAbilityData.h"
#include "data/master/UnitData.h"
#include "data/master/WardaneRankData.h"
#include "data/player/DeckInfo.h"
#include "data/player/EquipInfo.h"
#include "data/player/ItemInfo.h"
#include "data/player/SkillInfo.h"
#include "data/player/UnitInfo.h"
#include "data/player/UserInfo.h"
#include "data/testing/PlayerWorld.h"

#include <gtest/gtest.h>

namespace {

using namespace Brenmar::Data;

class PlayerAggregate : public ::testing::Test {
protected:
    // A row goes in before the rows that name it, ability 1 before the equip and the units for
    // instance, because LazySetup is called as soon as a row is added.
    PlayerAggregate()
    {
        auto& t = world.Tables();
        world.Add(t.SpecialAbilityDatas, R"({"special_ability_id":1,"ability_type":101})")->LazySetup();
        for (auto rank : { 1, 2, 3, 4 })
            world.Add(t.RankDatas, "{\"rank_id\":" + std::to_string(rank) + "}");
        world.Add(t.SkillDatas, R"({"skill_id":2001})");
        world.Add(t.EquipDatas, R"({"equip_id":3001,"ability_id":1})")->LazySetup();
        for (auto id : { 1001, 1002 })
            world.Add(t.UnitDatas, "{\"unit_id\":" + std::to_string(id) + ",\"ability_id\":1}")->LazySetup();
        // Unit 1001 has rows for ranks 1 and 2, so the merge that lifts its card to rank 2 still
        // lands on an existing row.
        for (auto json : { R"({"unit_id":1001,"skill_id":2001,"rank":1})", R"({"unit_id":1001,"skill_id":2001,"rank":2})",
                 R"({"unit_id":1002,"skill_id":2001,"rank":1})" })
            world.Add(t.UnitRankDatas, json)->LazySetup();
        world.Add(t.SkillRankDatas, R"({"skill_id":2001,"rank":1})");
        world.Add(t.EquipRankDatas, R"({"equip_id":3001,"rank":1})");
        world.Add(t.CostumeDatas, R"({"cosid":1,"sort":1})");
        world.Add(t.CostumeDatas, R"({"cosid":2,"sort":3})");
        for (auto json : { R"({"item_id":1,"name":"リサイクルポイント","type":1})", R"({"item_id":2,"type":1})",
                 R"({"item_id":6,"type":2,"cosid":1})", R"({"item_id":7,"type":2,"cosid":2})" })
            world.Add(t.ItemDatas, json)->LazySetup();

        // The login's own reading: the answers through the reader, then the link pass.
        user().UnitInfoList = *DataElementUtil::GetDataElementList<UnitInfo>(
            R"({"ls":[{"tuid":10001,"uid":1001,"rk":1,"cnt":1},{"tuid":10002,"uid":1002,"rk":1,"cnt":2}]})", "ls");
        user().ItemInfoList = *DataElementUtil::GetDataElementList<ItemInfo>(R"({"ls":[{"iid":2,"cnt":3},{"iid":7,"cnt":1},{"iid":6,"cnt":1}]})", "ls");
        // Deck 2 names unit 99999, which the player does not own, and deck 3 names no unit at all.
        // Both feed the empty-slot checks.
        user().DeckInfos = *DataElementUtil::GetDataElements<DeckInfo>(
            R"([{"no":1,"m1":10001,"m2":10002},{"no":2,"m1":10002,"m2":99999},{"no":3}])");
        // This comes last, when the master rows and the player's lists are both in place to be
        // linked.
        DataElementUtil::OnRegisteredAllDataLayzSetup();
    }

    User& user() { return world.User(); }

    Testing::PlayerWorld world;
};

// T cannot be deduced from the text, so each caller names it, as in Read<UnitInfo>.
template<typename T>
InfoArray<T> Read(char const* json)
{
    return DataElementUtil::GetDataElements<T>(json, {}, false);
}

// Card 10001 is owned and gets merged, 10003 is new and gets appended, which takes the list from 2
// to 3. The answer gives 10001 a different uid on purpose, to show that the merge leaves that
// field alone.
TEST_F(PlayerAggregate, CardMergesTakeCountAndRankOrAppendLinked)
{
    auto const held = user().UnitInfoList[0];
    user().UpdateUnitInfos(Read<UnitInfo>(R"([{"tuid":10001,"uid":1002,"rk":2,"cnt":3},{"tuid":10003,"uid":1002,"rk":1,"cnt":1}])"));
    ASSERT_EQ(user().UnitInfoList.size(), 3u);
    EXPECT_EQ(user().UnitInfoList[0], held) << "the owned record stays the same object";
    EXPECT_EQ(held->cnt, 3);
    EXPECT_EQ(held->rk, 2);
    EXPECT_EQ(held->uid, 1001) << "only count and rank are copied";
    EXPECT_TRUE(user().UnitInfoList[2]->UnitData()) << "a new card is set up and linked";

    user().UpdateUnitInfos(std::nullopt);
    EXPECT_EQ(user().UnitInfoList.size(), 3u) << "a null array changes nothing";

    // The fixture gives the player no equips or skills, so these two merges start from empty
    // lists.
    user().UpdateEquipInfos(Read<EquipInfo>(R"([{"twid":30001,"wid":3001,"rk":1,"cnt":1}])"));
    user().UpdateSkillInfos(Read<SkillInfo>(R"([{"tsid":20001,"sid":2001,"rk":1,"cnt":2}])"));
    EXPECT_EQ(user().GetEquipCount(TransactionId { 30001 }), 1);
    EXPECT_EQ(user().GetSkillCount(TransactionId { 20001 }), 2);
    EXPECT_FALSE(world.LoadFailed());
}

TEST_F(PlayerAggregate, ItemMergesTakeTheServersCountForHeldItems)
{
    struct Case {
        char const* what;
        char const* answer;
        std::int32_t item;
        // -1 cannot be mistaken for a real result, because 0 is itself a valid count for a held
        // item.
        std::int32_t count; // -1: not held
    } const cases[] = {
        { "a held item goes to 0", R"([{"iid":2,"cnt":0}])", 2, 0 },
        { "a new item with count 0 is not created", R"([{"iid":1,"cnt":0}])", 1, -1 },
        { "a new item with a negative count is not created", R"([{"iid":1,"cnt":-4}])", 1, -1 },
        { "a new item is added, linked", R"([{"iid":1,"cnt":5}])", 1, 5 },
        { "a later entry wins", R"([{"iid":2,"cnt":8},{"iid":2,"cnt":4}])", 2, 4 },
    };
    for (auto const& c : cases) {
        // Each case starts again from item 2 with a count of 3. Counts are replaced, not summed: 8
        // and then 4 leaves 4.
        user().ItemInfoList = { std::make_shared<ItemInfo>(2, 3) };
        user().UpdateItemInfos(Read<ItemInfo>(c.answer));
        auto held = user().GetItemInfo(c.item);
        EXPECT_EQ(held ? held->cnt : -1, c.count) << c.what;
        if (held && c.item == 1) {
            EXPECT_TRUE(held->ItemData()) << c.what;
        }
    }
    // The null comes first, so the 6 also shows that the merge carries on past it.
    user().UpdateItemInfos(InfoList<ItemInfo> { nullptr, std::make_shared<ItemInfo>(2, 6) });
    EXPECT_EQ(user().GetItemCount(2), 6) << "a null entry is skipped";
}

TEST_F(PlayerAggregate, RecyclePointsAndLocalItemChanges)
{
    // Recycle points are the count of item 1, which the player does not hold yet, hence 0. Adding
    // 5 creates the record and adding 7 makes 12.
    EXPECT_EQ(user().GetReyclePointCount(), 0);
    user().AddReyclePointCount(0);
    EXPECT_FALSE(user().GetItemInfo(1)) << "no points, no item";
    user().AddReyclePointCount(5);
    EXPECT_EQ(user().GetReyclePointCount(), 5);
    user().AddReyclePointCount(7);
    EXPECT_EQ(user().GetReyclePointCount(), 12);
    // The argument becomes the new count: 12 turns into 2, not 10.
    user().UseRecyclePoint(2);
    EXPECT_EQ(user().GetReyclePointCount(), 2);

    // Setting a count to 0 keeps the record. It stays in the list until CheckItemCount removes it,
    // so code in between can meet an item with count 0.
    user().UpdateItemCount(2, 0);
    EXPECT_TRUE(user().GetItemInfo(2));
    user().CheckItemCount(2);
    EXPECT_FALSE(user().GetItemInfo(2)) << "an emptied item goes once checked";
    user().UpdateItemCount(50, 3);
    EXPECT_EQ(user().GetItemCount(50), 0) << "an item not held is not created";
}

TEST_F(PlayerAggregate, DeckIndexIsClampedOnReadingAndWriting)
{
    struct Case {
        // Three decks make 0 to 2 the valid indexes, so 7 reads as 2 and -1 as 0.
        std::int32_t stored, read;
    } const reads[] = { { 0, 0 }, { 2, 2 }, { 7, 2 }, { -1, 0 } };
    for (auto const& c : reads) {
        world.preferences.SetInt(User::DeckIndexKey, c.stored);
        EXPECT_EQ(user().CurrentDeckIndex(), c.read) << "stored " << c.stored;
        EXPECT_EQ(user().GetCurrentDeckInfo(), user().DeckInfos[static_cast<std::size_t>(c.read)]);
    }
    user().UpdateCurrentDeckIndex(7);
    EXPECT_EQ(world.preferences.GetInt(User::DeckIndexKey), 2);
    user().UpdateCurrentDeckIndex(-1);
    EXPECT_EQ(world.preferences.GetInt(User::DeckIndexKey), 0);

    // Without decks there is nothing to clamp to. Reading gives no deck, and writing 3 stores 0
    // over the 2 set here.
    user().DeckInfos.clear();
    world.preferences.SetInt(User::DeckIndexKey, 2);
    EXPECT_FALSE(user().CurrentDeckIndex()) << "no decks, no index";
    EXPECT_FALSE(user().GetCurrentDeckInfo());
    EXPECT_FALSE(user().GetCurrentDeckUnitInfos());
    user().UpdateCurrentDeckIndex(3);
    EXPECT_EQ(world.preferences.GetInt(User::DeckIndexKey), 0);
}

TEST_F(PlayerAggregate, DecksReadTheirUnitsFromTheOwnedList)
{
    // The stored index counts from 0, while a deck's own number counts from 1, so index 1 is deck
    // 2.
    world.preferences.SetInt(User::DeckIndexKey, 1);
    auto const units = user().GetCurrentDeckUnitInfos();
    ASSERT_TRUE(units);
    ASSERT_EQ(units->size(), 4u);
    EXPECT_EQ((*units)[0]->tuid, 10002);
    EXPECT_FALSE((*units)[1]) << "a unit no longer owned reads as empty";
    EXPECT_FALSE((*units)[2]);
    // The rank rows leave out the empty slots, so unlike the unit array this list does not line up
    // with slot positions.
    EXPECT_EQ(user().GetCurrentDeckUnitRankDatas().size(), 1u);
    EXPECT_EQ(user().GetDeckInfo(3)->GetUnitInfos(), (std::array<std::shared_ptr<UnitInfo>, 4> {}));
    // GetDeckInfo goes by the deck's number, not its position, and the numbers end at 3.
    EXPECT_FALSE(user().GetDeckInfo(4));

    auto copy = user().DeckInfos[0]->Clone();
    EXPECT_FALSE(copy->IsEdited(*user().DeckInfos[0]));
    copy->UpdateDeckUnitId(4, std::int64_t { 5 });
    copy->UpdateDeckUnitId(-1, std::int64_t { 5 });
    EXPECT_FALSE(copy->IsEdited(*user().DeckInfos[0])) << "slot indexes outside 0 to 3 change nothing";
    // Slots count from 0 and the m fields from 1, so slot 3 is m4 and slot 2 is m3 in the text
    // below.
    copy->OnEmptyDeckUnitId(3);
    copy->UpdateDeckUnitId(2, user().UnitInfoList[0].get());
    EXPECT_EQ(copy->ToString(), "no 1, m1 10001, m2 10002, m3 10001, m4 0");
    EXPECT_TRUE(copy->IsEdited(*user().DeckInfos[0]));
    EXPECT_FALSE(copy->IsEdited(*user().DeckInfos[1])) << "decks of different numbers never count";
}

TEST_F(PlayerAggregate, LookUpsByTransactionIdAndByMaster)
{
    auto const unit = DB::GetUnitData(1002);
    EXPECT_EQ(user().GetUnitInfo(*unit)->tuid, 10002);
    EXPECT_EQ(user().GetUnitInfo(TransactionId { 10002 })->uid, 1002);
    EXPECT_FALSE(user().GetUnitInfo(TransactionId { 1002 })) << "a master id is no transaction id";
    EXPECT_EQ(user().GetUnitCount(TransactionId { 10002 }), 2);
    EXPECT_EQ(user().GetItemCount(*DB::GetItemData(2)), 3);
    EXPECT_TRUE(user().HasItem(2, 3));
    EXPECT_FALSE(user().HasItem(2, 4));

    // Rewards name units by master id: 1002 finds the two copies of card 10002, while 10002 itself
    // finds none. Charge items count 0 as long as there is no UserInfo.
    struct Case {
        RewardType type;
        std::int32_t id, count;
    } const rewards[] = {
        { RewardType::Unit, 1002, 2 },
        { RewardType::Unit, 10002, 0 },
        { RewardType::Item, 2, 3 },
        { RewardType::FreeChargeItem, 0, 0 },
        { RewardType::Icon, 1, 0 },
    };
    for (auto const& c : rewards)
        EXPECT_EQ(user().GetRewardCount(c.type, c.id), c.count) << static_cast<int>(c.type) << " " << c.id;

    user().UserInfo = std::make_shared<UserInfo>();
    user().UserInfo->free_pt = 30;
    user().UserInfo->paid_pt = 12;
    user().UserInfo->tutorial = 99;
    // Free and paid points are added together, 30 + 12.
    EXPECT_EQ(user().GetRewardCount(RewardType::FreeChargeItem, 0), 42);
    EXPECT_TRUE(user().IsTutorialEnd());
    // The new UserInfo is at rank 0, and the master rows run from 1 to 4.
    EXPECT_TRUE(user().GetRankData() == nullptr) << "no rank row for rank 0";
}

// Costume 2 has sort 3 and costume 1 has sort 1, so 2 comes first. The held item 2 names no
// costume and adds nothing.
TEST_F(PlayerAggregate, CostumesOfOwnedItemsBySortDescending)
{
    auto const costumes = user().GetCostumeDatasFromItemInfos();
    ASSERT_EQ(costumes.size(), 2u);
    EXPECT_EQ(costumes[0]->cosid, 2);
    EXPECT_EQ(costumes[1]->cosid, 1);
}

}

/*
 * Tests the rank rules that unit, skill and equipment cards share through OwnedCardInfo, and
 * beside them effects, templates, clones, item validation and load errors. The fixture fills a
 * MasterWorld with one master card of each kind and four rank rows for it. Owned then builds a
 * player's card naming such a master and runs its set-up, which links and checks it against those
 * tables. Rows a card needs must therefore be in the world before Owned is called.
 */
#include "data/master/EquipData.h"
#include "data/master/ItemData.h"
#include "data/master/RankData.h"
#include "data/master/SkillData.h"
#include "data/master/SpecialAbilityData.h"
#include "data/master/UnitData.h"
#include "data/player/EquipInfo.h"
#include "data/player/ItemInfo.h"
#include "data/player/SkillInfo.h"
#include "data/player/UnitInfo.h"
#include "data/testing/MasterWorld.h"

#include <gtest/gtest.h>

namespace {

using namespace Brenmar::Data;
using Brenmar::Data::Testing::MasterWorld;

// One card of each kind with rank rows of cost 1, 2, 3 and 0 (ranks 1 to 4).
class OwnedCards : public ::testing::Test {
protected:
    OwnedCards()
    {
        auto& t = world.Tables();
        // Ability 1 belongs to the equipment and is bound to raid 7; its value 40 is the base of
        // the effect test. Ability 2 belongs to the unit.
        world.Add(t.SpecialAbilityDatas, R"({"special_ability_id":1,"ability_type":3003,"effect_value":40,"raid_ids":"7"})");
        world.Add(t.SpecialAbilityDatas, R"({"special_ability_id":2,"ability_type":101,"effect_value":15})");
        world.Add(t.UnitDatas, R"({"unit_id":1001,"ability_id":2})");
        world.Add(t.SkillDatas, R"({"skill_id":2001})");
        world.Add(t.EquipDatas, R"({"equip_id":3001,"ability_id":1})");
        world.Add(t.ItemDatas, R"({"item_id":2,"name":"スタミナ回復薬S"})");
        for (auto rank : { 1, 2, 3, 4 })
            world.Add(t.RankDatas, "{\"rank_id\":" + std::to_string(rank) + "}");
        // The costs from rank 1 to the top add up to 1 + 2 + 3 = 6, the total the rank cases
        // expect. The last row costs 0, as no rank follows it.
        int const costs[] = { 1, 2, 3, 0 };
        for (int rank = 1; rank <= 4; ++rank) {
            auto const tail = ",\"rank\":" + std::to_string(rank) + ",\"next_rank_exp\":" + std::to_string(costs[rank - 1]);
            world.Add(t.UnitRankDatas, "{\"unit_id\":1001,\"skill_id\":2001,\"ability_rate\":1.5" + tail + "}");
            world.Add(t.SkillRankDatas, "{\"skill_id\":2001" + tail + "}");
            world.Add(t.EquipRankDatas, "{\"equip_id\":3001,\"effect_rate\":1.25" + tail + "}");
        }
        // Linking waits until all rows are in, because units and equipment name abilities and the
        // unit's rank rows name a skill.
        world.Link(t.SpecialAbilityDatas, t.UnitDatas, t.EquipDatas, t.UnitRankDatas);
    }

    // TransactionIdRef and MasterIdRef let one helper fill any kind, whatever its id fields are
    // called. `count` includes the card itself, so 4 means three duplicates. AllSetup comes last
    // because the link and its checks read the values set before it.
    template<typename Card>
    Card Owned(std::int32_t masterId, std::int32_t rank, std::int32_t count)
    {
        Card card;
        card.TransactionIdRef() = 5;
        card.MasterIdRef() = masterId;
        card.rk = rank;
        card.cnt = count;
        card.AllSetup();
        return card;
    }

    MasterWorld world;
};

// `canEnhanceMax` is a rank, not a number of steps, and 0 when no rank-up is possible.
// `enhanceCountTo4` is the price from `rank` to rank 4 and does not depend on `count`.
struct RankCase {
    std::int32_t rank, count;
    bool isMaxRank, canRankUp;
    std::int32_t canEnhanceMax, enhanceCountTo4;
};

// One table of cases serves every kind, because the fixture gives all three the same costs.
template<typename Card>
void CheckRankRules(OwnedCards& fixture, Card (OwnedCards::*owned)(std::int32_t, std::int32_t, std::int32_t), std::int32_t masterId)
{
    RankCase const cases[] = {
        { 1, 1, false, false, 0, 6 }, // no duplicates
        { 1, 2, false, true, 2, 6 },  // exactly the cost of rank 1
        { 1, 4, false, true, 3, 6 },  // three duplicates: 1 to rank 2, 2 to rank 3
        { 1, 9, false, true, 4, 6 },  // more than everything: the top rank
        { 3, 4, false, true, 4, 3 },
        { 4, 9, true, false, 0, 0 },  // the top rank
    };
    for (auto const& c : cases) {
        SCOPED_TRACE("rank " + std::to_string(c.rank) + " count " + std::to_string(c.count));
        auto const card = (fixture.*owned)(masterId, c.rank, c.count);
        EXPECT_EQ(card.IsMaxRank(), c.isMaxRank);
        EXPECT_EQ(card.CanRankUp(), c.canRankUp);
        EXPECT_EQ(card.GetCanEnhanceMax(), c.canEnhanceMax);
        EXPECT_EQ(card.GetEnhanceCount(4), c.enhanceCountTo4);
        // The sum takes rows from the current rank up to, but not including, the target, so a
        // target equal to the current rank costs nothing.
        EXPECT_EQ(card.GetEnhanceCount(c.rank), 0);
        EXPECT_EQ(card.DuplicateCount(), c.count - 1);
    }
}

TEST_F(OwnedCards, RankRulesAreTheSameForEveryKind)
{
    CheckRankRules<UnitInfo>(*this, &OwnedCards::Owned<UnitInfo>, 1001);
    CheckRankRules<SkillInfo>(*this, &OwnedCards::Owned<SkillInfo>, 2001);
    CheckRankRules<EquipInfo>(*this, &OwnedCards::Owned<EquipInfo>, 3001);
    // Every case uses an existing rank and a positive count, so no set-up may have raised an
    // error.
    EXPECT_FALSE(world.LoadFailed());
}

TEST_F(OwnedCards, ReachableRankStopsAtTheHighestRow)
{
    // A card whose last row still names a cost: spending never passes the table.
    world.Add(world.Tables().UnitDatas, R"({"unit_id":1002,"ability_id":2})")->LazySetup();
    world.Add(world.Tables().UnitRankDatas, R"({"unit_id":1002,"skill_id":2001,"rank":1,"next_rank_exp":1})");
    world.Add(world.Tables().UnitRankDatas, R"({"unit_id":1002,"skill_id":2001,"rank":2,"next_rank_exp":1})");
    // Nine duplicates pay both rows, so the walk ends at rank 2 and would offer 3; the highest
    // row, 2, caps it.
    auto const card = Owned<UnitInfo>(1002, 1, 10);
    EXPECT_TRUE(card.CanRankUp());
    EXPECT_EQ(card.GetCanEnhanceMax(), 2);
}

// A broken row with a negative cost offers no rank-up and gives no copies.
TEST_F(OwnedCards, ANegativeCostOffersNoRankUp)
{
    auto& t = world.Tables();
    // These units come after the fixture's linking, so each runs LazySetup by itself.
    for (int unit : { 1003, 1004 })
        world.Add(t.UnitDatas, "{\"unit_id\":" + std::to_string(unit) + ",\"ability_id\":2}")->LazySetup();
    // Card 1003 has the negative cost on its current row, card 1004 on the row after it.
    int const costs[][3] = { { -3, 2, 0 }, { 1, -5, 0 } };
    for (int card = 0; card < 2; ++card) {
        for (int rank = 1; rank <= 3; ++rank)
            world.Add(t.UnitRankDatas, "{\"unit_id\":" + std::to_string(1003 + card) + ",\"skill_id\":2001,\"rank\":" + std::to_string(rank)
                    + ",\"next_rank_exp\":" + std::to_string(costs[card][rank - 1]) + "}");
    }
    // Two duplicates are more than -3, so a plain comparison would allow the rank-up; the check
    // for a negative cost refuses it.
    auto const first = Owned<UnitInfo>(1003, 1, 3);
    EXPECT_FALSE(first.CanRankUp());
    EXPECT_EQ(first.GetCanEnhanceMax(), 0);
    // Two duplicates pay the first cost of 1. The row of rank 2 costs -5 and stops the walk, which
    // leaves min(1 + 1, 3) = 2.
    auto const second = Owned<UnitInfo>(1004, 1, 3);
    EXPECT_TRUE(second.CanRankUp());
    EXPECT_EQ(second.GetCanEnhanceMax(), 2) << "the walk stops at the negative row";
}

TEST_F(OwnedCards, EffectsOfTheCurrentRank)
{
    auto const equip = Owned<EquipInfo>(3001, 1, 1);
    EXPECT_EQ(equip.GetEffectValue(), 50) << "floor(1.25 × 40)";
    EXPECT_EQ(equip.GetRaidScoreUp(7), 50);
    EXPECT_EQ(equip.GetRaidScoreUp(8), 0) << "another raid";
    // The row in use must be the one of rank 2, not the unit's first.
    auto const unit = Owned<UnitInfo>(1001, 2, 1);
    EXPECT_EQ(unit.GetUnitRankData()->Rank(), 2);
    EXPECT_EQ(unit.AbilityData()->AbilityId(), 2);
    EXPECT_TRUE(unit.SkillData());

    // Never set up, so it has no master; both queries must answer 0 instead of following a null
    // link.
    EquipInfo bare;
    EXPECT_EQ(bare.GetRaidScoreUp(7), 0) << "no master, no ability";
    EXPECT_EQ(bare.GetEffectValue(), 0);
}

TEST_F(OwnedCards, TemplatesAndClones)
{
    // No set-up runs on the template, so the link to the master has to come from CreateTemplate
    // itself.
    UnitInfo unit;
    unit.CreateTemplate(DB::GetUnitData(1001));
    EXPECT_EQ(unit.tuid, -1);
    EXPECT_EQ(unit.uid, 1001);
    EXPECT_EQ(unit.rk, 1);
    EXPECT_EQ(unit.cnt, 1);
    EXPECT_TRUE(unit.IsTemplate());
    EXPECT_TRUE(unit.UnitData());

    ItemInfo item;
    item.CreateTemplate(DB::GetItemData(2));
    EXPECT_EQ(item.cnt, 0) << "an item shown without being owned";
    EXPECT_EQ(item.iid, 2);

    // The clone keeps the transaction id, so it stands for the same owned card and not for a
    // further copy.
    auto const owned = Owned<EquipInfo>(3001, 3, 2);
    auto const clone = owned.CloneEquipInfo();
    EXPECT_EQ(clone->twid, owned.twid);
    EXPECT_EQ(clone->rk, 3);
    EXPECT_TRUE(clone->EquipData()) << "linked";
}

TEST_F(OwnedCards, ItemValidation)
{
    // Id 0 and an id without a table row both fail; id 2 is the item the fixture added.
    ItemInfo none(0, 5);
    EXPECT_FALSE(none.Validation());
    ItemInfo missing(99, 5);
    EXPECT_FALSE(missing.Validation());
    EXPECT_FALSE(missing.ItemData());
    ItemInfo held(2, 5);
    EXPECT_TRUE(held.Validation());
    EXPECT_EQ(held.ItemData()->Name(), "スタミナ回復薬S");
    EXPECT_FALSE(world.LoadFailed()) << "invalid ids are answers, not load errors";
}

// The three cases break one check of LinkMaster each: the master row, the rank row and the count.
TEST_F(OwnedCards, AMissingMasterOrRankIsALoadError)
{
    struct Case {
        char const* what;
        std::int32_t unitId, rank, count;
    } const cases[] = { { "no UnitMst row", 1999, 1, 1 }, { "no rank row", 1001, 9, 1 }, { "a negative count", 1001, 1, -2 } };
    for (auto const& c : cases) {
        // An error left over from one case would let the next one pass unearned.
        world.ClearLoadError();
        auto const card = Owned<UnitInfo>(c.unitId, c.rank, c.count);
        EXPECT_TRUE(world.LoadFailed()) << c.what;
        // Unit 1999 has no rank rows and rank 9 has no row 10, so both count as top rank; a count
        // of -2 means -3 duplicates, too few for the cost of 1.
        EXPECT_EQ(card.GetCanEnhanceMax(), 0) << c.what;
    }
}

}

/*
 * Checks the tables that describe progress: player levels, stat enhancement, the hero's ranks and
 * unit ranks. Each test builds its own master world, adds rows as JSON and, where values depend on
 * other rows, runs LazySetup once those rows exist. The results are then read from the rows or
 * through DB lookups, and the world's load error tells a tolerated gap from a data fault.
 */
#include "data/DB.h"
#include "data/master/EnhanceData.h"
#include "data/master/MissionData.h"
#include "data/master/PlayerLevelData.h"
#include "data/master/RankData.h"
#include "data/master/SkillData.h"
#include "data/master/SpecialAbilityData.h"
#include "data/master/UnitData.h"
#include "data/master/UnitRankData.h"
#include "data/master/WardaneRankData.h"
#include "data/testing/MasterWorld.h"

#include <gtest/gtest.h>

namespace {

using namespace Brenmar::Data;
using Brenmar::Data::Testing::MasterWorld;

TEST(PlayerLevelData, LevelsStartAtTheSumOfTheRowsBefore)
{
    MasterWorld world;
    auto& levels = world.Tables().PlayerLevelDatas;
    for (auto json : { R"({"id":1,"next_exp":100})", R"({"id":2,"next_exp":150})", R"({"id":3,"next_exp":200})" })
        world.Add(levels, json);
    // Run after all rows are added, because a level sums the rows before it: level 3 starts at 100
    // + 150 = 250 and ends at 250 + 200 = 450.
    for (auto const& row : levels)
        row->LazySetup();
    EXPECT_EQ(levels[1]->NeedTotalExp(), 100);
    EXPECT_EQ(levels[2]->NeedTotalExp(), 250);
    EXPECT_EQ(levels[2]->TotalNextExp(), 450);

    // The pairs sit on both sides of each start: 99 is still level 1 and 100 is level 2.
    // Experience far beyond the table stays at the last level.
    struct Case {
        std::int32_t exp, level;
    } const cases[] = { { 0, 1 }, { 99, 1 }, { 100, 2 }, { 249, 2 }, { 250, 3 }, { 260, 3 }, { 100000, 3 } };
    for (auto const& c : cases) {
        auto row = DB::GetPlayerLevelDataByTotalExp(c.exp);
        ASSERT_TRUE(row) << c.exp;
        EXPECT_EQ(row->Level(), c.level) << c.exp;
    }
    EXPECT_FALSE(levels[1]->IsMaxLevel());
    EXPECT_TRUE(levels[2]->IsMaxLevel());
    EXPECT_EQ(DB::GetPlayerLevelDataByNextExp(160)->Level(), 2) << "the last row whose next_exp is at most 160";
    EXPECT_FALSE(DB::GetPlayerLevelDataByTotalExp(-1)) << "no level below the first";
}

TEST(EnhanceData, LevelsTextsAndIcon)
{
    MasterWorld world;
    auto& rows = world.Tables().EnhancedDatas;
    // The only row of type 0, so no next level can be found for it.
    auto hp0 = world.Add(rows, R"({"type":0,"level":0,"effect_power":0,"next_rank":1})");
    auto dex0 = world.Add(rows, R"({"type":4,"level":0})");
    auto dex1 = world.Add(rows, R"({"type":4,"level":1})");
    auto odd = world.Add(rows, R"({"type":7,"level":0})");
    EXPECT_FALSE(hp0->IsMaxLevel()) << "level 0 is never the top, even without a level-1 row";
    EXPECT_EQ(dex0->GetNextLevelEnhanceData(), dex1);
    EXPECT_TRUE(dex1->IsMaxLevel());
    EXPECT_EQ(dex1->EnhanceType(), EnhanceType::Dexterity);
    EXPECT_EQ(dex1->AssetId(), "UI_Icon_Enhance_4");
    EXPECT_EQ(DB::GetEnhanceData(EnhanceType::Dexterity), dex0) << "the stat's first row";

    struct Case {
        std::int32_t type;
        char const *label, *shortLabel, *description;
    } const cases[] = {
        { 0, "HP", "HP", "プレイヤーの最大HPに影響します。" },
        { 1, "近距離攻撃力", "近攻", "スワイプで攻撃した時に、敵に与えるダメージに影響します。" },
        { 2, "物理防御力", "物防", "敵から受ける物理ダメージに影響します。" },
        { 3, "魔法防御力", "魔防", "敵から受ける魔法ダメージに影響します。" },
        { 4, "遠距離攻撃力", "遠攻", "タップによる遠距離攻撃で敵に与えるダメージに影響します。" },
    };
    for (auto const& c : cases) {
        // A bare row with nothing but its type set, which shows that the texts need neither the
        // table nor a setup step.
        EnhanceData row;
        row.type = c.type;
        EXPECT_EQ(row.GetLabel(), c.label);
        EXPECT_EQ(row.GetShortLabel(), c.shortLabel);
        EXPECT_EQ(row.GetDescription(), c.description);
    }
    // Type 7 has no texts, and the getters answer with none instead of failing the load.
    EXPECT_FALSE(odd->GetLabel());
    EXPECT_FALSE(odd->GetDescription());
}

TEST(WardaneRankData, NextRankRequirementsAndCeilings)
{
    MasterWorld world;
    auto& t = world.Tables();
    world.Add(t.MissionDatas, R"({"mid":11,"sort":1,"mtp":5})");
    world.Add(t.MissionDatas, R"({"mid":12,"sort":2,"mtp":5})");
    // The text lists 12 before 11, against the missions' `sort`, so the order checked below can
    // only come from the text.
    auto byMissions = world.Add(t.WardaneRankDatas, R"({"rank_id":1,"next_rank_level":0,"next_rank_mission":"12,11"})");
    auto ceiling = world.Add(t.WardaneRankDatas, R"({"rank_id":2,"next_rank_level":0,"next_rank_mission":""})");
    auto missing = world.Add(t.WardaneRankDatas, R"({"rank_id":3,"next_rank_level":20,"next_rank_mission":"11,99"})");
    auto last = world.Add(t.WardaneRankDatas, R"({"rank_id":4})");
    // The mission links are made here, so the missions had to be added first.
    for (auto const& row : t.WardaneRankDatas)
        row->LazySetup();

    // Its next level is 0, but the missions alone count as a requirement.
    EXPECT_FALSE(byMissions->IsNoneNextLevelAndMissions());
    ASSERT_TRUE(byMissions->NextRankMissionDatas());
    ASSERT_EQ(byMissions->NextRankMissionDatas()->size(), 2u);
    EXPECT_EQ((*byMissions->NextRankMissionDatas())[0]->mid, 12) << "in the order of the text";
    EXPECT_EQ(byMissions->NextRankMissionIds(), (std::vector<std::int32_t> { 12, 11 }));

    // Neither a level nor a mission leads on from this rank. That is separate from being the top
    // rank, which depends on the other rows.
    EXPECT_TRUE(ceiling->IsNoneNextLevelAndMissions());
    EXPECT_FALSE(ceiling->IsMaxRank()) << "a higher rank exists";
    EXPECT_FALSE(ceiling->NextRankMissionDatas());
    EXPECT_TRUE(last->IsMaxRank());

    // The two lists differ in length for "11,99": the rows keep a place for 99, while the ids drop
    // it.
    ASSERT_EQ(missing->NextRankMissionDatas()->size(), 2u);
    EXPECT_FALSE((*missing->NextRankMissionDatas())[1]) << "an id without a row is a null entry";
    EXPECT_EQ(missing->NextRankMissionIds(), std::vector<std::int32_t> { 11 }) << "and is not asked for again";
    // A mission id without a row is tolerated, unlike the unreadable text below.
    EXPECT_FALSE(world.LoadFailed());

    // Rank 5 is added after the IsMaxRank checks; any earlier and rank 4 would not be the last.
    auto broken = world.Add(t.WardaneRankDatas, R"({"rank_id":5,"next_rank_mission":"11,x"})");
    broken->LazySetup();
    EXPECT_TRUE(world.LoadFailed()) << "a text that is no list of ids is a load error";
    // The readable 11 is not kept either: one bad piece leaves the whole list unset.
    EXPECT_FALSE(broken->NextRankMissionDatas());
}

TEST(RankData, NamesAndTheUnitRankLink)
{
    MasterWorld world;
    auto& t = world.Tables();
    auto silver = world.Add(t.RankDatas, R"({"rank_id":2,"name":"銀"})");
    EXPECT_EQ(silver->FullName(), "銀等級");
    EXPECT_EQ(DB::GetRankData(2), silver);
    EXPECT_FALSE(DB::GetRankData(3));

    world.Add(t.SpecialAbilityDatas, R"({"special_ability_id":1,"ability_type":101})");
    world.Add(t.UnitDatas, R"({"unit_id":1001,"ability_id":1})");
    world.Add(t.SkillDatas, R"({"skill_id":2001})");
    // The unit links its ability first, so the unit rank below finds a finished unit.
    for (auto const& row : t.UnitDatas)
        row->LazySetup();
    auto linked = world.Add(t.UnitRankDatas, R"({"unit_rank_id":1,"unit_id":1001,"rank":2,"skill_id":2001})");
    linked->LazySetup();
    EXPECT_EQ(linked->RankData(), silver);
    // Checked before the orphan is added, so that the error found later must come from rank 3,
    // which has no row.
    EXPECT_FALSE(world.LoadFailed());
    auto orphan = world.Add(t.UnitRankDatas, R"({"unit_rank_id":2,"unit_id":1001,"rank":3,"skill_id":2001})");
    orphan->LazySetup();
    EXPECT_TRUE(world.LoadFailed()) << "a unit rank without its RankMst row";
    EXPECT_TRUE(world.sink.Contains("RankMst"));
}

}

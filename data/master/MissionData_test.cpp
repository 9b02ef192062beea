/*
 * Checks how a mission row turns its text, counts and links into a description, and what a bad row
 * does to the load. The fixture fills one small master world with a reward, an item, a chapter, an
 * enemy and a unit, so that a test can choose which link resolves. Mission() then adds a row and
 * runs its LazySetup, after which the tests read the description, the linked reward and the
 * messages in the world's sink.
 */
#include "data/DB.h"
#include "data/master/EnemyData.h"
#include "data/master/ItemData.h"
#include "data/master/MissionData.h"
#include "data/master/QuestChapterData.h"
#include "data/master/RewardData.h"
#include "data/master/UnitData.h"
#include "data/testing/MasterWorld.h"

#include <gtest/gtest.h>

namespace {

using namespace Brenmar::Data;
using Brenmar::Data::Testing::MasterWorld;

class Missions : public ::testing::Test {
protected:
    // These rows must be in place before Mission() runs, since LazySetup looks up the reward and
    // the named row at that moment.
    void SetUp() override
    {
        auto& t = world.Tables();
        world.Add(t.RewardDatas, R"({"reward_id":5006,"reward_type":6})");
        world.Add(t.ItemDatas, R"({"item_id":1,"name":"リサイクルポイント"})");
        world.Add(t.QuestChapterDatas, R"({"chapter_id":101,"name":"はじまりの森"})");
        world.Add(t.EnemyDatas, R"({"enemy_id":4001,"name":"ゴブリン"})");
        world.Add(t.UnitDatas, R"({"unit_id":1001,"name":"剣士アルト"})");
    }

    // Gives each row a fresh `mid`, from 1 in each test, and fixes `mtp` at 5. The default `rid`
    // names the reward from SetUp, so a test that leaves it out gets no reward error.
    std::shared_ptr<MissionData> Mission(std::int32_t mcg, char const* cds, std::int32_t cntx, std::int32_t cnty, std::int32_t rid = 5006)
    {
        // `cds` goes into the JSON unescaped: the two characters `\n` in a case become a line
        // break when parsed, and a quote would end the string early.
        auto json = "{\"mid\":" + std::to_string(++lastId) + ",\"mtp\":5,\"mcg\":" + std::to_string(mcg) + ",\"cds\":\"" + cds
            + "\",\"cntx\":" + std::to_string(cntx) + ",\"cnty\":" + std::to_string(cnty) + ",\"rid\":" + std::to_string(rid) + "}";
        auto mission = world.Add(world.Tables().MissionDatas, json);
        mission->LazySetup();
        return mission;
    }

    MasterWorld world;
    std::int32_t lastId = 0;
};

TEST_F(Missions, DescriptionByCategory)
{
    // For the categories that name a row, `cnty` is the id behind `{1}` and `cntx` the number for
    // `{0}`: 1 and 101 give "はじまりの森を1回クリア". ComboDamage puts both counts in as numbers, while
    // SpecificMission and EnemyKill keep `{0}` as written.
    struct Case {
        MissionCategory category;
        char const* cds;
        std::int32_t cntx, cnty;
        char const* description;
    } const cases[] = {
        { MissionCategory::LoginTotal, "累計{0}日ログイン", 10, 0, "累計10日ログイン" },
        { MissionCategory::SpecificMission, "{0}を達成", 10, 0, "{0}を達成" },
        { MissionCategory::SpecificMission, "話しかける", 0, 0, "話しかける" },
        { MissionCategory::EnemyKill, "{0}体倒す", 0, 7, "{0}体倒す" },
        { MissionCategory::SpecificChpaterClear, "{1}を{0}回クリア", 1, 101, "はじまりの森を1回クリア" },
        { MissionCategory::SpecificChapterScoreMax, "{1}で{0}点", 5000, 101, "はじまりの森で5000点" },
        { MissionCategory::EnemyKillSpecific, "{1}を{0}体倒す", 3, 4001, "ゴブリンを3体倒す" },
        { MissionCategory::UnitLevelSpecific, "{1}をLv{0}に", 5, 1001, "剣士アルトをLv5に" },
        { MissionCategory::ComboDamage, "{0}コンボを{1}回", 30, 2, "30コンボを2回" },
        { MissionCategory::StatusEnahcen, "強化\\n{0}回", 5, 0, "強化\n5回" },
    };
    for (auto const& c : cases) {
        auto mission = Mission(static_cast<std::int32_t>(c.category), c.cds, c.cntx, c.cnty);
        EXPECT_EQ(mission->Description(), c.description) << c.cds;
        EXPECT_EQ(mission->MissionCategory(), c.category);
    }
    // A placeholder left as written is no load error either.
    EXPECT_FALSE(world.LoadFailed());
}

TEST_F(Missions, MissingNamedRowFailsTheLoadWithItsTableAndLeavesTheDescriptionEmpty)
{
    struct Case {
        MissionCategory category;
        char const* diagnostic;
    } const cases[] = {
        { MissionCategory::SpecificChpaterClear, "のデータcount_yがmst_chapters.xlsxに存在しないchapter_id=999を設定されてます。" },
        { MissionCategory::SpecificChapterScoreMax, "のデータcount_yがmst_chapters.xlsxに存在しないchapter_id=999を設定されてます。" },
        { MissionCategory::EnemyKillSpecific, "のデータcount_yがmst_enemies.xlsxに存在しないenemy_id=999を設定されてます。" },
        { MissionCategory::UnitLevelSpecific, "のデータcount_yがmst_units.xlsxに存在しないunit_id=999を設定されてます。" },
    };
    for (auto const& c : cases) {
        // Without this reset the failure of one case would satisfy the check of the next.
        world.ClearLoadError();
        // No table has id 999, while the reward exists, so the named row is the only link that can
        // fail.
        auto mission = Mission(static_cast<std::int32_t>(c.category), "{1}を{0}", 1, 999);
        EXPECT_TRUE(world.LoadFailed());
        EXPECT_EQ(mission->Description(), "");
        EXPECT_TRUE(world.sink.Contains("mst_missions.xlsxにmission_id=" + std::to_string(mission->mid) + c.diagnostic)) << c.diagnostic;
        ASSERT_TRUE(mission->RewardData()) << "the reward is still linked";
    }
}

TEST_F(Missions, MissingRewardAndBrokenTextsFailTheLoad)
{
    // This is the test's first mission, so it gets the `mid` 1 that the expected message names.
    auto noReward = Mission(static_cast<std::int32_t>(MissionCategory::LoginTotal), "{0}日", 3, 0, 77);
    EXPECT_TRUE(world.LoadFailed());
    EXPECT_FALSE(noReward->RewardData());
    EXPECT_EQ(noReward->Description(), "3日") << "the description is still built";
    EXPECT_TRUE(world.sink.Contains("mst_missions.xlsxにmission_id=1のデータreward_idがmst_rewards.xlsxに存在しないreward_id=77を設定されてます。"));

    world.ClearLoadError();
    // LoginTotal supplies just the one count, so `{1}` has nothing to take.
    auto broken = Mission(static_cast<std::int32_t>(MissionCategory::LoginTotal), "{1}日", 3, 0);
    EXPECT_TRUE(world.LoadFailed()) << "a placeholder without an argument";
    EXPECT_EQ(broken->Description(), "");
}

TEST_F(Missions, GetMissionDatasSplitsByType)
{
    // Added directly, because Mission() would give each row `mtp` 5.
    world.Add(world.Tables().MissionDatas, R"({"mid":1,"mtp":5})");
    world.Add(world.Tables().MissionDatas, R"({"mid":2,"mtp":2})");
    world.Add(world.Tables().MissionDatas, R"({"mid":3,"mtp":5})");
    auto normals = DB::GetMissionDatas(5);
    ASSERT_EQ(normals.size(), 2u);
    // Rows 1 and 3 match type 5, and the second of them is row 3, so table order is kept.
    EXPECT_EQ(normals[1]->MissionId(), 3);
    EXPECT_EQ(DB::GetMissionData(2)->MissionType(), MissionType::Weekly);
    EXPECT_FALSE(DB::GetMissionData(4));
}

}

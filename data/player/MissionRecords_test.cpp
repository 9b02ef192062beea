/*
 * Checks the player's mission list from its JSON text to its linked master rows: reading the three
 * kinds, the queries on `flg`, the merge of a fresh copy, the deadline read from `dt` and the
 * marking of cleared ids. Tests that need a parsed list without master tables get it from the
 * fixture's List, while the state and merge tests fill single records by hand. The last test
 * stands outside the fixture and uses a MasterWorld, because linking needs tables to search.
 */
#include "data/player/MissionListInfo.h"

#include "data/master/MissionData.h"
#include "data/testing/MasterWorld.h"
#include "foundation/DataLoadCheck.h"
#include "foundation/DateTime.h"
#include "foundation/RecordJson.h"
#include "platform/engine/Engine.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>

namespace {

using namespace Brenmar::Data;

// Gives each test its own engine, whose log sink the tests can search for the text of a load
// error.
class MissionRecords : public ::testing::Test {
protected:
    void SetUp() override { sink.SetEcho(false); }

    // Runs Setup on the weekly and event records as well as on the list, so their deadlines can be
    // asked for at once. LazySetup, which links records to master tables, is left out, so
    // MissionData stays unlinked here.
    static MissionListInfo List(char const* json)
    {
        auto list = Brenmar::Json::ReadText<MissionListInfo>(json);
        list.Setup();
        for (auto const& record : list.Weeklies())
            record->Setup();
        for (auto const& record : list.Events())
            record->Setup();
        return list;
    }

    // Must be declared before `sink`: members are initialised in order, and the reference is taken
    // from this engine.
    platform::engine::Engine engine;
    platform::LogSink& sink = engine.Log();
};

// The JSON key `limited` fills Events(). An empty `dt` is valid input: it gives no deadline and,
// unlike text that cannot be read, no load error.
TEST_F(MissionRecords, ListReadsItsThreeKinds)
{
    auto list = List(R"({"normal":[{"mid":1,"prg":3,"flg":2,"prid":0}],
        "weekly":[{"mid":101,"prg":1,"dt":"2026/12/28 04:00:00","flg":1,"prid":77}],
        "limited":[{"mid":201,"prg":0,"dt":"","flg":3,"prid":0}]})");
    ASSERT_EQ(list.Normals().size(), 1u);
    ASSERT_EQ(list.Weeklies().size(), 1u);
    ASSERT_EQ(list.Events().size(), 1u);
    EXPECT_EQ(list.Normals()[0]->prg, 3);
    auto const& weekly = *list.Weeklies()[0];
    EXPECT_EQ(weekly.prid, 77);
    ASSERT_TRUE(weekly.DateTimeLimit());
    EXPECT_EQ(weekly.CompleteFlg(), 1);
    EXPECT_FALSE(list.Events()[0]->DateTimeLimit()) << "an empty deadline is none";
    EXPECT_FALSE(Brenmar::DataLoadCheck::IsLoadDataError());
}

// Besides the three states the table holds 0, which is no enumerator: every query must answer
// false for it. Completed is true for 1 and 3, since a received mission was achieved before, but
// CanReceive only for 1.
TEST_F(MissionRecords, StateQueriesFollowTheFlag)
{
    struct Case {
        std::int32_t flg;
        bool achived, unachived, received, canReceive, completed;
    } const cases[] = {
        { 1, true, false, false, true, true },
        { 2, false, true, false, false, false },
        { 3, false, false, true, false, true },
        { 0, false, false, false, false, false },
    };
    for (auto const& c : cases) {
        MissionInfo normal;
        normal.flg = c.flg;
        MissionEventInfo event;
        event.flg = c.flg;
        EXPECT_EQ(normal.IsAchived(), c.achived) << c.flg;
        EXPECT_EQ(normal.IsUnachived(), c.unachived) << c.flg;
        EXPECT_EQ(normal.IsReceived(), c.received) << c.flg;
        EXPECT_EQ(normal.CanReceive(), c.canReceive) << c.flg;
        EXPECT_EQ(normal.IsCompleted(), c.completed) << c.flg;
        EXPECT_EQ(event.IsCompleted(), c.completed) << c.flg;
    }
    // The update writes the enum's number into `flg`, so Received is stored as 3 and State reads
    // the same value back.
    MissionWeeklyInfo weekly;
    weekly.flg = 1;
    weekly.UpdateMissionState(MissionState::Received);
    EXPECT_EQ(weekly.flg, 3);
    EXPECT_EQ(weekly.State(), MissionState::Received);
}

TEST_F(MissionRecords, UpdateMergesOnlyTheSameMission)
{
    MissionInfo normal;
    normal.mid = 1;
    normal.prg = 1;
    normal.flg = 2;
    MissionInfo fresh = normal;
    fresh.prg = 5;
    fresh.flg = 1;
    fresh.prid = 9;
    // Copied from `fresh`, so only the id comparison keeps its progress, state and present id out
    // of `normal`.
    MissionInfo other = fresh;
    other.mid = 2;
    other.prg = 99;

    // The foreign record goes first: id 2 against id 1 must leave `prg` at 1, not 99. Only then
    // does the matching copy bring in 5.
    normal.Update(other);
    EXPECT_EQ(normal.prg, 1);
    normal.Update(fresh);
    EXPECT_EQ(normal.prg, 5);
    EXPECT_EQ(normal.flg, 1);
    EXPECT_EQ(normal.prid, 9);
}

// A merge has to renew the deadline along with `dt`; a deadline kept from the first Setup would
// still say 2026/12/28.
TEST_F(MissionRecords, RefreshedDeadlineIsReadFromTheCopiedText)
{
    auto list = List(R"({"weekly":[{"mid":101,"prg":1,"dt":"2026/12/28 04:00:00","flg":2}],
        "limited":[{"mid":201,"prg":0,"dt":"","flg":2}]})");
    auto fresh = List(R"({"weekly":[{"mid":101,"prg":4,"dt":"2027/01/04 04:00:00","flg":1,"prid":5}],
        "limited":[{"mid":201,"prg":2,"dt":"2027/01/10 12:00:00","flg":2}]})");

    auto& weekly = *list.Weeklies()[0];
    weekly.Update(*fresh.Weeklies()[0]);
    EXPECT_EQ(weekly.prg, 4);
    EXPECT_EQ(weekly.flg, 1);
    EXPECT_EQ(weekly.prid, 5);
    EXPECT_EQ(weekly.dt, "2027/01/04 04:00:00");
    ASSERT_TRUE(weekly.DateTimeLimit());
    EXPECT_EQ(*weekly.DateTimeLimit(), *Brenmar::DateTime::Parse("2027/01/04 04:00:00")) << "not the deadline of the first set-up";

    // This record starts without a deadline, so the merge must be able to create one, not just
    // replace one.
    auto& event = *list.Events()[0];
    EXPECT_FALSE(event.DateTimeLimit());
    event.Update(*fresh.Events()[0]);
    ASSERT_TRUE(event.DateTimeLimit());
    EXPECT_EQ(*event.DateTimeLimit(), *Brenmar::DateTime::Parse("2027/01/10 12:00:00"));

    // Id 999 is not 101, so the 2030 text must not come over.
    MissionWeeklyInfo other;
    other.mid = 999;
    other.dt = "2030/01/01 00:00:00";
    weekly.Update(other);
    EXPECT_EQ(weekly.dt, "2027/01/04 04:00:00");
}

// Unreadable text leaves the deadline empty and raises the load error; the log line names record
// and field, so the bad row can be found.
TEST_F(MissionRecords, DeadlineThatDoesNotReadFailsTheLoadAndIsNone)
{
    auto list = List(R"({"weekly":[{"mid":101,"dt":"next monday","flg":2}]})");
    EXPECT_FALSE(list.Weeklies()[0]->DateTimeLimit());
    EXPECT_TRUE(Brenmar::DataLoadCheck::IsLoadDataError());
    EXPECT_TRUE(sink.Contains("mid=101 dt"));
}

// Id 2 is both a normal and a limited mission, and only the normal one turns Achived. Id 4 is
// found among the events, 3 exists only as a weekly and stays as it was, and 77 matches nothing
// and is passed over.
TEST_F(MissionRecords, ClearedMissionsMarkNormalBeforeEvent)
{
    auto list = List(R"({"normal":[{"mid":1,"flg":2},{"mid":2,"flg":2}],
        "weekly":[{"mid":3,"flg":2}],
        "limited":[{"mid":2,"flg":2},{"mid":4,"flg":2}]})");
    std::vector<std::uint32_t> const cleared { 2, 4, 3, 77 };
    list.UpdateMissionClearedInfo(cleared);
    EXPECT_TRUE(list.Normals()[0]->IsUnachived());
    EXPECT_TRUE(list.Normals()[1]->IsAchived());
    EXPECT_TRUE(list.Events()[0]->IsUnachived()) << "the normal record of id 2 took the mark";
    EXPECT_TRUE(list.Events()[1]->IsAchived());
    EXPECT_TRUE(list.Weeklies()[0]->IsUnachived()) << "weekly ids are not marked";
    // An empty list of ids is allowed and changes nothing.
    list.UpdateMissionClearedInfo({});
    EXPECT_TRUE(list.Normals()[0]->IsUnachived());
}

// Id 101 stands in the normal list but only in the weekly table, which proves that each kind
// searches its own table. The event table is empty, so mission 201 must end with a null link and a
// logged load error, not an exception.
TEST(MissionListInfo, LinksEachKindToItsTableUnderTheDataCheck)
{
    Brenmar::Data::Testing::MasterWorld world;
    auto normal = std::make_shared<MissionData>();
    normal->mid = 1;
    auto weekly = std::make_shared<MissionData>();
    weekly->mid = 101;
    world.Tables().MissionNormalDatas = { normal };
    world.Tables().MissionWeeklyDatas = { weekly };
    world.Tables().MissionEventDatas = {};

    // Read without the fixture's List, so nothing here calls Setup on the weekly record; its
    // deadline has to come from the list's own calls.
    auto list = Brenmar::Json::ReadText<MissionListInfo>(
        R"({"normal":[{"mid":1,"flg":2},{"mid":101,"flg":2}],"weekly":[{"mid":101,"dt":"2026/12/28 04:00:00","flg":2}],"limited":[{"mid":201,"flg":2}]})");
    list.Setup();
    ASSERT_NO_THROW(list.LazySetup());
    EXPECT_EQ(list.Normals()[0]->MissionData(), normal);
    EXPECT_FALSE(list.Normals()[1]->MissionData()) << "a weekly row is not a normal mission";
    EXPECT_EQ(list.Weeklies()[0]->MissionData(), weekly);
    EXPECT_TRUE(list.Weeklies()[0]->DateTimeLimit()) << "the link pass runs the set-up too";
    EXPECT_FALSE(list.Events()[0]->MissionData());
    EXPECT_TRUE(world.LoadFailed());
    EXPECT_TRUE(world.sink.Contains("MissionEventDatas"));
}

}

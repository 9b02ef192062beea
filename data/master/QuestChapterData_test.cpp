/*
 * Checks chapters, chapter groups, sections, waves and dice faces against small JSON tables. The
 * clock tests fix a login moment and step the engine's real time past it, so opening periods and
 * remaining seconds are measured at known instants. The link test walks from chapter to section to
 * wave to enemy, with some targets missing from the tables. Load has to run before DB is asked for
 * a row; the dice test builds its objects by hand and needs no tables.
 */
#include "data/master/QuestChapterData.h"

#include "data/master/DiceRollData.h"
#include "data/master/EnemyData.h"
#include "data/master/EnemyRankData.h"
#include "data/LoginState.h"
#include "data/master/MissionData.h"
#include "data/master/TreasureBoxData.h"
#include "data/master/QuestChapterGroupData.h"
#include "data/master/QuestSectionData.h"
#include "data/master/QuestWaveData.h"
#include "platform/engine/Engine.h"
#include "data/master/SkillData.h"
#include "data/testing/MasterTestFixture.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using namespace Brenmar::Data;
using Brenmar::DateTime;
using Brenmar::Data::Testing::Answer;
using Brenmar::Data::Testing::MasterTest;

// A login at a fixed server time; `seconds` of real time pass after it.
class ClockTest : public MasterTest {
protected:
    // StartupTime is 0, so engine time since start-up equals time since login: at real time 10 the
    // game clock reads 12:00:10.
    struct Login : LoginState {
        DateTime LoginDateTime() const override { return *DateTime::Parse("2026/12/26 12:00:00"); }
        float StartupTime() const override { return 0; }
        bool IsRequiredReloginDateTime(DateTime) const override { return false; }
        std::uint32_t PlayerId() const override { return 0; }
    };
    // Runs before the test body, so the login is in place before a table is loaded or a time is
    // asked for.
    ClockTest()
    {
        engine.Log().SetEcho(false);
        db.loginInfo = std::make_shared<Login>();
    }
    // Moves the engine's real time to `seconds` after start-up (the login's moment is 0).
    void At(float seconds)
    {
        // Step takes a difference, not a moment: At(10) followed by At(10.5f) steps 0.5. The tests
        // give their times in rising order.
        engine.Step(seconds - engine.GetTime().RealtimeSinceStartup());
    }
};

TEST_F(ClockTest, OpeningPeriodBoundsAreInclusive)
{
    // The rows cover no bounds, a start only, an end only, both bounds and an unreadable start.
    // Row 4 also uses other date forms, with dashes and with a T before the time.
    Load({ { "ChapterMst", Answer(R"([
        {"chapter_id":1},
        {"chapter_id":2,"start_datetime":"2026/12/26 12:00:10"},
        {"chapter_id":3,"end_datetime":"2026/12/26 12:00:10"},
        {"chapter_id":4,"start_datetime":"2026-12-26 12:00:05","end_datetime":"2026-12-26T12:00:10"},
        {"chapter_id":5,"start_datetime":"yesterday"}])") } });
    auto open = [](int id) { return DB::GetQuestChapterData(id)->IsInTimeLimit(); };
    EXPECT_TRUE(open(1));
    EXPECT_FALSE(open(2));
    EXPECT_TRUE(open(3));
    EXPECT_FALSE(open(4));
    // 12:00:10 is exactly the start of row 2 and the end of rows 3 and 4, and all three count as
    // open.
    At(10);
    EXPECT_TRUE(open(2));
    EXPECT_TRUE(open(3));
    EXPECT_TRUE(open(4));
    // Half a second past the end is enough to close; the comparison isn't cut to whole seconds.
    At(10.5f);
    EXPECT_FALSE(open(3));
    EXPECT_FALSE(open(4));
    // An unreadable date is a load error and leaves that bound open.
    EXPECT_TRUE(Brenmar::DataLoadCheck::IsLoadDataError());
    EXPECT_TRUE(open(5));
}

TEST_F(ClockTest, GroupRemainingSeconds)
{
    Load({ { "ChapterGroupMst", Answer(R"([
        {"chapter_group":1,"chapter_type":2,"end_datetime":"2026/12/26 12:00:05"},
        {"chapter_group":2},
        {"chapter_group":3,"end_datetime":"soon"}])") } });
    auto const group = DB::GetQuestChapterGroupData(1);
    EXPECT_EQ(group->QuestType(), QuestType::Event);
    EXPECT_EQ(group->RemainSeconds(), 5);
    At(1.5f);
    // 3.5 seconds are left, and the fraction is dropped, not rounded.
    EXPECT_EQ(group->RemainSeconds(), 3);
    At(4.1f);
    EXPECT_EQ(group->RemainSeconds(), 0);
    At(9);
    // The end passed 4 seconds ago; the negative rest is held at 0.
    EXPECT_EQ(group->RemainSeconds(), 0);
    EXPECT_FALSE(DB::GetQuestChapterGroupData(2)->RemainSeconds());
    EXPECT_FALSE(DB::GetQuestChapterGroupData(3)->EndDateTime());
    // Unlike a chapter's dates, a group's unreadable end doesn't mark the load as failed.
    EXPECT_FALSE(Brenmar::DataLoadCheck::IsLoadDataError());
}

TEST_F(MasterTest, ChapterLinksSectionsWavesAndEnemies)
{
    // Group 9, skill 2999, mission 2, treasure box 8 and enemy rank 99 have no row here. Section
    // id 1 occurs in both chapters and their wave rows are interleaved, so a match on one id alone
    // would pick up waves of the wrong chapter.
    Load({
        { "ChapterMst", Answer(R"([
            {"chapter_id":101,"chapter_group":1,"chapter_type":1,"ability_ids":"2001, 2999","conditions":"1,2"},
            {"chapter_id":102,"chapter_group":9}])") },
        { "ChapterGroupMst", Answer(R"([{"chapter_group":1}])") },
        { "SectionMst", Answer(R"([{"section_id":1,"chapter_id":101},{"section_id":2,"chapter_id":101,"is_last":1},{"section_id":1,"chapter_id":102}])") },
        { "WaveMst", Answer(R"([
            {"chid":101,"sid":1,"wid":1,"e1":0,"e2":5,"e3":0},
            {"chid":102,"sid":2,"wid":1,"e1":5},
            {"chid":101,"sid":2,"wid":1,"e1":6,"e2":5,"e3":7,"bf":1,"pi":2.5},
            {"chid":101,"sid":1,"wid":2},
            {"chid":102,"sid":1,"wid":1,"e1":99}])") },
        { "EnemyMst", Answer(R"([{"enemy_id":4001},{"enemy_id":4002}])") },
        { "EnemyRankMst", Answer(R"([{"erid":5,"eid":4001},{"erid":6,"eid":4002},{"erid":7,"eid":4001}])") },
        { "SkillMst", Answer(R"([{"skill_id":2001}])") },
        { "MissionMst", Answer(R"([{"mid":1}])") },
        { "TreasureBoxMst", Answer(R"([{"treasure_box_id":1}])") },
        { "TreasureDropMst", Answer(R"([{"treasure_drop_id":1,"chapter_id":101,"treasure_box_id":1},{"treasure_drop_id":2,"chapter_id":101,"treasure_box_id":8}])") },
    });
    auto const chapter = DB::GetQuestChapterData(101);
    EXPECT_EQ(chapter->ChapterGroupData(), DB::GetQuestChapterGroupData(1));
    EXPECT_EQ(DB::GetQuestChapterData(102)->ChapterGroupData(), nullptr);
    ASSERT_TRUE(chapter->ChapterSkillDatas());
    // A missing skill keeps its place as a null entry, so positions still match the id list; the
    // space after the comma is accepted.
    ASSERT_EQ(chapter->ChapterSkillDatas()->size(), 2u);
    EXPECT_EQ((*chapter->ChapterSkillDatas())[0]->skill_id, 2001);
    EXPECT_EQ((*chapter->ChapterSkillDatas())[1], nullptr);
    ASSERT_TRUE(chapter->NeedMissionDatas());
    ASSERT_EQ(chapter->NeedMissionDatas()->size(), 2u);
    EXPECT_EQ((*chapter->NeedMissionDatas())[0]->mid, 1);
    EXPECT_EQ((*chapter->NeedMissionDatas())[1], nullptr);
    // A chapter without conditions has no list at all, which differs from a list with null
    // entries.
    EXPECT_FALSE(DB::GetQuestChapterData(102)->NeedMissionDatas());
    auto const boxes = chapter->GetDropTreasureBoxDatas();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0]->treasure_box_id, 1);
    EXPECT_EQ(boxes[1], nullptr);
    EXPECT_TRUE(DB::GetQuestChapterData(102)->GetDropTreasureBoxDatas().empty());
    EXPECT_EQ(chapter->QuestType(), QuestType::Main);

    auto const sections = chapter->GetQuestSectionDatas();
    ASSERT_EQ(sections.size(), 2u);
    EXPECT_TRUE(sections[1]->IsLast());
    // A wave needs both the chapter and the section id.
    auto const firstWaves = sections[0]->GetQuestWaveDatas();
    ASSERT_EQ(firstWaves.size(), 2u);
    EXPECT_EQ(firstWaves[0]->WaveId(), 1);
    EXPECT_EQ(firstWaves[1]->WaveId(), 2);
    // e1 and e3 are 0, so only e2 gives an entry, and it moves up to index 0.
    ASSERT_EQ(firstWaves[0]->GetEnemyRankDatas().size(), 1u);
    EXPECT_EQ(firstWaves[0]->GetEnemyRankDatas()[0]->EnemyRankId(), 5);
    EXPECT_TRUE(firstWaves[1]->GetEnemyRankDatas().empty());
    auto const bossWave = sections[1]->GetQuestWaveDatas();
    ASSERT_EQ(bossWave.size(), 1u);
    EXPECT_TRUE(bossWave[0]->IsBoss());
    EXPECT_EQ(bossWave[0]->PopInterval(), 2.5f);

    std::vector<int> ranks, enemies, groups;
    for (auto const& rank : chapter->GetEnemyRankDatas())
        ranks.push_back(rank->EnemyRankId());
    for (auto const& enemy : chapter->GetEnemyDatas())
        enemies.push_back(enemy->enemy_id);
    for (auto const& enemy : chapter->GetEnemyGroupDatas())
        groups.push_back(enemy->enemy_id);
    // Ranks come wave by wave in slot order with repeats kept: 5 from section 1, then 6, 5, 7 from
    // section 2. Ranks 5 and 7 share enemy 4001, so the enemies repeat too, while the group list
    // keeps each enemy once, in order of first appearance.
    EXPECT_EQ(ranks, (std::vector<int> { 5, 6, 5, 7 }));
    EXPECT_EQ(enemies, (std::vector<int> { 4001, 4002, 4001, 4001 }));
    EXPECT_EQ(groups, (std::vector<int> { 4001, 4002 }));

    // Rank 99 is missing: that slot stays empty and the load is marked failed.
    auto const otherWaves = DB::GetQuestChapterData(102)->GetQuestSectionDatas()[0]->GetQuestWaveDatas();
    ASSERT_EQ(otherWaves.size(), 1u);
    EXPECT_TRUE(otherWaves[0]->GetEnemyRankDatas().empty());
    EXPECT_TRUE(Brenmar::DataLoadCheck::IsLoadDataError());
}

TEST(DiceRollData, LabelsPerFace)
{
    struct Case {
        std::int32_t type;
        float value;
        std::optional<std::string> label;
        bool once;
    };
    // Only types 0 and 5 are once-only effects. Type 5 puts its value into the label without
    // needless decimals (2 stays 2, 1.5 stays 1.5), and type 6 has no label.
    Case const cases[] = {
        { 0, 0, "HP回復", true },
        { 1, 0, "最大HP増加", false },
        { 2, 0, "物理攻撃力上昇", false },
        { 3, 0, "物理防御力上昇", false },
        { 4, 0, "スキルチャージ時間短縮", false },
        { 5, 2, "ユニットスキル2回復", true },
        { 5, 1.5f, "ユニットスキル1.5回復", true },
        { 6, 0, std::nullopt, false },
    };
    for (auto const& c : cases) {
        DiceRollData dice;
        dice.rollType = c.type;
        dice.effectValue = c.value;
        dice.AllSetup();
        EXPECT_EQ(dice.Label(), c.label) << c.type;
        EXPECT_EQ(dice.IsOnceEffect(), c.once) << c.type;
    }
}

}

// Which chapters the player may start, the last-played fields and the auto-battle list.

#include "data/master/MissionData.h"
#include "data/master/QuestChapterData.h"
#include "data/player/MissionListInfo.h"
#include "data/player/QuestChapterInfo.h"
#include "data/player/UserInfo.h"
#include "data/testing/PlayerWorld.h"

#include <gtest/gtest.h>

namespace {

using namespace Brenmar::Data;

// Login at 2026/12/26 10:00:00 on the server clock, no time passed.
class UserQuests : public ::testing::Test {
protected:
    // Master rows go in before the player's records, because Chapters ends with LazySetup, which
    // links each chapter record to its master row.
    UserQuests()
    {
        auto& t = world.Tables();
        // One row serves both tables: Add puts it in MissionDatas and its result is pushed to the
        // normal missions, where chapter 8's condition needs it.
        t.MissionNormalDatas.push_back(world.Add(t.MissionDatas, R"({"mid":900})"));
        struct Row {
            std::int32_t id, type, sort, next;
            char const* extra;
        } const rows[] = {
            { 1, 1, 10, 3, "" },  // main line: 1 and 2 lead to 3
            { 2, 1, 20, 3, "" },
            { 3, 1, 5, 0, "" },
            { 4, 4, 40, 0, "" }, // rank-up
            { 5, 5, 50, 0, "" }, // raid
            { 6, 2, 60, 0, R"(,"end_datetime":"2026/12/26 09:59:59")" },
            { 7, 2, 70, 0, R"(,"start_datetime":"2026/12/26 10:00:01")" },
            { 8, 3, 5, 0, R"(,"conditions":"900")" }, // hard, needs mission 900
        };
        // A non-empty extra brings its own leading comma, so an empty one still leaves valid JSON.
        for (auto const& r : rows)
            world.Add(t.QuestChapterDatas, "{\"chapter_id\":" + std::to_string(r.id) + ",\"chapter_type\":" + std::to_string(r.type)
                    + ",\"sort\":" + std::to_string(r.sort) + ",\"next_chapter_id\":" + std::to_string(r.next) + r.extra + "}");
        world.Link(t.QuestChapterDatas);
        // With flg 2 mission 900 is not completed, which keeps chapter 8 closed until a test
        // changes the flag.
        user().MissionListInfo = DataElementUtil::GetDataElement<MissionListInfo>(R"({"normal":[{"mid":900,"flg":2}]})", false);
        user().MissionListInfo->AllSetup();
        // The qr values read back as results: 1 is Clear, 2 Annihilation and 3 Retire. A record
        // without qr, such as chapter 8, is NotChallenged.
        Chapters(R"({"chid":1,"qr":1},{"chid":2,"qr":3},{"chid":3},{"chid":4,"qr":2},{"chid":5},{"chid":6},{"chid":7},{"chid":8})");
    }

    void Chapters(std::string const& records)
    {
        // Replaces the whole profile. LazySetup has to follow, since it builds ChapterInfos from
        // the parsed quest_chapter, and the lookups read only that.
        user().UserInfo = DataElementUtil::GetDataElement<UserInfo>("{\"quest_chapter\":[" + records + "]}", false);
        user().UserInfo->LazySetup();
    }
    // Changes the shared record in place, so later checks see it without another setup. The
    // chapter must be in the profile, as the pointer is not checked.
    void SetResult(std::int32_t chapterId, ChapterResult result) { user().GetQuestChapterInfo(chapterId)->SetChapterResult(result); }
    User& user() { return world.User(); }

    Testing::PlayerWorld world;
};

TEST_F(UserQuests, ChecksInOrder)
{
    // These expectations hold for the fixture's untouched state. Chapter 3 is closed because 1 is
    // cleared but 2 was retired from, and chapters 6 and 7 miss the 10:00:00 clock by one second
    // on either side.
    struct Case {
        char const* name;
        std::int32_t chapter;
        bool startable;
    } const cases[] = {
        { "first of a line, no predecessors", 1, true },
        { "one predecessor cleared, one retired", 3, false },
        { "rank-up lost once", 4, true },
        { "raid", 5, false },
        { "period ended a second ago", 6, false },
        { "not yet started", 7, false },
        { "required mission not completed", 8, false },
        { "no master row", 99, false },
    };
    for (auto const& c : cases)
        EXPECT_EQ(user().CanQuestChapterChallenge(c.chapter), c.startable) << c.name;

    SetResult(2, ChapterResult::Clear);
    EXPECT_TRUE(user().CanQuestChapterChallenge(3)) << "both predecessors cleared";
    SetResult(4, ChapterResult::Clear);
    EXPECT_FALSE(user().CanQuestChapterChallenge(4)) << "a rank-up chapter is cleared once";
    // The flag goes from 2 to 3 in the held record, and the same chapter that was refused above
    // becomes startable.
    user().GetMissionNormalInfo(900)->flg = 3;
    EXPECT_TRUE(user().CanQuestChapterChallenge(8)) << "the mission's reward was received";
}

TEST_F(UserQuests, DisplayListIsTheStartableChaptersByMasterSort)
{
    // Clearing 2 opens chapter 3, and flg 1 below completes mission 900 and so opens chapter 8.
    // Chapters 5, 6 and 7 stay out as raid, ended and not yet started.
    SetResult(2, ChapterResult::Clear);
    user().GetMissionNormalInfo(900)->flg = 1;
    std::vector<std::int32_t> shown;
    for (auto const& info : user().GetQuestChapterDisplayInfos())
        shown.push_back(info->ChapterId());
    // Chapters 3 and 8 share sort 5, and 3 comes first because the profile lists it first.
    EXPECT_EQ(shown, (std::vector<std::int32_t> { 3, 8, 1, 2, 4 })) << "sort 5, 5 (profile order), 10, 20, 40";
    // The plain list is not filtered, so the three chapters that cannot be started are still
    // counted.
    EXPECT_EQ(user().GetQuestChapterInfos().size(), 8u);
    EXPECT_TRUE(user().IsQuestChapterClear(1));
    EXPECT_FALSE(user().IsQuestChapterClear(4)) << "lost";
    // Chapter 99 has no record at all, which must read as not cleared rather than fail.
    EXPECT_FALSE(user().IsQuestChapterClear(99));
}

TEST_F(UserQuests, LastPlayedChapter)
{
    auto chapter = [](std::int32_t id) { return DB::GetQuestChapterData(id); };
    // Chapter 2 is of the main type and its record has qr 3, so this sets the main field and a
    // previous result of Retire.
    user().SetLastPlayChapterData(chapter(2));
    EXPECT_EQ(user().LastPlayChapterData, chapter(2));
    EXPECT_EQ(user().LastPlayChapterPreResult, ChapterResult::Retire);
    EXPECT_EQ(user().LastMainQuestChapterData, chapter(2));

    // The rows run in order on one user, and each expects what the rows before it left behind: the
    // raid row still finds chapter 8 from the hard row. Reordering them changes the expected
    // values.
    struct Case {
        char const* name;
        std::shared_ptr<QuestChapterData> chapter;
        std::shared_ptr<QuestChapterData> last, main, event;
        ChapterResult pre;
    } const cases[] = {
        { "hard", chapter(8), chapter(8), chapter(2), chapter(8), ChapterResult::NotChallenged },
        { "raid changes nothing", chapter(5), chapter(8), chapter(2), chapter(8), ChapterResult::NotChallenged },
        { "rank-up leaves main and event", chapter(4), chapter(4), chapter(2), chapter(8), ChapterResult::Annihilation },
        { "null forgets only the last", nullptr, nullptr, chapter(2), chapter(8), ChapterResult::NotChallenged },
    };
    for (auto const& c : cases) {
        user().SetLastPlayChapterData(c.chapter);
        EXPECT_EQ(user().LastPlayChapterData, c.last) << c.name;
        EXPECT_EQ(user().LastMainQuestChapterData, c.main) << c.name;
        EXPECT_EQ(user().LastEventQuestChapterData, c.event) << c.name;
        EXPECT_EQ(user().LastPlayChapterPreResult, c.pre) << c.name;
    }
}

TEST_F(UserQuests, AutoBattleListHasNoDuplicates)
{
    user().AddQuestChatperAutoBattleSettingList(3);
    user().AddQuestChatperAutoBattleSettingList(3);
    user().AddQuestChatperAutoBattleSettingList(1);
    // Removing an id that is not listed must leave the list alone; the double add of 3 above must
    // leave one entry.
    user().RemoveQuestChatperAutoBattleSettingList(99);
    EXPECT_EQ(user().questChapterAutoBattleSettingList, (std::vector<std::int64_t> { 3, 1 }));
    user().RemoveQuestChatperAutoBattleSettingList(3);
    EXPECT_FALSE(user().IsQuestChapterAutoBattleSetting(3));
    EXPECT_TRUE(user().IsQuestChapterAutoBattleSetting(1));
}

TEST_F(UserQuests, ProfileCopyAdoptsAndLinksTheNewChapterRecords)
{
    // LazySetup is not called on the newer profile here, so the checks below show that UpdateUser
    // itself rebuilds the list and links the records.
    auto newer = DataElementUtil::GetDataElement<UserInfo>(R"({"quest_chapter":[{"chid":3,"qr":1,"srank":1,"score":900}]})", false);
    user().UserInfo->UpdateUser(*newer);
    // The single new record replaces the eight from the fixture instead of being merged with them.
    ASSERT_EQ(user().GetQuestChapterInfos().size(), 1u);
    auto const info = user().GetQuestChapterInfo(3);
    ASSERT_TRUE(info);
    EXPECT_TRUE(info->IsClear());
    EXPECT_EQ(info->ScoreRank(), QuestScoreRankTypes::S);
    // Compares pointers: the record must be linked to the very row the master table holds.
    EXPECT_EQ(info->QuestChapterData(), DB::GetQuestChapterData(3));

    // A chapter the master data lacks is a data error of the link step.
    world.ClearLoadError();
    // The error state was cleared just before, so a failure seen now comes from this load, where
    // 99 has no master row.
    Chapters(R"({"chid":3},{"chid":99})");
    EXPECT_TRUE(world.LoadFailed());
    EXPECT_EQ(user().GetQuestChapterInfos().size(), 2u) << "the link step fails, not the record";
}

}

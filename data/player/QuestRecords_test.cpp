// The quest and ranking answers that carry player state, and the
// operations that send their requests, against a scripted server through
// the real road.
#include "data/player/DeckInfo.h"
#include "data/player/PlayerAPI.h"
#include "data/player/QuestEndResponse.h"
#include "data/player/QuestSkipResponse.h"
#include "data/player/RaidBattleResultInfo.h"
#include "data/player/RankingListRequest.h"
#include "data/player/RankingListResponse.h"
#include "data/player/TreasureBoxInfo.h"
#include "data/player/UserInfo.h"
#include "data/testing/PlayerWorld.h"
#include "data/master/QuestChapterData.h"
#include "data/master/TreasureBoxData.h"
#include "foundation/RecordJson.h"
#include "net/EnemySlayListResponse.h"
#include "net/QuestStartResponse.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace {

using namespace Brenmar::Data;
using Brenmar::Json::ReadText;
using Brenmar::Net::RankingType;

// Each row: place and score; the name says which row it was in the answer.
std::string Rows(std::vector<std::pair<int, int>> const& rows)
{
    std::string text = "[";
    // Numbers the rows as sent, so { { 3, 10 }, { 1, 30 } } is named row0 and row1; the names
    // later show which rows were kept and in what order.
    int n = 0;
    for (auto [place, score] : rows) {
        text += (n ? "," : "") + std::string(R"({"rk":)") + std::to_string(place) + R"(,"score":)" + std::to_string(score)
            + R"(,"name":"row)" + std::to_string(n) + R"("})";
        ++n;
    }
    return text + "]";
}

static_assert(std::is_base_of_v<platform::engine::Component, RankingListRequest>);

// Today's places arrive as 3, 1, 2, 2 and must come out as 1, 2, 2, 3, with the two rows at place
// 2 in the order sent, which an unstable sort could swap. Rows scoring 0 or less drop out: the
// weekly scores 5, 0, -3 and 1 leave row0 at place 2 and row3 at place 3.
TEST(RankingListResponse, RowsThatScoredByPlaceTiesInTheServersOrder)
{
    auto const answer = ReadText<RankingListResponse>(std::string(R"({"result":0,"todays_rank":)") + Rows({ { 3, 10 }, { 1, 30 }, { 2, 20 }, { 2, 20 } })
        + R"(,"yesterday_rank":)" + Rows({ { 1, 0 }, { 2, 0 } }) + R"(,"week_rank":)" + Rows({ { 2, 5 }, { 1, 0 }, { 1, -3 }, { 3, 1 } })
        + R"(,"last_week_rank":[null,{"rk":1,"score":9}],"uinfo":{"nnm":"ブレンマー"}})");
    struct Case {
        RankingType type;
        // Unset expects no list at all, an empty vector expects a list without rows; a caller can
        // tell the two apart.
        std::optional<std::vector<std::string>> names;
    } const cases[] = {
        { RankingType::Today, std::vector<std::string> { "row1", "row2", "row3", "row0" } },
        { RankingType::Yesterday, std::vector<std::string> {} }, // all rows scored 0: empty, not none
        { RankingType::Weekly, std::vector<std::string> { "row0", "row3" } },
        { RankingType::LastWeekly, std::vector<std::string> { "" } }, // a null row is dropped
        { static_cast<RankingType>(4), std::nullopt },
        { static_cast<RankingType>(-1), std::nullopt },
    };
    for (auto const& c : cases) {
        auto const rows = answer.GetRankingInfos(c.type);
        // This has to stop the test on a mismatch, as the comparison below would otherwise
        // dereference an unset c.names.
        ASSERT_EQ(rows.has_value(), c.names.has_value()) << static_cast<int>(c.type);
        if (!rows)
            continue;
        std::vector<std::string> names;
        for (auto const& row : *rows)
            names.push_back(row->Name());
        EXPECT_EQ(names, *c.names) << static_cast<int>(c.type);
    }
    ASSERT_TRUE(answer.UserInfo());
    EXPECT_EQ(answer.UserInfo()->NickName(), "ブレンマー");
    EXPECT_FALSE(ReadText<RankingListResponse>(std::string(R"({"result":0})")).GetRankingInfos(RankingType::Today))
        << "a period missing from the answer gives none";
}

// The player's own row: the profile's rank, icon, level and name with the
// period's own pair; a type outside the four periods has neither.
TEST(UserInfo, TheOwnRankingRowTakesThePeriodsPair)
{
    auto const profile = ReadText<UserInfo>(std::string(R"({"nnm":"ブレンマー","rk":3,"lv":12,"fv_tcid":5,)"
                                                        R"("today_rk":4,"today_exp":900,"yesterday_rk":0,"yesterday_exp":0,)"
                                                        R"("week_rk":12,"week_exp":30500,"last_week_rk":1,"last_week_exp":2000000000})"));
    struct Case {
        RankingType type;
        std::int32_t place;
        std::int64_t score;
    } const cases[] = {
        { RankingType::Today, 4, 900 },
        { RankingType::Yesterday, 0, 0 },
        { RankingType::Weekly, 12, 30500 },
        { RankingType::LastWeekly, 1, 2000000000 },
        { static_cast<RankingType>(4), 0, 0 },
    };
    for (auto const& c : cases) {
        auto const row = profile.GetRankingInfo(c.type);
        // Type 4 must give a row too: only its place and score fall back to 0, while rank, icon,
        // level and name still come from the profile.
        ASSERT_TRUE(row);
        // Ranking is the place within the period and Rank the profile's rk; today's place 4
        // against rk 3 shows that they are not mixed up.
        EXPECT_EQ(row->Ranking(), c.place) << static_cast<int>(c.type);
        EXPECT_EQ(row->Score(), c.score) << static_cast<int>(c.type);
        EXPECT_EQ(row->Rank(), 3);
        EXPECT_EQ(row->IconId(), 5);
        EXPECT_EQ(row->Level(), 12);
        EXPECT_EQ(row->Name(), "ブレンマー");
    }
    EXPECT_NE(profile.GetRankingInfo(RankingType::Today), profile.GetRankingInfo(RankingType::Today)) << "a new row each time";
}

// Statuses 0 and 4 lie just outside the accepted 1 to 3, and boss ids 0 and -5 fail despite a good
// status, so each check is seen to reject on its own.
TEST(RaidBattleResultInfo, ValidationNeedsABossAndAKnownStatus)
{
    struct Case {
        char const* json;
        bool valid;
        RaidBossStatus status;
    } const cases[] = {
        { R"({"rbid":88001,"bst":3,"flg":1})", true, RaidBossStatus::InCombat },
        { R"({"rbid":88001,"bst":1})", true, RaidBossStatus::Defeat },
        { R"({"rbid":88001,"bst":2})", true, RaidBossStatus::Escape },
        { R"({"rbid":88001,"bst":0})", false, RaidBossStatus::Undefined },
        { R"({"rbid":88001,"bst":4})", false, RaidBossStatus::Undefined },
        { R"({"rbid":0,"bst":3})", false, RaidBossStatus::Undefined },
        { R"({"rbid":-5,"bst":3})", false, RaidBossStatus::Undefined },
    };
    for (auto const& c : cases) {
        auto result = ReadText<RaidBattleResultInfo>(std::string(c.json));
        EXPECT_EQ(result.Validation(), c.valid) << c.json;
        EXPECT_EQ(result.BossStatus(), c.status) << c.json;
    }
    // These getters read the raw fields, so no Validation call is needed first. The total of
    // 9000000000 does not fit 32 bits and shows that ttlsc is read at full width.
    auto const over = ReadText<RaidBattleResultInfo>(std::string(R"({"rbid":1,"bst":1,"flg":0,"getsc":120,"getpt":12,"ttlsc":9000000000})"));
    EXPECT_FALSE(over.EnableBattle()) << "the damage did not count";
    EXPECT_EQ(over.GetScore(), 120) << "score and points still do";
    EXPECT_EQ(over.GetPoint(), 12);
    EXPECT_EQ(over.TotalScore(), 9000000000);
}

// A quest-end answer as the road reads it: the envelope's text, then the
// answer's own Validation.
std::shared_ptr<QuestEndResponse> ReadQuestEnd(std::string const& keys)
{
    // Validation is left to the caller, so a test can look at the answer or change its result
    // before checking it.
    auto answer = std::make_shared<QuestEndResponse>(ReadText<QuestEndResponse>(Testing::PlayerWorld::Answer(keys)));
    return answer;
}

// A raid part meets one of three fates: a boss id of 0 or below removes it and the answer stays
// valid, a real boss with a bad status fails the answer but leaves the part in place, and a good
// part is kept. A ranking counts only when is_rank is 1 and qscore is present; either one alone
// gives false.
TEST(QuestEndResponse, ValidationTable)
{
    Testing::PlayerWorld world;
    std::string const score = R"("qscore":{"score":9100,"srank":2,"is_new":1})";
    struct Case {
        char const* name;
        std::string keys;
        bool valid;
        bool raid;
        bool scoreRank;
    } const cases[] = {
        { "plain quest", R"("qexp":120,"is_rank":0)", true, false, false },
        { "plain quest ranked without its ranking", R"("is_rank":1)", true, false, false },
        { "plain quest with its ranking", R"("is_rank":1,)" + score, true, false, true },
        { "plain quest with a ranking it does not claim", R"("is_rank":0,)" + score, true, false, false },
        { "raid part naming no boss", R"("raid":{"rbid":0,"bst":3},"is_rank":1,)" + score, true, false, true },
        { "raid part with a negative boss", R"("raid":{"rbid":-4,"bst":9})", true, false, false },
        { "raid part with no status", R"("raid":{"rbid":88001,"bst":0})", false, true, false },
        { "raid part with an unknown status", R"("raid":{"rbid":88001,"bst":4})", false, true, false },
        { "raid quest ranked without its ranking", R"("raid":{"rbid":88001,"bst":3},"is_rank":1)", true, true, false },
        { "raid quest with its ranking", R"("raid":{"rbid":88001,"bst":1},"is_rank":1,)" + score, true, true, true },
    };
    for (auto const& c : cases) {
        auto answer = ReadQuestEnd(c.keys);
        // Validation must run before the other checks, since it removes the raid part that names
        // no boss; until then HasRaidBattleResult is true even for rbid 0.
        EXPECT_EQ(answer->Validation(), c.valid) << c.name;
        EXPECT_EQ(answer->HasRaidBattleResult(), c.raid) << c.name;
        EXPECT_EQ(answer->RaidBattleResult() != nullptr, c.raid) << c.name;
        EXPECT_EQ(answer->HasScoreRankResult(), c.scoreRank) << c.name;
        if (answer->HasScoreRankResult()) {
            EXPECT_EQ(answer->ScoreRankResult()->Score(), 9100) << c.name;
        }
    }
    auto failed = ReadQuestEnd(R"("raid":{"rbid":88001,"bst":0})");
    // The same raid part fails in the table above; changing the result alone turns the verdict,
    // because Validation returns before it reaches the raid part.
    failed->result = 16;
    EXPECT_TRUE(failed->Validation()) << "a failed call is valid without looking at its raid part";
}

// No box and box id 0 must both read as null, while box 2 gains its master when first asked for.
// Its name joins the name of chapter 101, given by dcid, with the box master's name, so both
// masters are added before a box is read.
TEST(QuestEndResponse, TheWonBoxIsLinkedOnFirstUseAndBoxZeroIsNone)
{
    Testing::PlayerWorld world;
    auto& t = world.Tables();
    world.Add(t.TreasureBoxDatas, R"({"treasure_box_id":2,"name":"銀の宝箱","cost":5})");
    world.Add(t.QuestChapterDatas, R"({"chapter_id":101,"name":"はじまりの森"})");
    struct Case {
        char const* name;
        std::string keys;
        char const* boxName; // null: no box
    } const cases[] = {
        { "no box", R"("qexp":1)", nullptr },
        { "box id 0", R"("bx":{"ttid":50002,"tid":0,"ot":"","dcid":101})", nullptr },
        { "a box", R"("bx":{"ttid":50002,"tid":2,"ot":"","dcid":101})", "はじまりの森の銀の宝箱" },
    };
    for (auto const& c : cases) {
        auto const end = ReadQuestEnd(c.keys);
        // The same keys are read as both answer types, because both hand their box to
        // QuestEndResponse::LinkedBox and must agree on the outcome.
        auto const skip = ReadText<QuestSkipResponse>(Testing::PlayerWorld::Answer(c.keys));
        for (auto const& box : { end->GetTreasureBoxInfo(), skip.GetTreasureBoxInfo() }) {
            ASSERT_EQ(box != nullptr, c.boxName != nullptr) << c.name;
            if (!box)
                continue;
            EXPECT_TRUE(box->TreasureBoxData()) << c.name;
            EXPECT_EQ(box->Name(), c.boxName) << c.name;
        }
    }
    EXPECT_FALSE(world.LoadFailed());
}

// A skip's success must carry the profile it changed; a refusal needs none.
TEST(QuestSkipAnswer, ASuccessWithoutItsProfileFailsValidation)
{
    struct Case {
        char const* name;
        std::string text;
        bool valid;
    } const cases[] = {
        { "with profile", Testing::PlayerWorld::Answer(R"("qexp":10,"uinfo":{"lv":2})"), true },
        { "without profile", Testing::PlayerWorld::Answer(R"("qexp":10)"), false },
        { "refused", R"({"result":16,"server_time":"2026/12/26 10:00:00","ver":"1.0.24","next_ver":"1.0.24"})", true },
    };
    for (auto const& c : cases) {
        auto answer = ReadText<QuestSkipResponse>(c.text);
        EXPECT_EQ(answer.Validation(), c.valid) << c.name;
    }
}

// Holds a player world and a count of completions that runs on through all requests of a test.
// Deck 1 has a gap at its second slot and deck 2 a different card, and the saved index 0 picks
// deck 1, so a wrong deck or a closed gap shows in the request body.
class QuestOperations : public ::testing::Test {
protected:
    QuestOperations()
    {
        world.User().DeckInfos = *DataElementUtil::GetDataElements<DeckInfo>(R"([{"no":1,"m1":10001,"m3":10003},{"no":2,"m1":10002}])");
        world.preferences.SetInt(User::DeckIndexKey, 0);
    }

    template<typename T>
    Brenmar::Net::CompletedAction<T> Done()
    {
        // The callback ignores the answer and captures the fixture, so the requests must finish
        // while the fixture is alive.
        return [this](Brenmar::Net::PLResponse<T> const&) { ++completions; };
    }
    std::string Path(std::size_t index) const
    {
        auto const& url = world.transport.Posted().at(index).url;
        // Cuts out the last path segment: "a/QuestStart?x=b/c" gives "QuestStart". The slash is
        // searched backwards from the question mark, so one inside the query is not taken; without
        // a query both searches cover the whole text.
        return url.substr(0, url.find('?')).substr(url.rfind('/', url.find('?')) + 1);
    }

    Testing::PlayerWorld world;
    int completions = 0;
};

// Runs the operations one after another in one world, so their order matters: each reply is
// scripted before the request that uses it, the posted list is cleared once midway, and the
// completion count carries on to the end.
TEST_F(QuestOperations, EachGoesOnItsRoadWithTheCurrentDeck)
{
    std::string const start = Testing::PlayerWorld::Answer(R"("qid":101,"qtid":"Q1","rbhp":0,"lmt_sec":180)");
    // Scripts the AppInfo reply ahead of the quest start's own, since one start posts two
    // requests.
    world.ScriptAppInfoFirst(start);
    PlayerAPI::RequestQuestStart(101, Done<Brenmar::Net::QuestStartResponse>(), {});
    world.RunRequests();
    ASSERT_EQ(world.transport.Posted().size(), 2u);
    EXPECT_EQ(Path(0), "AppInfo") << "a quest start runs the checks first";
    EXPECT_EQ(Path(1), "QuestStart");
    // The empty second slot is sent as m2 0 and 10003 stays at m3 instead of moving up. The form
    // without a raid boss sends rbid and rdst as 0.
    EXPECT_NE(world.LastBody().find(R"("id":7001,"qid":101,"m1":10001,"m2":0,"m3":10003,"m4":0,"rbid":0,"rdst":0})"), std::string::npos)
        << world.LastBody();

    world.ScriptAppInfoFirst(start);
    PlayerAPI::RequestQuestStart(111, 88001, 3, Done<Brenmar::Net::QuestStartResponse>(), {});
    world.RunRequests();
    EXPECT_NE(world.LastBody().find(R"("qid":111,"m1":10001,"m2":0,"m3":10003,"m4":0,"rbid":88001,"rdst":3})"), std::string::npos)
        << "the raid form reads the same deck";

    world.User().DeckInfos.clear();
    world.ScriptAppInfoFirst(start);
    PlayerAPI::RequestQuestStart(101, Done<Brenmar::Net::QuestStartResponse>(), {});
    world.RunRequests();
    EXPECT_NE(world.LastBody().find(R"("m1":0,"m2":0,"m3":0,"m4":0)"), std::string::npos) << "no deck sends four empty slots";

    // Empties the posted list, so the count of four and the indexes 0 to 3 below cover only the
    // requests from here on.
    world.transport.ClearPosted();
    world.transport.Script(platform::http::FakeReply::Ok(Testing::PlayerWorld::Answer(R"("todays_rank":[])")));
    PlayerAPI::RequestRankingList(Done<RankingListResponse>(), {});
    world.RunRequests();
    world.transport.Script(platform::http::FakeReply::Ok(Testing::PlayerWorld::Answer(R"("ls":[{"eid":4001,"cnt":2}])")));
    PlayerAPI::RequestEnemySlayList(Done<Brenmar::Net::EnemySlayListResponse>(), {});
    world.RunRequests();
    EXPECT_NE(world.LastBody().find(R"("id":7001})"), std::string::npos);
    // The raid part with rbid 0 is dropped by Validation, so this answer still completes as a
    // success.
    world.transport.Script(platform::http::FakeReply::Ok(Testing::PlayerWorld::Answer(R"("qexp":10,"raid":{"rbid":0})")));
    Brenmar::Net::QuestEndRequest log(7001, 101, "Q1");
    log.AddKillEnemyList(4001);
    PlayerAPI::RequestQuestEnd(log, Done<QuestEndResponse>(), {});
    world.RunRequests();
    EXPECT_NE(world.LastBody().find(R"("qtid":"Q1")"), std::string::npos);
    // The profile must be in this reply: without uinfo the skip fails its validation and does not
    // complete.
    world.transport.Script(platform::http::FakeReply::Ok(Testing::PlayerWorld::Answer(R"("qexp":10,"dcnt":8,"uinfo":{"lv":1})")));
    PlayerAPI::RequestQuestSkip(102, Done<QuestSkipResponse>(), {});
    world.RunRequests();
    EXPECT_NE(world.LastBody().find(R"("id":7001,"qid":102})"), std::string::npos);
    ASSERT_EQ(world.transport.Posted().size(), 4u) << "the lists, the end and the skip go direct";
    EXPECT_EQ(Path(0), "RankingList");
    EXPECT_EQ(Path(1), "EnemySlayCountList");
    EXPECT_EQ(Path(2), "QuestEnd");
    EXPECT_EQ(Path(3), "QuestSkip");
    // Three quest starts, two lists, one end and one skip make 7; clearing the posted list did not
    // reset this count.
    EXPECT_EQ(completions, 7);

    // A raid part with no status fails the answer: the caller hears of it, the dialog shows.
    world.transport.Script(platform::http::FakeReply::Ok(Testing::PlayerWorld::Answer(R"("raid":{"rbid":88001,"bst":0})")));
    int errors = 0;
    PlayerAPI::RequestQuestEnd(log, Done<QuestEndResponse>(), [&](Brenmar::Net::PLResponse<QuestEndResponse> const& response) {
        ++errors;
        EXPECT_EQ(response.RequestError(), Brenmar::Net::PLRequestError::ValidationError);
        return false;
    });
    world.RunRequests();
    EXPECT_EQ(errors, 1);
    // Still 7: an answer that fails validation goes to the error callback alone and must not also
    // count as completed.
    EXPECT_EQ(completions, 7);
    EXPECT_EQ(world.net.dialogs.texts.size(), 1u);
}

}

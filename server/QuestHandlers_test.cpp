// A quest's life on the server against the shipped fixture world: the
// seed player (601) has 17 of 20 stamina and 3 raid stamina; chapter 101
// costs 6 and drops boxes, 102 is cleared and can be skipped, 103 is not
// cleared yet, 111 is a raid chapter with a score ranking.
#include "server/PlayerState.h"
#include "server/ServerTestClient.h"

#include <boost/json/serialize.hpp>
#include <gtest/gtest.h>

#include <string>

namespace Brenmar::Server {
namespace {

class QuestServer : public ::testing::Test {
protected:
    // Each request its own stamp, so none is taken for a repeat.
    std::optional<boost::json::object> Post(std::string const& api, std::string const& fields)
    {
        return client.Post(api, R"({"device_type":1,"ts":")" + std::to_string(++stamp) + R"(","id":601)" + (fields.empty() ? "" : ",") + fields
                + "}");
    }
    static int64_t Int(boost::json::object const& object, char const* key) { return object.at(key).as_int64(); }
    std::string Start(int chapter, std::string const& raid = R"("rbid":0,"rdst":0)")
    {
        auto answer = Post("QuestStart", R"("qid":)" + std::to_string(chapter) + R"(,"m1":10001,"m2":10002,"m3":0,"m4":0,)" + raid);
        EXPECT_TRUE(answer);
        return answer && Int(*answer, "result") == 0 ? std::string(answer->at("qtid").as_string()) : std::string();
    }
    static std::string Log(int chapter, std::string const& qtid, int endType = 1, std::string const& extra = R"("bdmg":0)")
    {
        return R"("qid":)" + std::to_string(chapter) + R"(,"qtid":")" + qtid + R"(","qrt":)" + std::to_string(endType)
            + R"(,"gpoint":7000,"gitem":4,"kill":5,"knkill":1,"kill_list":[{"eid":4001,"kcnt":3},{"eid":4099,"kcnt":2}],)"
              R"("maxcb":40,"gsscnt":1,"chscnt":2,"cricnt":6,"crikill":10,"atkedcnt":3,)"
            + extra;
    }
    int64_t Stamina() { return Int(*Post("UserInfo", ""), "st"); }

    ServerTestClient client { std::string(BRENMAR_SOURCE_DIR) + "/server/fixtures" };
    int stamp = 100;
};

TEST_F(QuestServer, AStartSpendsStaminaAndTheEndGrantsItsRewardsOnce)
{
    auto const qtid = Start(101);
    ASSERT_FALSE(qtid.empty());
    EXPECT_EQ(Stamina(), 11) << "chapter 101 costs 6";

    auto end = Post("QuestEnd", Log(101, qtid));
    ASSERT_TRUE(end);
    ASSERT_EQ(Int(*end, "result"), 0) << boost::json::serialize(*end);
    EXPECT_EQ(Int(*end, "qexp"), 800) << "the experience of the chapter's eight enemies";
    EXPECT_EQ(Int(*end, "qmt"), 4);
    EXPECT_EQ(Int(*end, "chid"), 102);
    ASSERT_TRUE(end->contains("bx"));
    EXPECT_EQ(Int(end->at("bx").as_object(), "dcid"), 101);
    EXPECT_EQ(Int(*end, "is_rank"), 0);
    EXPECT_FALSE(end->contains("qscore"));
    EXPECT_FALSE(end->contains("raid"));
    auto const& profile = end->at("uinfo").as_object();
    EXPECT_EQ(Int(profile, "total_exp"), 480 + 800);
    EXPECT_EQ(Int(profile, "lv"), 6) << "level 6 starts at 1000";
    EXPECT_EQ(Int(profile, "staitem"), 124);
    EXPECT_EQ(Int(profile, "st"), 11);
    EXPECT_EQ(Int(profile, "st_sec"), 9 * 180);

    auto const user = Post("UserInfo", "");
    EXPECT_EQ(Int(*user, "total_exp"), 1280) << "the profile answer shows what the quest changed";
    EXPECT_EQ(user->at("nnm").as_string(), "ブレンマー");
    auto const boxes = Post("TreasureBoxList", "");
    EXPECT_EQ(boost::json::serialize(boxes->at("ls")),
        R"([{"ttid":50001,"tid":1,"ot":"","dcid":101},)" + boost::json::serialize(end->at("bx")) + "]")
        << "the box list holds the won box after the fixture's";
    EXPECT_EQ(Int(end->at("bx").as_object(), "ttid"), 50002);

    auto again = Post("QuestEnd", Log(101, qtid));
    EXPECT_EQ(Int(*again, "result"), 49) << "a closed transaction ends nothing";
    EXPECT_EQ(Int(*Post("UserInfo", ""), "total_exp"), 1280);

    auto const slain = Post("EnemySlayCountList", "");
    EXPECT_EQ(boost::json::serialize(slain->at("ls")), R"([{"eid":4001,"cnt":37},{"eid":4002,"cnt":21},{"eid":4003,"cnt":5},{"eid":4099,"cnt":2}])")
        << "kills add to the fixture's counts; a new kind comes last";
}

TEST_F(QuestServer, RefusedRequestsChangeNothing)
{
    auto const qtid = Start(101);
    struct Case {
        char const* name;
        char const* api;
        std::string fields;
        int64_t result;
    } const cases[] = {
        { "another transaction", "QuestEnd", Log(101, "Q601-99"), 49 },
        { "another chapter", "QuestEnd", Log(102, qtid), 49 },
        { "no end type", "QuestEnd", Log(101, qtid, 5), 2 },
        { "negative counter", "QuestEnd", Log(101, qtid, 1, R"("bdmg":-1)"), 2 },
        { "no such chapter", "QuestStart", R"("qid":999,"m1":0,"m2":0,"m3":0,"m4":0,"rbid":0,"rdst":0)", 48 },
        { "raid chapter without boss", "QuestStart", R"("qid":111,"m1":0,"m2":0,"m3":0,"m4":0,"rbid":0,"rdst":1)", 44 },
        { "boss on a plain chapter", "QuestStart", R"("qid":101,"m1":0,"m2":0,"m3":0,"m4":0,"rbid":5,"rdst":1)", 44 },
        { "raid stamina beyond what is left", "QuestStart", R"("qid":111,"m1":0,"m2":0,"m3":0,"m4":0,"rbid":5,"rdst":4)", 47 },
        { "skip of a chapter not cleared", "QuestSkip", R"("qid":103)", 48 },
        { "skip of a chapter that has none", "QuestSkip", R"("qid":105)", 48 },
    };
    for (auto const& c : cases) {
        auto const answer = Post(c.api, c.fields);
        ASSERT_TRUE(answer) << c.name;
        EXPECT_EQ(Int(*answer, "result"), c.result) << c.name;
    }
    EXPECT_EQ(Stamina(), 11) << "only the first start spent stamina";
    EXPECT_EQ(Int(*Post("QuestEnd", Log(101, qtid)), "result"), 0) << "the open quest still ends";

    EXPECT_FALSE(Start(101).empty());
    EXPECT_EQ(Int(*Post("QuestStart", R"("qid":101,"m1":0,"m2":0,"m3":0,"m4":0,"rbid":0,"rdst":0)"), "result"), 47)
        << "5 stamina left for a cost of 6";
}

TEST_F(QuestServer, ARaidBattleSpendsRaidStaminaAndCarriesItsResultAndScore)
{
    auto const start = Post("QuestStart", R"("qid":111,"m1":10001,"m2":0,"m3":0,"m4":0,"rbid":88001,"rdst":2)");
    ASSERT_EQ(Int(*start, "result"), 0);
    EXPECT_EQ(Int(*start, "lmt_sec"), 300);
    EXPECT_GT(Int(*start, "rbhp"), 0) << "the boss's HP from its rank row";
    auto end = Post("QuestEnd", Log(111, std::string(start->at("qtid").as_string()), 1, R"("bdmg":1234)"));
    ASSERT_EQ(Int(*end, "result"), 0);
    EXPECT_EQ(Int(end->at("uinfo").as_object(), "rdst"), 1);
    EXPECT_EQ(Int(end->at("uinfo").as_object(), "rdst_sec"), 4 * 1800) << "four raid stamina to wait for";
    auto const& raid = end->at("raid").as_object();
    EXPECT_EQ(Int(raid, "rbid"), 88001);
    EXPECT_EQ(Int(raid, "bdmg"), 1234);
    EXPECT_EQ(Int(raid, "riid"), 17);
    EXPECT_EQ(Int(*end, "is_rank"), 1);
    auto const& score = end->at("qscore").as_object();
    EXPECT_EQ(Int(score, "score"), 7000 + 400 + 300 - 30);
    EXPECT_EQ(Int(score, "srank"), 3);
    EXPECT_EQ(Int(score, "is_new"), 1);
}

TEST_F(QuestServer, ASkipGrantsAClearedChaptersRewards)
{
    client.Server().Players().Change(PlayerState::SeedPlayerId, [](boost::json::object& sections) {
        sections["boxes"] = boost::json::array(6, boost::json::object { { "ttid", 1 }, { "tid", 1 }, { "ot", "" }, { "dcid", 101 } });
    });
    auto const skip = Post("QuestSkip", R"("qid":102)");
    ASSERT_EQ(Int(*skip, "result"), 0) << boost::json::serialize(*skip);
    EXPECT_EQ(Int(*skip, "dcnt"), 8);
    EXPECT_EQ(Int(*skip, "qexp"), 1350);
    EXPECT_EQ(Int(*skip, "qmt"), 17) << "the enemies' drops";
    EXPECT_EQ(Int(*skip, "chid"), 103);
    EXPECT_EQ(Int(skip->at("uinfo").as_object(), "st"), 10) << "chapter 102 costs 7";
    EXPECT_EQ(Stamina(), 10);
    EXPECT_FALSE(skip->contains("bx")) << "no box while six are held";
}

TEST_F(QuestServer, RankingsKeepTiesAndShowThePlayersProfile)
{
    Start(101);
    auto const ranking = Post("RankingList", "");
    ASSERT_EQ(Int(*ranking, "result"), 0);
    auto const& today = ranking->at("todays_rank").as_array();
    EXPECT_EQ(Int(today[1].as_object(), "rk"), Int(today[2].as_object(), "rk")) << "two players share a place";
    EXPECT_EQ(Int(ranking->at("uinfo").as_object(), "st"), 11);
    EXPECT_EQ(Int(*client.Post("RankingList", R"({"device_type":1,"ts":"1","id":999})"), "result"), 8);
}

}
}

// A quest's life on the server against the shipped fixture world: the
// seed player (601) has 17 of 20 stamina and 3 raid stamina; chapter 101
// costs 6 and drops boxes, 102 is cleared and can be skipped, 103 is not
// cleared yet, 111 and 112 are raid chapters with a score ranking (the
// group boss 90001 on 111; on 112 the player's own boss 90002 with 8000 HP,
// the escaped 90004 and another player's 90005).
#include "server/MissionProgress.h"
#include "server/PlayerState.h"
#include "server/ServerTime.h"
#include "server/ServerTestClient.h"

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>

#include <unistd.h>

namespace Brenmar::Server {
namespace {

// Each test gets a fresh fixture object and so a server of its own, which is why spent stamina,
// open quests and a moved clock do not leak between tests. A battle runs through the helpers in a
// fixed order: Start returns the transaction id, Log builds the end's fields around that id, and
// Post sends them as QuestEnd. What the server kept is then read back with separate requests, so
// that an answer and the stored state are checked against each other.
class QuestServer : public ::testing::Test {
protected:
    // Each request its own stamp, so none is taken for a repeat.
    std::optional<boost::json::object> Post(std::string const& api, std::string const& fields) { return PostAs("601", api, fields); }
    // The fields are a raw JSON fragment spliced in after the id, so they carry no braces and no
    // leading comma; an empty fragment drops the comma too, or the body would not parse. The stamp
    // is raised before use, so the first request carries 101.
    std::optional<boost::json::object> PostAs(std::string const& player, std::string const& api, std::string const& fields)
    {
        return client.Post(api, R"({"device_type":1,"ts":")" + std::to_string(++stamp) + R"(","id":)" + player + (fields.empty() ? "" : ",") + fields
                + "}");
    }
    // A new player's id, or empty when the registration failed.
    std::string Register()
    {
        // A registration sends no id, because the player does not exist yet; it draws its stamp
        // from the same counter as the other requests.
        auto const entry = client.Post("UserEntry", R"({"device_type":1,"ts":")" + std::to_string(++stamp) + R"(","nnm":"新人","age":2})");
        auto const* id = entry ? entry->if_contains("user_id") : nullptr;
        // The answer names the user, not the player, and gives that id as a string. The later
        // requests need the player id, so the account is looked up on the server itself. A missing
        // answer or a user id that is not a string ends in an empty optional instead of an
        // exception.
        auto const account = id && id->is_string() ? client.Server().Players().FindByUser(static_cast<uint32_t>(std::stoul(std::string(id->as_string()))))
                                                   : std::nullopt;
        // An ASSERT cannot be used in a function that returns a value, so a failure is only
        // recorded here and the empty string lets the caller stop with its own ASSERT.
        EXPECT_TRUE(account) << "registered";
        return account ? std::to_string(account->playerId) : std::string();
    }
    // A missing key or a value that is not an integer throws, which fails the test; an absent
    // field is therefore not mistaken for a zero.
    static int64_t Int(boost::json::object const& object, char const* key) { return object.at(key).as_int64(); }
    // The default raid fields name no boss and no raid stamina, as a plain chapter needs. A
    // refused start gives an empty string without failing the test, so callers can assert either
    // outcome.
    std::string Start(int chapter, std::string const& raid = R"("rbid":0,"rdst":0)")
    {
        auto answer = Post("QuestStart", R"("qid":)" + std::to_string(chapter) + R"(,"m1":10001,"m2":10002,"m3":0,"m4":0,)" + raid);
        EXPECT_TRUE(answer);
        return answer && Int(*answer, "result") == 0 ? std::string(answer->at("qtid").as_string()) : std::string();
    }
    // The end type goes out as qrt: 1 is a clear, 2 a death, 3 a retire and 4 a time-up. The kill
    // list adds up to the kill count, 3 + 2 = 5. The extra fragment comes last and supplies bdmg,
    // so a caller that replaces it has to send a bdmg of its own.
    static std::string Log(int chapter, std::string const& qtid, int endType = 1, std::string const& extra = R"("bdmg":0)")
    {
        return R"("qid":)" + std::to_string(chapter) + R"(,"qtid":")" + qtid + R"(","qrt":)" + std::to_string(endType)
            + R"(,"gpoint":7000,"gitem":4,"kill":5,"knkill":1,"kill_list":[{"eid":4001,"kcnt":3},{"eid":4099,"kcnt":2}],)"
              R"("maxcb":40,"gsscnt":1,"chscnt":2,"cricnt":6,"crikill":10,"atkedcnt":3,)"
            + extra;
    }
    // Asks for the profile anew, so it shows the stamina the server holds at its current time and
    // not the figure an earlier answer carried.
    int64_t Stamina() { return Int(*Post("UserInfo", ""), "st"); }

    ServerTestClient client { std::string(BRENMAR_SOURCE_DIR) + "/server/fixtures" };
    // Counting from 100 keeps these stamps apart from the "1" and "2" that some tests write by
    // hand; a shared stamp could be taken for a repeated request.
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
    EXPECT_EQ(Int(*end, "qexp"), 1200) << "the experience of the chapter's eight enemies, raised by the running campaign's 1.5";
    // The log collected 4, and the campaign's 1.5 makes it 6.
    EXPECT_EQ(Int(*end, "qmt"), 6);
    EXPECT_EQ(Int(*end, "chid"), 102);
    ASSERT_TRUE(end->contains("bx"));
    EXPECT_EQ(Int(end->at("bx").as_object(), "dcid"), 101);
    EXPECT_EQ(Int(*end, "is_rank"), 0);
    EXPECT_FALSE(end->contains("qscore"));
    EXPECT_FALSE(end->contains("raid"));
    auto const& profile = end->at("uinfo").as_object();
    EXPECT_EQ(Int(profile, "total_exp"), 480 + 1200);
    EXPECT_EQ(Int(profile, "lv"), 7) << "level 7 starts at 1350";
    EXPECT_EQ(Int(profile, "staitem"), 126);
    EXPECT_EQ(Int(profile, "st"), 11);
    // 11 of 20 leaves nine points of 180 s to wait for, and 170 s of the first have already
    // passed: 1620 - 170 = 1450. Spending stamina must not throw away the part of a point already
    // filled.
    EXPECT_EQ(Int(profile, "st_sec"), 9 * 180 - 170) << "the fixture's point, 170 s filled, keeps filling";

    auto const user = Post("UserInfo", "");
    EXPECT_EQ(Int(*user, "total_exp"), 1680) << "the profile answer shows what the quest changed";
    EXPECT_EQ(user->at("nnm").as_string(), "ブレンマー");
    auto const boxes = Post("TreasureBoxList", "");
    auto const& held = boxes->at("ls").as_array();
    ASSERT_EQ(held.size(), 4u) << "the fixture's three boxes and the won one";
    // Compares the whole object, so the box in the answer and the one stored must agree in every
    // field, not only in their ids.
    EXPECT_EQ(held.back(), end->at("bx")) << "the box list holds the won box after the fixture's";
    EXPECT_EQ(Int(end->at("bx").as_object(), "ttid"), 50004);

    // The same transaction goes out under a new stamp, so the refusal comes from the closed
    // transaction and not from an answer repeated for a known stamp.
    auto again = Post("QuestEnd", Log(101, qtid));
    EXPECT_EQ(Int(*again, "result"), 49) << "a closed transaction ends nothing";
    EXPECT_EQ(Int(*Post("UserInfo", ""), "total_exp"), 1680);

    auto const slain = Post("EnemySlayCountList", "");
    // The log's three kills of 4001 raise its count to 37, the two kinds it does not name keep
    // theirs, and 4099 enters with its two. Comparing the serialized text checks the order of the
    // rows as well.
    EXPECT_EQ(boost::json::serialize(slain->at("ls")), R"([{"eid":4001,"cnt":37},{"eid":4002,"cnt":21},{"eid":4003,"cnt":5},{"eid":4099,"cnt":2}])")
        << "kills add to the fixture's counts; a new kind comes last";
}

TEST_F(QuestServer, RefusedRequestsChangeNothing)
{
    // This quest stays open through all the refused requests below, so it also shows whether one
    // of them closed or replaced it.
    auto const qtid = Start(101);
    // The result tells the kinds of refusal apart: 49 for a transaction or chapter that does not
    // match the open quest, 2 for a field outside its range, 48 for a chapter that cannot be
    // started or skipped, 44 for a boss and chapter that do not belong together, and 47 for too
    // little stamina of either kind.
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
        { "boss on a plain chapter", "QuestStart", R"("qid":101,"m1":0,"m2":0,"m3":0,"m4":0,"rbid":90001,"rdst":1)", 44 },
        { "raid stamina beyond what is left", "QuestStart", R"("qid":112,"m1":0,"m2":0,"m3":0,"m4":0,"rbid":90002,"rdst":4)", 47 },
        { "skip of a chapter not cleared", "QuestSkip", R"("qid":103)", 48 },
        { "skip of a chapter that has none", "QuestSkip", R"("qid":105)", 48 },
    };
    // The cases share one server and run in order, so a change made by any of them would still be
    // there for the checks after the loop.
    for (auto const& c : cases) {
        auto const answer = Post(c.api, c.fields);
        ASSERT_TRUE(answer) << c.name;
        EXPECT_EQ(Int(*answer, "result"), c.result) << c.name;
    }
    // 17 - 6 = 11. This has to be read before the further start below spends another 6.
    EXPECT_EQ(Stamina(), 11) << "only the first start spent stamina";
    EXPECT_EQ(Int(*Post("QuestEnd", Log(101, qtid)), "result"), 0) << "the open quest still ends";

    // The end above closed the quest but gave no stamina back, so this start takes 11 down to 5
    // and the next one falls a single point short.
    EXPECT_FALSE(Start(101).empty());
    EXPECT_EQ(Int(*Post("QuestStart", R"("qid":101,"m1":0,"m2":0,"m3":0,"m4":0,"rbid":0,"rdst":0)"), "result"), 47)
        << "5 stamina left for a cost of 6";
}

// An event chapter's start is taken up to its last second and refused after
// it, with nothing spent, as the client's own check refuses it.
TEST_F(QuestServer, AChapterPastItsEndIsRefusedAndSpendsNothing)
{
    auto const end = ServerTime::Parse("2027/01/12 23:59:59");
    ASSERT_TRUE(end);
    // Moves the clock by the exact distance to the chapter's end, in whole seconds as AdvanceClock
    // takes them, so the next start falls on the last permitted second. Stopping one second later
    // would test the other side of the limit.
    client.AdvanceClock(std::chrono::duration_cast<std::chrono::seconds>(*end - client.Now()).count());
    EXPECT_FALSE(Start(105).empty()) << "at its end";
    // Read after the accepted start, so the comparison below covers the refused one alone. The one
    // second between the two readings is too short for a new point to fill.
    auto const left = Stamina();
    client.AdvanceClock(1);
    EXPECT_EQ(Int(*Post("QuestStart", R"("qid":105,"m1":0,"m2":0,"m3":0,"m4":0,"rbid":0,"rdst":0)"), "result"), 48) << "one second past";
    EXPECT_EQ(Stamina(), left);
    // Shows that the refusal above came from chapter 105's period and not from the advanced clock
    // or from lack of stamina.
    EXPECT_FALSE(Start(101).empty()) << "a chapter without a period still starts";
}

TEST_F(QuestServer, StaminaComesBackOnTheServersClock)
{
    EXPECT_EQ(Stamina(), 17) << "the first sight starts the clock";
    ASSERT_FALSE(Start(101).empty());
    // A second start is accepted while the first quest is still open, and both are paid for: 17 -
    // 6 - 6 = 5.
    ASSERT_FALSE(Start(101).empty());
    EXPECT_EQ(Int(*Post("QuestStart", R"("qid":101,"m1":0,"m2":0,"m3":0,"m4":0,"rbid":0,"rdst":0)"), "result"), 47) << "5 left";
    // The point under way had 170 of its 180 s, so nine more seconds must still leave 5 and the
    // tenth must give 6. Checking both sides catches a limit that is off by one.
    client.AdvanceClock(9);
    EXPECT_EQ(Stamina(), 5);
    client.AdvanceClock(1);
    EXPECT_EQ(Stamina(), 6) << "the fixture's point had 10 s to fill";
    auto const user = Post("UserInfo", "");
    // With 6 of 20 there are fourteen points missing. The last one was completed in this very
    // second, so nothing of the next has been filled yet.
    EXPECT_EQ(Int(*user, "st_sec"), 14 * 180);
    EXPECT_FALSE(user->contains("st_from")) << "when a point started is the server's own";
    EXPECT_FALSE(Start(101).empty()) << "the recovered point pays for the start";
    EXPECT_EQ(Stamina(), 0);
    // The start above emptied the stamina in the second a point was completed, so no part of a
    // point is left over and exactly twenty full intervals lead from 0 to 20.
    client.AdvanceClock(20 * 180);
    EXPECT_EQ(Stamina(), 20) << "up to the maximum";
}

TEST_F(QuestServer, ARegisteredPlayersStaminaComesBackFromTheFirstProfile)
{
    auto const entry = client.Post("UserEntry", R"({"device_type":1,"ts":"1","nnm":"新人","age":2})");
    ASSERT_TRUE(entry);
    // On a fresh server the first registration receives this id, so the test can use it without
    // looking the account up.
    auto const player = PlayerState::FirstNewPlayerId;
    auto const stamina = [&] {
        return Int(*client.Post("UserInfo", R"({"device_type":1,"ts":")" + std::to_string(++stamp) + R"(","id":)" + std::to_string(player) + "}"), "st");
    };
    EXPECT_EQ(stamina(), 20) << "a new player starts full";
    // The stamps "1" and "2" are written by hand here, while the lambda above counts on from 101,
    // so no two requests of this test share one.
    auto const start = client.Post("QuestStart", R"({"device_type":1,"ts":"2","id":)" + std::to_string(player) + R"(,"qid":101,"m1":10001,"m2":0,"m3":0,"m4":0,"rbid":0,"rdst":0})");
    ASSERT_TRUE(start);
    ASSERT_EQ(Int(*start, "result"), 0);
    EXPECT_EQ(stamina(), 14);
    // One full interval after the spending start gives exactly one point back, 14 to 15. Without a
    // stored starting time for a registered player the value would stay at 14.
    client.AdvanceClock(180);
    EXPECT_EQ(stamina(), 15) << "the registration's profile is counted on the clock too";
}

// A new player stands before the tutorial battle with only its record;
// ending it however the battle ends moves them past it, a clear also opens
// chapter 101, and a player already further stays there.
TEST_F(QuestServer, TheTutorialChaptersEndMarksTheBattleTutorialDone)
{
    // Every end type has to mark the tutorial battle done, but only the clear may open chapter
    // 101; the two expectations are kept apart so that one cannot hide the other.
    struct Case {
        char const* what;
        int endType;
        bool opens101;
    } const cases[] = {
        { "a clear", 1, true },
        { "a death", 2, false },
        { "a retire", 3, false },
        { "a time-up", 4, false },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs a player of its own, because the tutorial mark stays once it is set and
        // a reused player would already pass the check. The server is shared, so the requests go
        // out through PostAs under the new id.
        auto const player = Register();
        ASSERT_FALSE(player.empty());
        auto const post = [&](std::string const& api, std::string const& fields) { return PostAs(player, api, fields); };
        auto const profile = post("UserInfo", "");
        EXPECT_EQ(Int(*profile, "tutorial"), 0);
        ASSERT_EQ(profile->at("quest_chapter").as_array().size(), 1u) << "the tutorial's record alone";
        auto const start = post("QuestStart", R"("qid":100,"m1":10001,"m2":0,"m3":0,"m4":0,"rbid":0,"rdst":0)");
        ASSERT_TRUE(start);
        ASSERT_EQ(Int(*start, "result"), 0) << boost::json::serialize(*start);
        auto const end = post("QuestEnd", Log(100, std::string(start->at("qtid").as_string()), c.endType));
        ASSERT_TRUE(end);
        ASSERT_EQ(Int(*end, "result"), 0) << boost::json::serialize(*end);
        // The profile in the end's answer and the one requested afterwards must both show the new
        // step. The first would lag behind if the answer were built before the tutorial mark was
        // stored.
        auto const& answered = end->at("uinfo").as_object();
        EXPECT_EQ(Int(answered, "tutorial"), 1) << "the answer's profile is past the tutorial battle";
        EXPECT_EQ(Int(*post("UserInfo", ""), "tutorial"), 1);
        auto const& chapters = answered.at("quest_chapter").as_array();
        bool const has101 = std::any_of(chapters.begin(), chapters.end(), [](auto const& e) { return Int(e.as_object(), "chid") == 101; });
        EXPECT_EQ(has101, c.opens101);
    }

    // The seed player (99, every tutorial done) replays it.
    auto const qtid = Start(100);
    ASSERT_FALSE(qtid.empty());
    auto const replay = Post("QuestEnd", Log(100, qtid));
    ASSERT_TRUE(replay);
    // The end writes the tutorial step only when it moves the player forward: 1 is behind 99, so
    // 99 stays. Setting it without that comparison would send a finished player back into the
    // tutorial.
    EXPECT_EQ(Int(replay->at("uinfo").as_object(), "tutorial"), 99);
}

// A new player begins every mission of the list afresh, none of the seed
// player's progress, so its first clear of 101 completes "clear 101" (1).
TEST_F(QuestServer, ANewPlayersFirstClearAnswersTheChaptersMission)
{
    auto const player = Register();
    ASSERT_FALSE(player.empty());
    auto const missions = PostAs(player, "MissionList", "");
    ASSERT_TRUE(missions);
    // Counts the rows looked at, because three empty lists would otherwise pass the loop without a
    // single check.
    std::size_t rows = 0;
    // A mission not begun has progress 0, flg 2 for not reached and prid 0 for no present.
    // Reaching the target turns flg to 1 and gives prid a real id.
    for (auto const* list : { "normal", "weekly", "limited" }) {
        for (auto const& row : missions->at(list).as_array()) {
            ++rows;
            EXPECT_EQ(Int(row.as_object(), "prg"), 0) << list << " " << Int(row.as_object(), "mid");
            EXPECT_EQ(Int(row.as_object(), "flg"), 2) << list << " " << Int(row.as_object(), "mid");
            EXPECT_EQ(Int(row.as_object(), "prid"), 0) << list << " " << Int(row.as_object(), "mid");
        }
    }
    EXPECT_GT(rows, 0u) << "the list's missions, not none";
    EXPECT_EQ(Int(*PostAs(player, "BadgeInfo", ""), "mcnt"), 0) << "no reward waits";

    auto const start = PostAs(player, "QuestStart", R"("qid":101,"m1":10001,"m2":0,"m3":0,"m4":0,"rbid":0,"rdst":0)");
    ASSERT_TRUE(start);
    ASSERT_EQ(Int(*start, "result"), 0) << boost::json::serialize(*start);
    auto const end = PostAs(player, "QuestEnd", Log(101, std::string(start->at("qtid").as_string()), 1, R"("bdmg":0)"));
    ASSERT_TRUE(end);
    ASSERT_EQ(Int(*end, "result"), 0) << boost::json::serialize(*end);
    EXPECT_EQ(boost::json::serialize(end->at("misls")), "[1]") << "clear 101; the log's kills are of enemies no normal mission counts";
    // The badge counts missions whose reward is still waiting, so it goes from the 0 checked
    // before the battle to 1 without the reward being fetched.
    EXPECT_EQ(Int(*PostAs(player, "BadgeInfo", ""), "mcnt"), 1);
}

TEST_F(QuestServer, ARaidBattleSpendsRaidStaminaAndCarriesItsResultAndScore)
{
    // The group boss spawns 600 s after the player first sees the raid.
    ASSERT_TRUE(Post("RaidInfo", ""));
    client.AdvanceClock(600);
    // Stakes two of the three raid stamina, which leaves the 1 the end's profile shows. The clock
    // has to be advanced before this start, since the boss does not stand earlier.
    auto const start = Post("QuestStart", R"("qid":111,"m1":10001,"m2":0,"m3":0,"m4":0,"rbid":90001,"rdst":2)");
    ASSERT_EQ(Int(*start, "result"), 0);
    EXPECT_EQ(Int(*start, "lmt_sec"), 300);
    EXPECT_EQ(Int(*start, "rbhp"), 450000) << "the group boss's HP as it stands";
    auto end = Post("QuestEnd", Log(111, std::string(start->at("qtid").as_string()), 1, R"("bdmg":1234)"));
    ASSERT_EQ(Int(*end, "result"), 0);
    EXPECT_EQ(Int(end->at("uinfo").as_object(), "rdst"), 1);
    // Of the four points to wait for, one lacks a single second and three are whole: 1 + 3 * 1800
    // = 5401.
    EXPECT_EQ(Int(end->at("uinfo").as_object(), "rdst_sec"), 4 * 1800 - 1799) << "four raid stamina to wait for, one nearly filled";
    // 1234 damage gives 123 as score, 10 % of that is 12, together 135, and a tenth of it is 13
    // points; every division drops its remainder. The totals are the stored ones with this battle
    // added: 12000 + 135 = 12135 and 40 + 13 = 53.
    EXPECT_EQ(boost::json::serialize(end->at("raid")),
        R"({"rbid":90001,"bst":3,"flg":1,"bdmg":1234,"sc":123,"bnssc":12,"g_bns":10,"u_bns":0,"a_bns":0,"getsc":135,"getpt":13,)"
        R"("ttlsc":12135,"riid":17,"rcnt":53})")
        << "a tenth of the damage as score, the group's 10 % on top, a tenth of that as points";
    EXPECT_EQ(Int(*end, "is_rank"), 1);
    auto const& score = end->at("qscore").as_object();
    // The ranking score is 7670, not the log's gpoint of 7000: the server adds to and takes from
    // the reported points by the battle's other counters.
    EXPECT_EQ(Int(score, "score"), 7000 + 400 + 300 - 30);
    EXPECT_EQ(Int(score, "srank"), 3);
    EXPECT_EQ(Int(score, "is_new"), 1);

    // The requests from here on read the stored raid state through different answers, which all
    // have to show this one battle. A value updated in only one place would make them disagree.
    auto const boss = Post("RaidBossInfo", R"("rbid":90001)");
    EXPECT_EQ(Int(*boss, "bhp"), 450000 - 1234);
    EXPECT_EQ(Int(*boss, "ttldmg"), 230000 + 1234);
    EXPECT_EQ(Int(*boss, "getpt"), 25 + 13);
    EXPECT_EQ(Int(*boss, "dmgrk"), 2);
    // The second row is the player's own, in line with the damage rank of 2 above and with the
    // same total, 230000 + 1234.
    EXPECT_EQ(Int(boss->at("rnkls").as_array()[1].as_object(), "dmg"), 231234);
    auto const raid = Post("RaidInfo", R"("rdid":1)");
    EXPECT_EQ(Int(*raid, "gbhp"), 450000 - 1234);
    EXPECT_EQ(Int(*raid, "rcnt"), 40 + 13);
    EXPECT_EQ(Int(*raid, "ttlsc"), 12000 + 135);
    EXPECT_EQ(Int(*Post("RaidRankingList", R"("rdid":1)"), "ttlsc"), 12000 + 135) << "the ranking's own total as RaidInfo's";
    EXPECT_EQ(Int(*raid, "gsc"), 2450000 + 135);
}

// The deck's raid-score abilities the quest dialog promises come back as the
// party bonus and raise the bonus score; the group's bonus stays beside it.
TEST_F(QuestServer, TheDecksRaidScoreAbilitiesAreAnsweredAsThePartyBonus)
{
    struct Case {
        char const* deck;
        int64_t partyBonus;
    };
    // 10008: 10 at rate 1.0 with its sub-ability's 5; 10012: 8 with a chain of 10 and 5; 10001: none;
    // 99999 is no card of the player's. Three battles: the fixture player's BP.
    Case const cases[] = {
        { R"("m1":10001,"m2":0,"m3":0,"m4":0)", 0 },
        { R"("m1":99999,"m2":10008,"m3":0,"m4":0)", 15 },
        { R"("m1":10008,"m2":10012,"m3":10001,"m4":0)", 38 },
    };
    // The battles share one server and one boss. Three blows of 1000 leave 5000 of its 8000 HP, so
    // it stands for every case, and one raid stamina each uses up exactly the three the player
    // has.
    for (auto const& c : cases) {
        SCOPED_TRACE(c.deck);
        auto const start = Post("QuestStart", std::string(R"("qid":112,)") + c.deck + R"(,"rbid":90002,"rdst":1)");
        ASSERT_EQ(Int(*start, "result"), 0);
        // The log names no cards. The party bonus therefore has to come from the deck given at the
        // start, which the server keeps with the open quest.
        auto const end = Post("QuestEnd", Log(112, std::string(start->at("qtid").as_string()), 1, R"("bdmg":1000)"));
        ASSERT_EQ(Int(*end, "result"), 0) << boost::json::serialize(*end);
        auto const& result = end->at("raid").as_object();
        EXPECT_EQ(Int(result, "u_bns"), c.partyBonus);
        EXPECT_EQ(Int(result, "g_bns"), 10);
        EXPECT_EQ(Int(result, "a_bns"), 0);
        // The two bonuses are added before they are applied, not multiplied: for the last deck 10
        // + 38 = 48 % of 100 is 48, and the battle scores 148.
        EXPECT_EQ(Int(result, "bnssc"), 100 * (10 + c.partyBonus) / 100) << "a tenth of the damage as score, both bonuses on it";
        EXPECT_EQ(Int(result, "getsc"), 100 + 100 * (10 + c.partyBonus) / 100);
    }
}

TEST_F(QuestServer, ADefeatingBlowEndsTheBossForEveryLaterBattle)
{
    auto const start = Post("QuestStart", R"("qid":112,"m1":10001,"m2":0,"m3":0,"m4":0,"rbid":90002,"rdst":1)");
    ASSERT_EQ(Int(*start, "rbhp"), 8000);
    // The blow is 1000 more than the boss has left. The damage is cut to 8000, which keeps the
    // boss at 0 HP and off negative values.
    auto const end = Post("QuestEnd", Log(112, std::string(start->at("qtid").as_string()), 1, R"("bdmg":9000)"));
    ASSERT_EQ(Int(*end, "result"), 0) << boost::json::serialize(*end);
    auto const& result = end->at("raid").as_object();
    EXPECT_EQ(Int(result, "bst"), 1);
    EXPECT_EQ(Int(result, "bdmg"), 8000) << "no more than the boss had";
    auto const boss = Post("RaidBossInfo", R"("rbid":90002)");
    EXPECT_EQ(Int(*boss, "bst"), 1);
    EXPECT_EQ(Int(*boss, "bhp"), 0);
    EXPECT_EQ(Int(boss->at("last").as_object(), "pid"), 601);
    EXPECT_EQ(boss->at("last").as_object().at("nnm").as_string(), "ブレンマー");
    // The raid overview reports the HP of the player's own boss separately from the boss's own
    // answer, so the defeat has to show in both.
    EXPECT_EQ(Int(*Post("RaidInfo", R"("rdid":1)"), "ibhp"), 0);

    // A boss that can no longer be fought has its own result for the reason, 40 when defeated and
    // 41 when escaped. A boss unknown or tied to another chapter gives 44, the same as a missing
    // boss.
    struct Case {
        char const* what;
        char const* fields;
        int64_t result;
    } const refused[] = {
        { "the defeated boss", R"("qid":112,"rbid":90002,"rdst":1)", 40 },
        { "an escaped boss", R"("qid":112,"rbid":90004,"rdst":1)", 41 },
        { "a boss of another chapter", R"("qid":112,"rbid":90001,"rdst":1)", 44 },
        { "no such boss", R"("qid":111,"rbid":88001,"rdst":1)", 44 },
    };
    for (auto const& c : refused)
        EXPECT_EQ(Int(*Post("QuestStart", std::string(R"("m1":0,"m2":0,"m3":0,"m4":0,)") + c.fields), "result"), c.result) << c.what;
    // Three less the one spent on the winning battle. Each refusal has to come before the stamina
    // is taken.
    EXPECT_EQ(Int(*Post("UserInfo", ""), "rdst"), 2) << "refused battles spend no raid stamina";

    // A boss beaten by others while the battle ran takes no damage; the battle still scores.
    auto const late = Post("QuestStart", R"("qid":112,"m1":0,"m2":0,"m3":0,"m4":0,"rbid":90005,"rdst":1)");
    ASSERT_EQ(Int(*late, "result"), 0);
    // Writes the defeat straight into the stored raid section between the start and the end, as if
    // others had won meanwhile. The section must already exist, which the earlier raid requests
    // saw to; on a missing one as_object would throw.
    client.Server().Players().Change(PlayerState::SeedPlayerId, [](boost::json::object& sections) {
        auto& bosses = sections["raid"].as_object()["bosses"].as_object();
        bosses["90005"] = boost::json::object { { "rbid", 90005 }, { "chid", 112 }, { "bst", 1 }, { "bhp", 0 } };
    });
    auto const after = Post("QuestEnd", Log(112, std::string(late->at("qtid").as_string()), 1, R"("bdmg":500)"));
    auto const& lateResult = after->at("raid").as_object();
    // flg 0 says that the blow did not reach the boss. The score still follows from the reported
    // 500: a tenth is 50, the group's 10 % adds 5, and the deck of zeros adds nothing.
    EXPECT_EQ(Int(lateResult, "flg"), 0);
    EXPECT_EQ(Int(lateResult, "bst"), 1);
    EXPECT_EQ(Int(lateResult, "getsc"), 55);
    EXPECT_EQ(Int(*Post("RaidBossInfo", R"("rbid":90005)"), "bhp"), 0);
}

TEST_F(QuestServer, ASkipGrantsAClearedChaptersRewards)
{
    // Replaces the fixture's boxes with six copies of one, which fills the player's places before
    // the skip. With a free place the answer could carry a box.
    client.Server().Players().Change(PlayerState::SeedPlayerId, [](boost::json::object& sections) {
        sections["boxes"] = boost::json::array(6, boost::json::object { { "ttid", 1 }, { "tid", 1 }, { "ot", "" }, { "dcid", 101 } });
    });
    auto const skip = Post("QuestSkip", R"("qid":102)");
    ASSERT_EQ(Int(*skip, "result"), 0) << boost::json::serialize(*skip);
    EXPECT_EQ(Int(*skip, "dcnt"), 8);
    // 1350 * 1.5 is exactly 2025, while the material's 17 * 1.5 = 25.5 is cut to 25, so the raised
    // values are rounded down.
    EXPECT_EQ(Int(*skip, "qexp"), 2025) << "1350, raised by the campaign";
    EXPECT_EQ(Int(*skip, "qmt"), 25) << "the enemies' 17 drops, raised";
    EXPECT_EQ(Int(*skip, "chid"), 103);
    EXPECT_EQ(Int(skip->at("uinfo").as_object(), "st"), 10) << "chapter 102 costs 7";
    EXPECT_EQ(Stamina(), 10);
    EXPECT_FALSE(skip->contains("bx")) << "no box while six are held";
}

TEST_F(QuestServer, RankingsKeepTiesAndShowThePlayersProfile)
{
    // Only the spending matters here. It makes the stored stamina differ from the fixture's 17, so
    // the ranking's profile shows whether it is the current one.
    Start(101);
    auto const ranking = Post("RankingList", "");
    ASSERT_EQ(Int(*ranking, "result"), 0);
    auto const& today = ranking->at("todays_rank").as_array();
    EXPECT_EQ(Int(today[1].as_object(), "rk"), Int(today[2].as_object(), "rk")) << "two players share a place";
    EXPECT_EQ(Int(ranking->at("uinfo").as_object(), "st"), 11);
    // Goes past Post, which would put in the seed player's id. No player has the id 999, and the
    // ranking is refused with 8.
    EXPECT_EQ(Int(*client.Post("RankingList", R"({"device_type":1,"ts":"1","id":999})"), "result"), 8);
}

// The shipped world with one player answer (or master table) replaced.
class ChangedWorld {
public:
    // Copies the whole fixture folder and then overwrites one file, so the shipped fixtures stay
    // as they are. The name joins the process id with a counter, which keeps test processes
    // running side by side, and several worlds in one process, out of each other's folders. The
    // api is the file's name without its extension; folder picks player answers or master tables.
    ChangedWorld(std::string const& api, std::string const& answer, char const* folder = "player")
        : m_root(std::filesystem::temp_directory_path() / ("brenmar_changed_" + std::to_string(getpid()) + "_" + std::to_string(++s_count)))
    {
        std::filesystem::copy(std::string(BRENMAR_SOURCE_DIR) + "/server/fixtures", m_root, std::filesystem::copy_options::recursive);
        std::ofstream(m_root / folder / (api + ".json"), std::ios::trunc) << answer;
    }
    // Deletes the folder with everything in it, so a client using it must not outlive the world.
    // The tests declare the world first and the client after it, which destroys them in the right
    // order.
    ~ChangedWorld() { std::filesystem::remove_all(m_root); }
    std::filesystem::path const& Root() const { return m_root; }

private:
    static inline int s_count = 0;
    std::filesystem::path m_root;
};

TEST(QuestCampaign, ARunningCampaignRaisesMainQuestsOnly)
{
    // An exp of -1 means that the experience is not compared. With no campaign at work the answer
    // still carries a rate, 1.0, and the plain 800; the rates 1.5 and 2 make 1200 and 1600 of it.
    struct Case {
        char const* what;
        char const* campaign;
        int chapter;
        int64_t bonus;
        double rate;
        int64_t exp;
        int64_t later { 0 }; // seconds on the server's clock before the quest
    } const cases[] = {
        { "a main quest in the campaign", R"("bns_sec":3600,"bns_mag":1.5)", 101, 1, 1.5, 1200 },
        { "a twice campaign given as a whole number", R"("bns_sec":3600,"bns_mag":2)", 101, 1, 2.0, 1600 },
        { "the campaign's time is over", R"("bns_sec":0,"bns_mag":1.5)", 101, 0, 1.0, 800 },
        { "a rate below 1 lowers nothing", R"("bns_sec":3600,"bns_mag":0.5)", 101, 0, 1.0, 800 },
        { "no campaign announced", R"("mb_assetid":"")", 101, 0, 1.0, 800 },
        { "an event quest in the campaign", R"("bns_sec":3600,"bns_mag":1.5)", 105, 0, 1.0, -1 },
        { "the campaign's hour still running", R"("bns_sec":3600,"bns_mag":1.5)", 101, 1, 1.5, 1200, 3599 },
        { "the campaign's hour run out since the start", R"("bns_sec":3600,"bns_mag":1.5)", 101, 0, 1.0, 800, 3600 },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.what);
        ChangedWorld world("BadgeInfo", R"({"result":0,"pcnt":0,"mcnt":0,)" + std::string(c.campaign) + "}");
        ServerTestClient client { world.Root() };
        // The announced seconds count from the server's start and not from the request. With 3600
        // announced, a quest at 3599 s is still raised and one at 3600 s is not.
        client.AdvanceClock(c.later);
        auto const post = [&](char const* api, std::string const& fields) {
            // The API's name serves as the stamp, which is enough because each client here sends
            // each request only once.
            return *client.Post(api, R"({"device_type":1,"ts":")" + std::string(api) + R"(","id":601,)" + fields + "}");
        };
        auto const start = post("QuestStart", R"("qid":)" + std::to_string(c.chapter) + R"(,"m1":0,"m2":0,"m3":0,"m4":0,"rbid":0,"rdst":0)");
        ASSERT_EQ(start.at("result").as_int64(), 0) << boost::json::serialize(start);
        auto const end = post("QuestEnd", R"("qid":)" + std::to_string(c.chapter) + R"(,"qtid":")" + std::string(start.at("qtid").as_string())
                + R"(","qrt":1,"gpoint":0,"gitem":4,"kill":0,"knkill":0,"kill_list":[],"maxcb":0,"gsscnt":0,"chscnt":0,"cricnt":0,)"
                  R"("crikill":0,"atkedcnt":0,"bdmg":0)");
        ASSERT_EQ(end.at("result").as_int64(), 0) << boost::json::serialize(end);
        EXPECT_EQ(end.at("is_bns").as_int64(), c.bonus);
        // to_number accepts a whole number as well as a fraction, so a rate written as 2 is
        // compared just like 1.5.
        EXPECT_DOUBLE_EQ(end.at("bns_mag").to_number<double>(), c.rate);
        if (c.exp >= 0) {
            EXPECT_EQ(end.at("qexp").as_int64(), c.exp);
        }
        // Four pieces become 6 at 1.5 and 8 at 2; without a bonus they stay 4, for the event quest
        // as well.
        EXPECT_EQ(end.at("qmt").as_int64(), c.bonus ? static_cast<int64_t>(4 * c.rate) : 4) << "the material collected";
    }
}


// Missions 1 (clear chapter 101) and 4 (ten goblins, 4002) one step short,
// weekly 102 (any 100 enemies) at 40, event 205 (three wolves) at 1.
TEST(QuestMissions, QuestsAdvanceTheMissionsTheyCountFor)
{
    ChangedWorld world("MissionList", R"({"result":0,"normal":[{"mid":1,"prg":0,"flg":2,"prid":0},{"mid":3,"prg":0,"flg":2,"prid":0},)"
                                      R"({"mid":4,"prg":9,"flg":2,"prid":0}],"weekly":[{"mid":102,"prg":40,"dt":"","flg":2,"prid":0}],)"
                                      R"("limited":[{"mid":205,"prg":1,"dt":"2027/01/12 23:59:59","flg":2,"prid":0}]})");
    ServerTestClient client { world.Root() };
    int stamp = 0;
    auto const post = [&](char const* api, std::string const& fields) {
        return *client.Post(api, R"({"device_type":1,"ts":")" + std::to_string(++stamp) + R"(","id":601)" + (fields.empty() ? "" : ",") + fields + "}");
    };
    // Requests the list anew each time, so it shows what is stored at that moment, and returns a
    // copy because the answer ends with the lambda. An unknown mission gives an empty object, on
    // which the caller's at() throws and fails the test.
    auto const row = [&](char const* list, int64_t mid) {
        auto const missions = post("MissionList", "");
        for (auto const& one : missions.at(list).as_array()) {
            if (one.as_object().at("mid").as_int64() == mid)
                return one.as_object();
        }
        return boost::json::object();
    };
    // Nothing waits at the start, so the 2 counted at the end come from this quest alone.
    EXPECT_EQ(post("BadgeInfo", "").at("mcnt").as_int64(), 0);

    auto const start = post("QuestStart", R"("qid":101,"m1":0,"m2":0,"m3":0,"m4":0,"rbid":0,"rdst":0)");
    ASSERT_EQ(start.at("result").as_int64(), 0) << boost::json::serialize(start);
    // Three kills are reported, two of 4002 and one of 4020. One battle thus moves a clear, a
    // single kind, another kind and the count over all kinds at once.
    auto const end = post("QuestEnd", R"("qid":101,"qtid":")" + std::string(start.at("qtid").as_string())
            + R"(","qrt":1,"gpoint":9000,"gitem":0,"kill":3,"knkill":0,"kill_list":[{"eid":4002,"kcnt":2},{"eid":4020,"kcnt":1}],)"
              R"("maxcb":0,"gsscnt":0,"chscnt":0,"cricnt":0,"bdmg":0,"crikill":0,"atkedcnt":0)");
    ASSERT_EQ(end.at("result").as_int64(), 0) << boost::json::serialize(end);
    EXPECT_EQ(boost::json::serialize(end.at("misls")), "[1,4]") << "the clear of 101 and the tenth goblin; mission 3's score is for chapter 103";

    auto const cleared = row("normal", 1);
    EXPECT_EQ(cleared.at("flg").as_int64(), 1);
    EXPECT_EQ(cleared.at("prg").as_int64(), 1);
    // Present ids are handed out in the order the missions are completed: mission 1 takes 9001 and
    // mission 4 takes 9002.
    EXPECT_EQ(cleared.at("prid").as_int64(), 9001) << "a fresh present id";
    EXPECT_EQ(row("normal", 4).at("prg").as_int64(), 10) << "capped at the target, not 11";
    EXPECT_EQ(row("normal", 4).at("prid").as_int64(), 9002);
    EXPECT_EQ(row("normal", 3).at("prg").as_int64(), 0);
    // 40 + 3: the weekly mission takes the kills of both kinds together, while the event mission
    // below takes only the single 4020, from 1 to 2 of its 3, and stays unreached.
    EXPECT_EQ(row("weekly", 102).at("prg").as_int64(), 43) << "every defeated enemy counts";
    EXPECT_EQ(row("limited", 205).at("prg").as_int64(), 2);
    EXPECT_EQ(post("BadgeInfo", "").at("mcnt").as_int64(), 2);

    // Naming missions narrows each list to the ones asked for. A list without a match is still
    // sent, empty, so a reader finds all three keys.
    auto const named = post("MissionList", R"("midls":[4,205])");
    EXPECT_EQ(named.at("normal").as_array().size(), 1u);
    EXPECT_EQ(named.at("weekly").as_array().size(), 0u);
    EXPECT_EQ(named.at("limited").as_array().size(), 1u);
}

// A skip is a clear without the battle: for the chapter-clear missions it
// counts as the clear does. The seed player has 101 and 102 cleared; here
// mission 1 (clear 101) is still unbegun, mission 2 (clear 105) too.
TEST(QuestMissions, ASkipCountsForTheChaptersMissionsAsAClearDoes)
{
    struct Case {
        char const* what;
        bool skip;
        int chapter;
        char const* misls;
    } const cases[] = {
        { "a clear of 101", false, 101, "[1]" },
        { "a skip of 101", true, 101, "[1]" },
        { "a skip of 102, whose chapter no mission names", true, 102, "[]" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.what);
        ChangedWorld world("MissionList", R"({"result":0,"normal":[{"mid":1,"prg":0,"flg":2,"prid":0},{"mid":2,"prg":0,"flg":2,"prid":0}],)"
                                          R"("weekly":[],"limited":[]})");
        ServerTestClient client { world.Root() };
        int stamp = 0;
        auto const post = [&](char const* api, std::string const& fields) {
            return *client.Post(api, R"({"device_type":1,"ts":")" + std::to_string(++stamp) + R"(","id":601)" + (fields.empty() ? "" : ",") + fields + "}");
        };
        auto const row = [&](int64_t mid) {
            auto const missions = post("MissionList", "");
            for (auto const& one : missions.at("normal").as_array()) {
                if (one.as_object().at("mid").as_int64() == mid)
                    return one.as_object();
            }
            return boost::json::object();
        };
        // Runs one whole round and returns its last answer, the skip's or the end's. Both carry
        // misls, so the checks below need not know which way was taken.
        auto const quest = [&] {
            if (c.skip)
                return post("QuestSkip", R"("qid":)" + std::to_string(c.chapter));
            auto const start = post("QuestStart", R"("qid":)" + std::to_string(c.chapter) + R"(,"m1":0,"m2":0,"m3":0,"m4":0,"rbid":0,"rdst":0)");
            EXPECT_EQ(start.at("result").as_int64(), 0) << boost::json::serialize(start);
            return post("QuestEnd", R"("qid":)" + std::to_string(c.chapter) + R"(,"qtid":")" + std::string(start.at("qtid").as_string())
                    + R"(","qrt":1,"gpoint":0,"gitem":0,"kill":0,"knkill":0,"kill_list":[],"maxcb":0,"gsscnt":0,"chscnt":0,"cricnt":0,)"
                      R"("bdmg":0,"crikill":0,"atkedcnt":0)");
        };

        auto const first = quest();
        ASSERT_EQ(first.at("result").as_int64(), 0) << boost::json::serialize(first);
        EXPECT_EQ(boost::json::serialize(first.at("misls")), c.misls);
        // Taken from the expected text, so one column of the table decides all the later
        // expectations: flag, progress, present id and badge.
        bool const reached = std::string_view(c.misls) == "[1]";
        EXPECT_EQ(row(1).at("flg").as_int64(), reached ? 1 : 2);
        EXPECT_EQ(row(1).at("prg").as_int64(), reached ? 1 : 0);
        EXPECT_EQ(row(1).at("prid").as_int64(), reached ? 9001 : 0) << "a present id for the receipt";
        EXPECT_EQ(row(2).at("flg").as_int64(), 2) << "another chapter's mission";
        EXPECT_EQ(post("BadgeInfo", "").at("mcnt").as_int64(), reached ? 1 : 0) << "home's mission badge";

        // The same chapter again completes nothing more; the reward still waits.
        auto const again = quest();
        ASSERT_EQ(again.at("result").as_int64(), 0) << boost::json::serialize(again);
        EXPECT_EQ(boost::json::serialize(again.at("misls")), "[]");
        // The present id is still the first one. Handing out another for a mission already reached
        // would show here as a different number.
        EXPECT_EQ(row(1).at("prid").as_int64(), reached ? 9001 : 0);
    }
}

// A refused skip (a chapter not cleared, too few gems) moves no mission.
TEST(QuestMissions, ARefusedSkipMovesNoMission)
{
    struct Case {
        char const* what;
        char const* profile; // the seed player's profile fields changed
        int chapter;
        int64_t result;
    } const cases[] = {
        { "a chapter not cleared", "", 103, 48 },
        { "too few gems", R"("free_pt":0,"paid_pt":4)", 101, 16 },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.what);
        ChangedWorld world("MissionList", R"({"result":0,"normal":[{"mid":1,"prg":0,"flg":2,"prid":0}],"weekly":[],"limited":[]})");
        ServerTestClient client { world.Root() };
        int stamp = 0;
        auto const post = [&](char const* api, std::string const& fields) {
            return *client.Post(api, R"({"device_type":1,"ts":")" + std::to_string(++stamp) + R"(","id":601)" + (fields.empty() ? "" : ",") + fields + "}");
        };
        // An empty text leaves the profile as the fixture has it; only the gem case has to change
        // stored fields.
        if (*c.profile) {
            // A quest start refused for its chapter seeds the profile's section first.
            ASSERT_EQ(post("QuestStart", R"("qid":999,"m1":0,"m2":0,"m3":0,"m4":0,"rbid":0,"rdst":0)").at("result").as_int64(), 48);
            post("UserInfo", "");
            // The case holds bare fields, so they are wrapped in braces to become an object that
            // can be parsed.
            auto const fields = boost::json::parse(std::string("{") + c.profile + "}").as_object();
            // Changes only the named fields and leaves the rest of the profile alone. The section
            // has to be there already, which the ASSERT checks; it leaves just this lambda, so the
            // test itself goes on to the checks below.
            client.Server().Players().Change(PlayerState::SeedPlayerId, [&](boost::json::object& sections) {
                auto* user = sections.if_contains("user");
                ASSERT_TRUE(user && user->is_object());
                for (auto const& field : fields)
                    user->as_object()[field.key()] = field.value();
            });
        }
        // The gem case skips chapter 101, which is cleared and which mission 1 counts, so only the
        // price stands in the way: 0 free and 4 paid gems are too few.
        EXPECT_EQ(post("QuestSkip", R"("qid":)" + std::to_string(c.chapter)).at("result").as_int64(), c.result);
        auto const missions = post("MissionList", "");
        // Compares the whole row, so progress, flag and present id must all be as they were
        // seeded.
        EXPECT_EQ(boost::json::serialize(missions.at("normal")), R"([{"mid":1,"prg":0,"flg":2,"prid":0}])");
        EXPECT_EQ(post("BadgeInfo", "").at("mcnt").as_int64(), 0);
    }
}

TEST(QuestMissions, TheWeekEndsOnMondayAtFourOnTheServersClock)
{
    // The week's end belongs to the following week: one second before Monday 04:00 gives that same
    // Monday, while 04:00 itself already gives the next one, seven days on. The last case crosses
    // the end of the year.
    struct Case {
        char const* now;
        char const* end;
    } const cases[] = {
        { "2026/12/27 13:00:00", "2026/12/28 04:00:00" }, // a Sunday
        { "2026/12/28 03:59:59", "2026/12/28 04:00:00" },
        { "2026/12/28 04:00:00", "2027/01/04 04:00:00" },
        { "2026/12/30 12:00:00", "2027/01/04 04:00:00" },
    };
    for (auto const& c : cases)
        EXPECT_EQ(ServerTime::Format(MissionProgress::WeekEnd(*ServerTime::Parse(c.now))), c.end) << c.now;
}

// The shipped chapter table with chapter 113 (the last of its group) naming
// a next chapter the table lacks.
std::string ChaptersWithAMissingNext()
{
    std::ifstream file(std::string(BRENMAR_SOURCE_DIR) + "/server/fixtures/master/ChapterMst.json");
    // The extra brackets around the first iterator are needed; without them the line would declare
    // a function instead of reading the file into a string.
    std::string const text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    auto table = boost::json::parse(text).as_object();
    // Changes the one row and leaves the others as shipped. The full table is returned because it
    // replaces the whole file in the changed world.
    for (auto& row : table.at("ls").as_array()) {
        if (row.as_object().at("chapter_id").as_int64() == 113)
            row.as_object()["next_chapter_id"] = 999;
    }
    return boost::json::serialize(table);
}

// The seed player holds records for 100, 101 and 102 (cleared), 105, 107,
// 109 and 113, none for 103, 104, 106, 108 or 110.
TEST(QuestNextChapter, AClearGivesTheNextChapterARecordTheAnswerCarries)
{
    // In nextResult, 0 stands for a chapter opened but not cleared, 1 for a cleared one, and no
    // value for no record at all. A next of 0 is what the last chapter of a group names, and it
    // must not turn into a record with the id 0.
    struct Case {
        char const* what;
        int chapter;
        int endType;
        int64_t next;
        std::optional<int64_t> nextResult; // none: no record for `next`
        bool missingNext { false };
    } const cases[] = {
        { "a first clear opens the next chapter", 103, 1, 104, 0 },
        { "a clear again opens a next chapter still missing", 102, 1, 103, 0 },
        { "a next chapter already cleared stays cleared", 101, 1, 102, 1 },
        { "a death opens nothing", 109, 2, 110, std::nullopt },
        { "a retire opens nothing", 107, 3, 108, std::nullopt },
        { "a time-up opens nothing", 105, 4, 106, std::nullopt },
        { "the last chapter of its group opens nothing", 113, 1, 0, std::nullopt },
        { "a next chapter the table lacks gets no record", 113, 1, 999, std::nullopt, true },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.what);
        // Stays empty for the cases that can read the shipped folder directly, which saves copying
        // it. It is declared before the client so that a changed folder is removed only after the
        // client is gone.
        std::optional<ChangedWorld> world;
        if (c.missingNext)
            world.emplace("ChapterMst", ChaptersWithAMissingNext(), "master");
        ServerTestClient client { world ? world->Root() : std::filesystem::path(std::string(BRENMAR_SOURCE_DIR) + "/server/fixtures") };
        int stamp = 0;
        auto const post = [&](char const* api, std::string const& fields) {
            return *client.Post(api, R"({"device_type":1,"ts":")" + std::to_string(++stamp) + R"(","id":601)" + (fields.empty() ? "" : ",") + fields + "}");
        };
        // Keys the records by chapter, so two profiles are compared whatever the order of their
        // records. The values are copies and stay valid after the answer they came from is gone.
        auto const chapters = [](boost::json::object const& profile) {
            std::map<int64_t, boost::json::object> byId;
            for (auto const& entry : profile.at("quest_chapter").as_array())
                byId[entry.as_object().at("chid").as_int64()] = entry.as_object();
            return byId;
        };
        // Taken before the start, since the battle itself can add a record for the chapter played,
        // as it does for 103.
        auto const before = chapters(post("UserInfo", ""));
        auto const start = post("QuestStart", R"("qid":)" + std::to_string(c.chapter) + R"(,"m1":0,"m2":0,"m3":0,"m4":0,"rbid":0,"rdst":0)");
        ASSERT_EQ(start.at("result").as_int64(), 0) << boost::json::serialize(start);
        auto const end = post("QuestEnd", R"("qid":)" + std::to_string(c.chapter) + R"(,"qtid":")" + std::string(start.at("qtid").as_string())
                + R"(","qrt":)" + std::to_string(c.endType)
                + R"(,"gpoint":0,"gitem":0,"kill":0,"knkill":0,"kill_list":[],"maxcb":0,"gsscnt":0,"chscnt":0,"cricnt":0,)"
                  R"("crikill":0,"atkedcnt":0,"bdmg":0)");
        ASSERT_EQ(end.at("result").as_int64(), 0) << boost::json::serialize(end);

        auto const answered = chapters(end.at("uinfo").as_object());
        EXPECT_EQ(answered, chapters(post("UserInfo", ""))) << "the answer's records are the server's";
        // Up to two records can be new, the played chapter's and the next one's. A first clear of
        // 103 adds both 103 and 104, a clear of 102 adds only 103, and a clear of 101 adds none
        // because 102 is already held.
        std::size_t const added = (before.contains(c.chapter) ? 0 : 1) + (c.nextResult && !before.contains(c.next) ? 1 : 0);
        EXPECT_EQ(answered.size(), before.size() + added);
        auto const next = answered.find(c.next);
        // Without an expected record the search has to come up empty, and there is nothing further
        // to look at in this case.
        if (!c.nextResult) {
            EXPECT_EQ(next, answered.end());
            continue;
        }
        ASSERT_NE(next, answered.end());
        EXPECT_EQ(next->second.at("qr").as_int64(), *c.nextResult);
        EXPECT_EQ(next->second.at("ctp").as_int64(), 1) << "the next chapter's own type";
        // For a next chapter already held, the whole record must be unchanged: opening it again
        // would reset a cleared chapter and lose what it had stored.
        if (before.contains(c.next)) {
            EXPECT_EQ(next->second, before.at(c.next)) << "kept as it was";
        }
    }
}
}
}

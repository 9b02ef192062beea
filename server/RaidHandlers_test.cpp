/*
 * Drives the raid calls through a ServerTestClient and checks result codes, answer fields and what
 * later calls then show. Each test builds its own client, so purchases, fights and phase changes
 * made in one do not reach the next. Most requests come from a small post helper that numbers `ts`
 * upwards, and values are read back with Int. State that the calls alone would not reach is set
 * directly through Players().Change, through the control door or in a copied fixture tree.
 */
#include "server/ServerTestClient.h"

#include <boost/json/serialize.hpp>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace Brenmar::Server {
namespace {

// Gives INT64_MIN for a field that is absent or not an int64, so a missing field fails against an
// expected 0 instead of passing for it.
int64_t Int(boost::json::object const& answer, char const* key)
{
    auto const* value = answer.if_contains(key);
    return value && value->is_int64() ? value->as_int64() : INT64_MIN;
}

// What the raid answers refuse, against the shipped raid fixtures; a refusal
// changes nothing, so the later rows see the seed player's raid untouched.
TEST(RaidHandlers, BadRequestsAreRefusedWithTheirResultAndChangeNothing)
{
    ServerTestClient client { std::filesystem::path(BRENMAR_SOURCE_DIR) / "server" / "fixtures" };
    struct Case {
        char const* api;
        char const* data;
        int64_t result;
    };
    // The one accepted call stands last so that it looks at the raid after all the refusals. The
    // rows separate kinds of bad input: an `rdid` of 1.5 is malformed (2), while 2 is a
    // well-formed id of another raid (43). A count of 2147483648 is one above the int32 maximum
    // and is refused as malformed, but 5 is a proper count that exceeds the 4 items the seed
    // player holds (20).
    Case const cases[] = {
        { "RaidInfo", R"({"id":9999})", 8 },
        { "RaidInfo", R"({})", 2 },
        { "RaidBossInfo", R"({"id":601,"rbid":"90001"})", 44 },
        { "RaidBossInfo", R"({"id":601,"rbid":0})", 44 },
        { "RaidBossInfo", R"({"id":601,"rbid":12345})", 44 },
        { "RaidEntry", R"({"id":601})", 2 },
        { "RaidEntry", R"({"id":601,"rdid":2})", 43 },
        { "RaidHelpList", R"({"id":601,"rdid":1.5})", 2 },
        { "RaidHistoryList", R"({"id":601,"rdid":7})", 43 },
        { "RaidHelpRequest", R"({"id":601,"rbid":90001})", 2 },
        { "RaidHelpRequest", R"({"id":601,"rbid":90005})", 2 },
        { "RaidHelpRequest", R"({"id":601,"rbid":90004})", 41 },
        { "RaidStRecovery", R"({"id":601,"iid":2,"cnt":1})", 2 },
        { "RaidStRecovery", R"({"id":601,"iid":16,"cnt":0})", 2 },
        { "RaidStRecovery", R"({"id":601,"iid":16,"cnt":-3})", 2 },
        { "RaidStRecovery", R"({"id":601,"iid":16,"cnt":2147483648})", 2 },
        { "RaidStRecovery", R"({"id":601,"iid":16,"cnt":5})", 20 },
        { "RaidResultConfirm", R"({"id":601,"rdid":0})", 43 },
        { "RaidInfo", R"({"id":601})", 0 },
    };
    int stamp = 0;
    for (auto const& c : cases) {
        SCOPED_TRACE(std::string(c.api) + " " + c.data);
        std::string data = c.data;
        // Puts the common fields right after the opening brace. The comma is added only when
        // fields follow: `{}` has size 2 and gets none, while `{"id":601}` becomes
        // `{"device_type":1,"ts":"19","id":601}`.
        data.insert(1, "\"device_type\":1,\"ts\":\"" + std::to_string(++stamp) + "\"" + (data.size() > 2 ? "," : ""));
        auto answer = client.Post(c.api, data);
        ASSERT_TRUE(answer);
        EXPECT_EQ(Int(*answer, "result"), c.result);
        // Reached by the last row only; zeros here show that the refused RaidEntry and
        // RaidResultConfirm rows left no entry and no confirmation behind.
        if (c.result == 0) {
            EXPECT_EQ(Int(*answer, "entry"), 0);
            EXPECT_EQ(Int(*answer, "result_flg"), 0);
        }
    }
}

// The raid stamina item is one of the player's items: what the raid shop
// sold is what a recovery spends, and the item list shows what is left.
TEST(RaidHandlers, RaidStaminaRecoverySpendsTheItemListsItems)
{
    ServerTestClient client { std::filesystem::path(BRENMAR_SOURCE_DIR) / "server" / "fixtures" };
    int stamp = 0;
    // `fields` must be empty or begin with a comma, as it is appended right after the id.
    auto const post = [&](char const* api, std::string const& fields) {
        return *client.Post(api, R"({"device_type":1,"ts":")" + std::to_string(++stamp) + R"(","id":601)" + fields + "}");
    };
    // Counts item 16 from ItemList, independently of the recovery's own answer. A used-up item
    // must keep its row with `cnt` 0 to satisfy the later check for 0, because a missing row gives
    // INT64_MIN.
    auto const held = [&] {
        auto const list = post("ItemList", "");
        for (auto const& row : list.at("ls").as_array())
            if (Int(row.as_object(), "iid") == 16)
                return Int(row.as_object(), "cnt");
        return INT64_MIN;
    };
    // Two bought on top of the seed's 4 make 6; the recovery of two below brings both the answer
    // and the item list back to 4.
    ASSERT_EQ(Int(post("ShopGet", R"(,"swid":101,"swcnt":2)"), "result"), 0);
    EXPECT_EQ(held(), 4 + 2);
    auto const recovered = post("RaidStRecovery", R"(,"iid":16,"cnt":2)");
    ASSERT_EQ(Int(recovered, "result"), 0);
    EXPECT_EQ(Int(recovered.at("ils").as_array()[0].as_object(), "cnt"), 4);
    EXPECT_EQ(held(), 4);

    // BP 4 with two chosen: one fills it, one stays.
    client.Server().Players().Change(601, [](boost::json::object& sections) { sections["user"].as_object()["rdst"] = 4; });
    auto const over = post("RaidStRecovery", R"(,"iid":16,"cnt":2)");
    ASSERT_EQ(Int(over, "result"), 0);
    EXPECT_EQ(Int(over, "rdst"), 5);
    EXPECT_EQ(Int(over.at("ils").as_array()[0].as_object(), "cnt"), 3);
    EXPECT_EQ(held(), 3);
    // At 3 there is room for both chosen items, so this time two are spent and the 3 held become
    // 1.
    client.Server().Players().Change(601, [](boost::json::object& sections) { sections["user"].as_object()["rdst"] = 3; });
    ASSERT_EQ(Int(post("RaidStRecovery", R"(,"iid":16,"cnt":2)"), "result"), 0);
    EXPECT_EQ(held(), 1);

    // A state kept by an older server counted used raid items in the raid section.
    client.Server().Players().Change(601, [](boost::json::object& sections) {
        // The key "x" is no item id; the recovery has to succeed with such an entry present.
        sections["raid"].as_object()["items"] = boost::json::object { { "16", 1 }, { "x", 5 } };
        // Empties the raid stamina so that the recovery has room to use the last item.
        sections["user"].as_object()["rdst"] = 0;
    });
    auto const older = post("RaidStRecovery", R"(,"iid":16,"cnt":1)");
    ASSERT_EQ(Int(older, "result"), 0);
    EXPECT_EQ(Int(older.at("ils").as_array()[0].as_object(), "cnt"), 0) << "the kept count moved to the item list";
    EXPECT_EQ(held(), 0);
    EXPECT_EQ(Int(post("RaidStRecovery", R"(,"iid":16,"cnt":1)"), "result"), 20);
}

// After the live phase the own boss takes no help request: the period is over.
TEST(RaidHandlers, HelpIsRefusedOutsideTheLivePhase)
{
    // The process id keeps test processes running side by side out of each other's directory, and
    // working on a copy leaves the source fixtures as they are.
    auto const root = std::filesystem::temp_directory_path() / ("brenmar_raid_phase_" + std::to_string(getpid()));
    std::filesystem::remove_all(root);
    std::filesystem::copy(std::filesystem::path(BRENMAR_SOURCE_DIR) / "server" / "fixtures", root, std::filesystem::copy_options::recursive);
    {
        std::ifstream in(root / "player" / "RaidInfo.json");
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        auto const at = text.find("\"phase\": 2");
        // Stops here if the fixture's spelling or phase differs, since replace would throw on
        // npos.
        ASSERT_NE(at, std::string::npos);
        // The 10 is the length of the text searched for, quotes, colon and space included.
        text.replace(at, 10, "\"phase\": 3");
        // The temporary stream closes at the end of this statement, so the edited file is fully
        // written before the client below is built on it.
        std::ofstream(root / "player" / "RaidInfo.json", std::ios::trunc) << text;
    }
    {
        // The inner block ends the client's life before its fixture directory is removed.
        ServerTestClient client { root };
        auto const answer = client.Post("RaidHelpRequest", R"({"device_type":1,"ts":"1","id":601,"rbid":90002})");
        ASSERT_TRUE(answer);
        EXPECT_EQ(Int(*answer, "result"), 42);
    }
    std::filesystem::remove_all(root);
}

// The ranking tells the raid's phase as the control door set it and the
// player's own total as RaidInfo does; its rows stay the fixture's.
TEST(RaidHandlers, TheRankingFollowsTheRaidsPhaseAndThePlayersTotal)
{
    ServerTestClient client { std::filesystem::path(BRENMAR_SOURCE_DIR) / "server" / "fixtures" };
    int stamp = 0;
    // A missing answer becomes an empty object, whose fields Int then reads as INT64_MIN.
    auto post = [&](char const* api) {
        return client.Post(api, R"({"device_type":1,"ts":")" + std::to_string(++stamp) + R"(","id":601,"rdid":1})").value_or(boost::json::object());
    };
    auto ranking = post("RaidRankingList");
    EXPECT_EQ(Int(ranking, "phase"), 2);
    EXPECT_EQ(Int(ranking, "ttlsc"), Int(post("RaidInfo"), "ttlsc"));
    // Changes the phase on the running server between two rankings, so the second one must pick it
    // up without a new client.
    ASSERT_TRUE(client.Control("raid", R"({"phase":3})"));
    ranking = post("RaidRankingList");
    EXPECT_EQ(Int(ranking, "phase"), 3);
    // Refers into `ranking`, so that must not be assigned again while the groups are in use.
    auto const& groups = ranking.at("grkls").as_array();
    ASSERT_GE(groups.size(), 3u);
    EXPECT_EQ(Int(groups[1].as_object(), "rank"), Int(groups[2].as_object(), "rank")) << "the tie at place 2 is kept";
}

// A player registered here has fought nothing: no place in a ranking, no
// own boss counting down, no history but what it fights itself. The seed
// player's answers stay as they were, to the byte.
TEST(RaidHandlers, ANewPlayerStartsWithNoRanksOwnBossOrHistoryAndTheSeedKeepsItsAnswers)
{
    ServerTestClient client { std::filesystem::path(BRENMAR_SOURCE_DIR) / "server" / "fixtures" };
    int stamp = 0;
    auto const post = [&](char const* api, std::string const& player, std::string const& fields = "") {
        return client.Post(api, R"({"device_type":1,"ts":")" + std::to_string(++stamp) + R"(","id":)" + player + fields + "}").value_or(boost::json::object());
    };
    std::string const seed = "601";
    // These answers are compared as whole texts for the seed player, and the table below takes its
    // keys from the same four calls.
    char const* const apis[] = { "RaidInfo", "RaidRankingList", "RaidHistoryList", "BadgeInfo" };
    auto const answers = [&](std::string const& player) {
        std::vector<std::string> texts;
        for (auto const* api : apis)
            texts.push_back(boost::json::serialize(post(api, player, R"(,"rdid":1)")));
        return texts;
    };
    // Taken before the registration and the new player's fight, so both lie between the two
    // snapshots. The clock is not advanced in between, as some of these answers carry a countdown.
    auto const seedBefore = answers(seed);

    auto const entry = client.Post("UserEntry", R"({"device_type":1,"ts":"900","nnm":"新人","age":1})");
    ASSERT_TRUE(entry);
    // UserEntry's `user_id` is text and goes into the login unquoted, as a number; the login then
    // gives the `player_id` that the later calls use as `id`.
    auto const login = client.Post("Login", R"({"device_type":1,"ts":"901","uid":)" + std::string(entry->at("user_id").as_string()) + "}");
    ASSERT_TRUE(login);
    std::string const fresh = std::to_string(login->at("player_id").as_int64());

    struct Case {
        char const* api;
        char const* key;
        boost::json::value start;
    };
    Case const cases[] = {
        { "RaidInfo", "grk", 0 },
        { "RaidInfo", "girk", 0 },
        { "RaidInfo", "irk", 0 },
        { "RaidInfo", "irbid", 0 },
        { "RaidInfo", "ichid", 0 },
        { "RaidInfo", "ibhp", 0 },
        { "RaidInfo", "ibmhp", 0 },
        { "RaidInfo", "e_sec", 0 },
        { "RaidRankingList", "girk", 0 },
        { "RaidRankingList", "irk", 0 },
        { "RaidRankingList", "ttlsc", 0 },
        { "RaidHistoryList", "gpls", boost::json::array() },
        { "RaidHistoryList", "ils", boost::json::array() },
        { "BadgeInfo", "irbid", 0 },
        { "BadgeInfo", "e_sec", 0 },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(std::string(c.api) + " " + c.key);
        auto const mine = post(c.api, fresh, R"(,"rdid":1)");
        ASSERT_EQ(Int(mine, "result"), 0) << boost::json::serialize(mine);
        ASSERT_TRUE(mine.contains(c.key));
        EXPECT_EQ(mine.at(c.key), c.start);
        // Without a differing seed value, the check above could not tell a fresh section from the
        // seed's.
        EXPECT_NE(post(c.api, seed, R"(,"rdid":1)").at(c.key), c.start) << "the seed has something to leak";
    }

    // Its history lists what it fights, and only that.
    auto const start = post("QuestStart", fresh, R"(,"qid":112,"m1":10001,"m2":0,"m3":0,"m4":0,"rbid":90005,"rdst":1)");
    ASSERT_EQ(Int(start, "result"), 0) << boost::json::serialize(start);
    // The end must carry the `qtid` its start answered, so the start's result is checked first.
    auto const end = post("QuestEnd", fresh,
        R"(,"qid":112,"qtid":")" + std::string(start.at("qtid").as_string())
            + R"(","qrt":1,"gpoint":100,"gitem":0,"kill":1,"knkill":0,"kill_list":[],"maxcb":3,"gsscnt":0,"chscnt":0,"cricnt":0,"crikill":0,"atkedcnt":0,"bdmg":3000)");
    ASSERT_EQ(Int(end, "result"), 0) << boost::json::serialize(end);
    auto const history = post("RaidHistoryList", fresh, R"(,"rdid":1)");
    EXPECT_TRUE(history.at("gpls").as_array().empty());
    // Exactly one row shows both that the fight was recorded and that no fixture row came along.
    ASSERT_EQ(history.at("ils").as_array().size(), 1u) << boost::json::serialize(history);
    EXPECT_EQ(Int(history.at("ils").as_array().front().as_object(), "rbid"), 90005);

    EXPECT_EQ(answers(seed), seedBefore) << "the seed player's raid answers are unchanged";
}
}

}

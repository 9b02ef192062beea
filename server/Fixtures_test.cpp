/*
 * Tests the shipped fixtures as files on disk, as answers to a client, and as records that refer
 * to one another. The file and record tests parse the JSON themselves, while the two player tests
 * send requests through a ServerTestClient made over the same folder. Those two depend on order:
 * UserEntry yields a user_id, Login turns it into a player_id, and later requests send that as
 * `id`. The second also asks for the seed player's answers before registering, to have something
 * to compare with.
 */
#include "server/ApiCatalogue.h"
#include "server/ServerTestClient.h"

#include <boost/json/parse.hpp>
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <vector>

namespace Brenmar::Server {
namespace {

std::filesystem::path FixtureRoot()
{
    return std::filesystem::path(BRENMAR_SOURCE_DIR) / "server" / "fixtures";
}

// Every JSON file under server/fixtures parses, is an answer object (or a
// bare list of rows) and is named after an API of its folder's kind.
TEST(Fixtures, EveryFileParsesAndIsNamedAfterAnApi)
{
    // Counted so that an empty folder fails at the end instead of passing with nothing checked.
    int checked = 0;
    for (auto const& entry : std::filesystem::recursive_directory_iterator(FixtureRoot())) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json")
            continue;
        SCOPED_TRACE(entry.path().string());
        ++checked;
        std::ifstream file(entry.path(), std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        boost::system::error_code error;
        auto json = boost::json::parse(text.str(), error);
        // Ends the whole test at the first file that does not parse, because the checks below need
        // its value.
        ASSERT_FALSE(error) << error.message();
        EXPECT_TRUE(json.is_object() || json.is_array());
        // A file may leave `result` out, but one that is there must be an integer: 0 passes, "0"
        // and 0.0 do not.
        if (auto const* object = json.if_object(); object && object->contains("result")) {
            EXPECT_TRUE(object->at("result").is_int64());
        }

        // The name without its extension is the API's name, so player/UserInfo.json is looked up
        // as UserInfo.
        auto const* api = ApiCatalogue::Standard().Find(entry.path().stem().string());
        ASSERT_NE(api, nullptr) << "no API of that name";
        // Just the nearest folder is compared, so a file one level deeper, such as
        // player/old/UserInfo.json, fails here.
        std::string folder = entry.path().parent_path().filename().string();
        EXPECT_EQ(folder, api->kind == ApiKind::Master ? "master" : "player");
    }
    EXPECT_GT(checked, 0);
}

// The login order against the shipped fixtures: AppInfo, registration,
// login and the eleven game-start answers all succeed for the new player.
TEST(Fixtures, LoginAndGameStartSucceedForANewPlayer)
{
    ServerTestClient client(FixtureRoot());
    auto appInfo = client.Post("AppInfo", R"({"device_type":1,"ts":"1"})");
    // An assertion rather than an expectation, since the lines below dereference the answer.
    ASSERT_TRUE(appInfo);
    EXPECT_EQ(appInfo->at("result").as_int64(), 0);
    EXPECT_EQ(appInfo->at("ver").as_string(), "1.0.24");

    auto entry = client.Post("UserEntry", R"({"device_type":1,"ts":"2","nnm":"新人","age":1})");
    ASSERT_TRUE(entry);
    std::string userId(entry->at("user_id").as_string());
    // The id comes back as a string but is put into the body without quotes, so a user_id of "12"
    // is sent as the number 12.
    auto login = client.Post("Login", R"({"device_type":1,"ts":"3","uid":)" + userId + "}");
    ASSERT_TRUE(login);
    ASSERT_EQ(login->at("result").as_int64(), 0);
    EXPECT_TRUE(login->at("tutols").is_array());
    std::string player = std::to_string(login->at("player_id").as_int64());

    struct Start {
        char const* api;
        char const* listKey; // the list the answer must carry, or null for a single record
    };
    // The key differs because some answers carry their rows under `ls` and others under a name of
    // their own. WardaneInfo has no list to check, so it is held to the result and the stamp
    // fields alone.
    Start const starts[] = {
        { "UserInfo", "quest_chapter" }, { "MissionList", "normal" }, { "WardaneInfo", nullptr },
        { "UnitList", "ls" }, { "ItemList", "ls" }, { "DeckList", "ls" }, { "EquipList", "ls" },
        { "SkillList", "ls" }, { "TreasureBoxList", "ls" }, { "IconList", "ls" }, { "ShopList", "ls" },
    };
    for (auto const& start : starts) {
        SCOPED_TRACE(start.api);
        auto answer = client.Post(start.api, R"({"device_type":1,"ts":"4","id":)" + player + "}");
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->at("result").as_int64(), 0);
        // These must be strings in each answer, even mst_ver and asset_ver, whose values may look
        // like numbers.
        for (char const* key : { "server_time", "ver", "next_ver", "mst_ver", "asset_ver" })
            EXPECT_TRUE(answer->at(key).is_string()) << key;
        if (start.listKey) {
            EXPECT_TRUE(answer->at(start.listKey).is_array());
        }
    }
    // The name sent at registration has to come back here, which shows that the answer is made for
    // this player.
    auto profile = client.Post("UserInfo", R"({"device_type":1,"ts":"5","id":)" + player + "}");
    ASSERT_TRUE(profile);
    EXPECT_EQ(profile->at("nnm").as_string(), "新人");
    EXPECT_EQ(profile->at("tutorial").as_int64(), 0) << "a new player has not fought the tutorial battle";
}

// A registration starts the new player's own state: what the seed player
// won or holds (kill counts, items, boxes, raid points and score, presents,
// missions, chapters) is
// not the new player's; the starter set its tutorial battle and header need
// (cards, decks, equipment, skills, the hero's gear, icons) and the shop's unbought
// stock are the fixture's. The seed player's answers stay as they were.
TEST(Fixtures, ANewPlayerStartsWithItsOwnStateAndTheSeedKeepsItsOwn)
{
    ServerTestClient client(FixtureRoot());
    // How a new player's value must relate to the seed player's: Empty is an empty list, Zero is
    // the number 0, Starter equals the seed's value, and Own is present but differs from it.
    enum class Start { Empty, Zero, Starter, Own };
    struct Part {
        char const* api;
        char const* key;
        Start start;
    };
    // An API with several rows is asked once per row, as its keys may follow different rules: in
    // WardaneInfo `weaid` matches the seed, `rank` differs and `hplv` is zero.
    Part const parts[] = {
        { "EnemySlayCountList", "ls", Start::Empty },
        { "ItemList", "ls", Start::Empty },
        { "TreasureBoxList", "ls", Start::Empty },
        { "RaidInfo", "rcnt", Start::Zero },
        { "RaidInfo", "ttlsc", Start::Zero },
        { "PresentList", "prls", Start::Own },
        { "MissionList", "normal", Start::Own },
        { "UserInfo", "quest_chapter", Start::Own },
        { "UnitList", "ls", Start::Starter },
        { "DeckList", "ls", Start::Starter },
        { "EquipList", "ls", Start::Starter },
        { "SkillList", "ls", Start::Starter },
        { "IconList", "ls", Start::Starter },
        { "ShopList", "ls", Start::Starter },
        { "WardaneInfo", "weaid", Start::Starter },
        { "WardaneInfo", "sklid", Start::Starter },
        { "WardaneInfo", "rank", Start::Own },
        { "WardaneInfo", "hplv", Start::Zero },
        { "WardaneInfo", "mtatlv", Start::Zero },
    };
    // Gives JSON null when the request fails, the result is not 0 or the key is absent, so the
    // checks below need to handle just that one case.
    auto part = [&](Part const& part, std::string const& player) {
        auto answer = client.Post(part.api, R"({"device_type":1,"ts":"4","id":)" + player + "}");
        return answer && answer->at("result").as_int64() == 0 && answer->contains(part.key) ? answer->at(part.key) : boost::json::value();
    };
    std::string const seed = "601";
    std::vector<boost::json::value> seeds;
    // Taken before the registration, so that a change it makes to the seed player shows up later.
    // The order follows `parts`: seeds[i] belongs to parts[i].
    for (auto const& each : parts)
        seeds.push_back(part(each, seed));

    auto entry = client.Post("UserEntry", R"({"device_type":1,"ts":"2","nnm":"新人","age":1})");
    ASSERT_TRUE(entry);
    auto login = client.Post("Login", R"({"device_type":1,"ts":"3","uid":)" + std::string(entry->at("user_id").as_string()) + "}");
    ASSERT_TRUE(login);
    std::string const player = std::to_string(login->at("player_id").as_int64());
    // With equal ids the comparisons below would set the seed player against itself.
    ASSERT_NE(player, seed);

    for (std::size_t i = 0; i < std::size(parts); ++i) {
        auto const& each = parts[i];
        SCOPED_TRACE(each.api);
        // Without this, a key missing from both players' answers would compare equal as null and
        // pass as Starter.
        ASSERT_FALSE(seeds[i].is_null()) << "the seed player's answer lacks '" << each.key << "'";
        // If the seed's list were empty, an empty list for the new player would not show that
        // nothing was carried over.
        EXPECT_FALSE(seeds[i].is_array() && seeds[i].as_array().empty()) << "the seed holds nothing to leak";
        auto const mine = part(each, player);
        switch (each.start) {
        case Start::Empty:
            EXPECT_EQ(mine, boost::json::value(boost::json::array())) << "starts empty";
            break;
        case Start::Zero:
            EXPECT_EQ(mine, boost::json::value(0)) << "starts at zero";
            break;
        case Start::Starter:
            EXPECT_EQ(mine, seeds[i]) << "the starter set";
            break;
        case Start::Own:
            // Null would also differ from the seed's value, so a failed request has to be ruled
            // out separately.
            EXPECT_FALSE(mine.is_null());
            EXPECT_NE(mine, seeds[i]) << "not the seed player's";
            break;
        }
        // Asked again after the new player's request, so a change made by the registration, the
        // login or that request is caught.
        EXPECT_EQ(part(each, seed), seeds[i]) << "the seed player is unchanged";
    }
}

// The shipped player is consistent with itself: decks, hero slots and
// lists name copies that exist.
TEST(Fixtures, PlayerRecordsReferToOwnedCopies)
{
    // This form of parse throws on bad JSON, which fails the test. The file is read directly, so a
    // bare list is not wrapped as the store would do: the files named below must be objects.
    auto load = [](char const* name) {
        std::ifstream file(FixtureRoot() / "player" / (std::string(name) + ".json"), std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        return boost::json::parse(text.str()).as_object();
    };
    auto ids = [&](char const* name, char const* key) {
        std::set<int64_t> found;
        // Held in a local so that the rows outlive the loop; iterating over the list inside a
        // temporary would leave it dangling.
        auto const answer = load(name);
        for (auto const& row : answer.at("ls").as_array())
            found.insert(row.at(key).as_int64());
        return found;
    };
    auto units = ids("UnitList", "tuid");
    auto equips = ids("EquipList", "twid");
    auto skills = ids("SkillList", "tsid");
    auto const decks = load("DeckList");
    for (auto const& deck : decks.at("ls").as_array()) {
        for (char const* slot : { "m1", "m2", "m3", "m4" }) {
            // Zero is accepted as a slot that names no unit; any other number must be a `tuid`
            // from UnitList.
            int64_t tuid = deck.at(slot).as_int64();
            EXPECT_TRUE(tuid == 0 || units.count(tuid)) << slot << " " << tuid;
        }
    }
    auto hero = load("WardaneInfo");
    // Unlike the deck slots, the hero's slots get no exception for zero. Both `weaid` and `armid`
    // are looked up among the `twid` values of EquipList.
    EXPECT_TRUE(equips.count(hero.at("weaid").as_int64()));
    EXPECT_TRUE(equips.count(hero.at("armid").as_int64()));
    EXPECT_TRUE(skills.count(hero.at("sklid").as_int64()));
    auto icons = ids("IconList", "iid");
    EXPECT_TRUE(icons.count(load("UserInfo").at("fv_tcid").as_int64()));
}

}
}

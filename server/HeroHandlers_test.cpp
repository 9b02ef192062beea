// The hero's skill and equipment edits against the shipped fixture world
// (seed player 601: the hero wears 30001 and 30002 with skill 20001).
#include "server/ServerTestClient.h"

#include <gtest/gtest.h>

#include <boost/json/serialize.hpp>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace Brenmar::Server {
namespace {

// Drives the handlers through a client on the shipped fixtures, always as player 601. Edits are
// judged by asking for the hero again, not by the edit's own answer alone.
class HeroServer : public ::testing::Test {
protected:
    std::optional<boost::json::object> Post(char const* api, std::string const& fields)
    {
        // The stamp grows with each call, so two posts with equal fields still have different
        // bodies and the second is not taken for a resend. `fields` must be empty or begin with a
        // comma, since it is pasted in right after the id.
        return client.Post(api, R"({"device_type":1,"ts":")" + std::to_string(++stamp) + R"(","id":601)" + fields + "}");
    }
    // A missing answer becomes -1, which none of the expected results use, so it fails the
    // comparison instead of throwing.
    static int64_t Result(std::optional<boost::json::object> const& answer) { return answer ? answer->at("result").as_int64() : -1; }
    struct Hero {
        int64_t weaid, armid, sklid;
        bool operator==(Hero const&) const = default;
    };
    Hero Shown()
    {
        auto const hero = Post("WardaneInfo", "");
        if (!hero)
            return { -1, -1, -1 };
        return { hero->at("weaid").as_int64(), hero->at("armid").as_int64(), hero->at("sklid").as_int64() };
    }

    ServerTestClient client { std::string(BRENMAR_SOURCE_DIR) + "/server/fixtures" };
    int stamp = 100;
};

TEST_F(HeroServer, EditsAreKeptAndTheNextHeroAnswerShowsThem)
{
    // Pins the starting state first, so a changed fixture fails here rather than in a confusing
    // case below.
    EXPECT_EQ(Shown(), (Hero { 30001, 30002, 20001 }));
    struct Case {
        char const* api;
        char const* fields;
        int64_t result;
        Hero after;
    };
    // The cases share one server and build on each other, so their order matters: `after` is the
    // whole hero at that point, and a refused case repeats the state before it. The swap of 30002
    // and 30001 passes because only one id in both slots counts as a duplicate. The case with
    // 30003 and 99999 shows that an owned first item is not stored when the second is refused.
    for (Case const& c : {
             Case { "SkillEdit", R"(,"tsid":20002)", 0, { 30001, 30002, 20002 } },
             Case { "SkillEdit", R"(,"tsid":99999)", 80, { 30001, 30002, 20002 } },
             Case { "SkillEdit", R"(,"tsid":-1)", 2, { 30001, 30002, 20002 } },
             Case { "SkillEdit", R"(,"tsid":0)", 0, { 30001, 30002, 0 } },
             Case { "EquipEdit", R"(,"wid":30002,"aid":30001)", 0, { 30002, 30001, 0 } },
             Case { "EquipEdit", R"(,"wid":30003,"aid":30003)", 59, { 30002, 30001, 0 } },
             Case { "EquipEdit", R"(,"wid":30003,"aid":99999)", 28, { 30002, 30001, 0 } },
             Case { "EquipEdit", R"(,"wid":99999,"aid":0)", 28, { 30002, 30001, 0 } },
             Case { "EquipEdit", R"(,"wid":30003)", 2, { 30002, 30001, 0 } },
             Case { "EquipEdit", R"(,"wid":0,"aid":0)", 0, { 0, 0, 0 } },
             Case { "EquipEdit", R"(,"wid":0,"aid":30006)", 0, { 0, 30006, 0 } },
         }) {
        SCOPED_TRACE(std::string(c.api) + c.fields);
        EXPECT_EQ(Result(Post(c.api, c.fields)), c.result);
        EXPECT_EQ(Shown(), c.after);
    }
}

// The client resends the same signed body after a lost answer; the second
// copy is answered again without applying the edit twice.
TEST_F(HeroServer, AReplayedEditChangesNothingTwice)
{
    // The body is kept as a string with a fixed stamp so that both sends are identical byte for
    // byte.
    std::string const body = R"({"device_type":1,"ts":"5000","id":601,"tsid":20003})";
    EXPECT_EQ(Result(client.Post("SkillEdit", body)), 0);
    // A different edit between the two copies makes a replay visible: had the second copy been
    // applied, the skill would be back at 20003 instead of 20004.
    EXPECT_EQ(Result(Post("SkillEdit", R"(,"tsid":20004)")), 0);
    EXPECT_EQ(Result(client.Post("SkillEdit", body)), 0);
    EXPECT_EQ(Shown().sklid, 20004);
}

// Fixture hero: HP level 3, the profile at rank 1 (cap 5), 120 material;
// HP levels 3 and 4 cost 1 each. What is refused changes nothing.
TEST_F(HeroServer, ReinforceStaysWithinCapAndTableAndSpendsTheMaterial)
{
    // Reads level and material together, so each case checks both that the level moved and that
    // the right amount was paid.
    auto const shown = [&] {
        auto const hero = Post("WardaneInfo", "");
        auto const user = Post("UserInfo", "");
        return std::pair { hero ? hero->at("hplv").as_int64() : -1, user ? user->at("staitem").as_int64() : -1 };
    };
    EXPECT_EQ(shown(), (std::pair<int64_t, int64_t> { 3, 120 }));
    struct Case {
        char const* fields;
        int64_t result;
        std::pair<int64_t, int64_t> after;
    };
    // These cases also run in order. Level 6 is past the cap of 5 and level 3 is no gain, so both
    // answer 65; status 5 and a missing level fail the field check with 2. The step from 3 to 5
    // costs 1 + 1 and leaves 118, after which the same request is refused because 5 is now the
    // current level.
    for (Case const& c : {
             Case { R"(,"enhance":0,"level":6)", 65, { 3, 120 } },
             Case { R"(,"enhance":0,"level":3)", 65, { 3, 120 } },
             Case { R"(,"enhance":5,"level":4)", 2, { 3, 120 } },
             Case { R"(,"enhance":0)", 2, { 3, 120 } },
             Case { R"(,"enhance":0,"level":5)", 0, { 5, 118 } },
             Case { R"(,"enhance":0,"level":5)", 65, { 5, 118 } },
         }) {
        SCOPED_TRACE(c.fields);
        EXPECT_EQ(Result(Post("WardaneReinforce", c.fields)), c.result);
        EXPECT_EQ(shown(), c.after);
    }
    // The other statuses keep their fixture levels.
    auto const hero = Post("WardaneInfo", "");
    // Stops the test here when no answer came, since the next line dereferences it.
    ASSERT_TRUE(hero);
    EXPECT_EQ(hero->at("mtatlv").as_int64(), 2);
}

// A purse of 1 against levels 3 → 5 costing 2: refused, nothing spent;
// one step still fits.
TEST(HeroReinforce, RefusesWhatTheMaterialDoesNotCover)
{
    // The process id keeps test processes running at the same time out of each other's directory,
    // and the removal clears what an earlier run with the same id left behind.
    auto const root = std::filesystem::temp_directory_path() / ("brenmar_reinforce_" + std::to_string(getpid()));
    std::filesystem::remove_all(root);
    // The profile is edited in a copy, so the shipped fixtures the other tests read stay
    // unchanged.
    std::filesystem::copy(std::string(BRENMAR_SOURCE_DIR) + "/server/fixtures", root, std::filesystem::copy_options::recursive);
    std::ifstream in(root / "player" / "UserInfo.json");
    auto profile = boost::json::parse(std::string(std::istreambuf_iterator<char>(in), {})).as_object();
    profile["staitem"] = 1;
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the server below reads it.
    std::ofstream(root / "player" / "UserInfo.json", std::ios::trunc) << boost::json::serialize(profile);
    {
        // The inner scope ends the client before its directory is removed.
        ServerTestClient client { root };
        auto const post = [&](std::string const& fields, int stamp) {
            auto const answer = client.Post("WardaneReinforce", R"({"device_type":1,"ts":")" + std::to_string(stamp) + R"(","id":601)" + fields + "}");
            return answer ? answer->at("result").as_int64() : -1;
        };
        EXPECT_EQ(post(R"(,"enhance":0,"level":5)", 1), 68);
        // Succeeds only if the refusal before it left the level at 3 and the 1 material unspent:
        // the step to 4 costs exactly that and leaves 0.
        EXPECT_EQ(post(R"(,"enhance":0,"level":4)", 2), 0);
        auto const user = client.Post("UserInfo", R"({"device_type":1,"ts":"3","id":601})");
        ASSERT_TRUE(user);
        EXPECT_EQ(user->at("staitem").as_int64(), 0);
    }
    std::filesystem::remove_all(root);
}

}
}

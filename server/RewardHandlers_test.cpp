// Receipts on the server against the shipped fixture world: the seed player
// (601) has 300 free and 50 paid gems, 250 recycle points (item 1), two
// bronze keys (item 6) and three locked boxes (the bronze 50001, 600 s to
// unlock, a silver and a gold one); the mailbox holds a present of every
// reward type and one whose time is over; the shop sells a box and potions
// for recycle points, a free icon, potions for an item the player lacks and
// a unit for gems; the raid shop sells BP potions (item 16, 4 held) and
// silver boxes for the raid's points (40 held).
#include "server/PlayerLists.h"
#include "server/ServerTestClient.h"

#include <boost/json/serialize.hpp>
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace Brenmar::Server {
namespace {

// Drives the server as player 601 through a test client: each test posts requests, checks the
// result code and receipt, then asks the list APIs again to see that the change was kept.
// GoogleTest builds a new fixture object per test, so the client and the stamp start afresh, but
// inside one test the state adds up. Later expectations rest on earlier purchases, receipts and
// clock steps, so steps can't be reordered or removed without working the numbers out again.
// Counts are mostly read before a change and compared as differences afterwards.
class RewardServer : public ::testing::Test {
protected:
    // `fields` is a run of JSON members without braces. The stamp goes up on every call, so two
    // posts with the same fields still differ as requests; a body repeated exactly gets its
    // earlier answer back (the mission test relies on that), which would hide checks such as
    // "already started".
    std::optional<boost::json::object> Post(std::string const& api, std::string const& fields = "")
    {
        // The comma is added only when there are fields; a request with none, such as a plain list
        // call, would otherwise end in a stray comma and not be valid JSON.
        return client.Post(api, R"({"device_type":1,"ts":")" + std::to_string(++stamp) + R"(","id":601)" + (fields.empty() ? "" : ",") + fields
                + "}");
    }
    static int64_t Int(boost::json::object const& object, char const* key) { return object.at(key).as_int64(); }
    int64_t Result(std::string const& api, std::string const& fields) { return Int(*Post(api, fields), "result"); }
    // Posts anew on each call, so the rows show the state at that moment; rows kept in a variable
    // don't follow later changes.
    boost::json::array Rows(std::string const& api, char const* key = "ls") { return Post(api)->at(key).as_array(); }
    // The `field` of the row of `api` whose `key` is `id`; -1 when there is none.
    int64_t Field(std::string const& api, char const* key, int64_t id, char const* field)
    {
        // Looks only under the default key `ls`, so lists that use other names, such as the
        // mailbox's `prls`, have to go through Rows. The first matching row wins.
        for (auto const& row : Rows(api)) {
            if (Int(row.as_object(), key) == id)
                return Int(row.as_object(), field);
        }
        return -1;
    }
    // Adds both kinds of gems, so a check on a price or a gift doesn't depend on which kind was
    // spent or credited.
    int64_t Gems() { auto const user = Post("UserInfo"); return Int(*user, "free_pt") + Int(*user, "paid_pt"); }
    // One bad request: a label for the failure message, the members to send and the result code
    // expected.
    struct Refusal {
        char const* what;
        std::string fields;
        int64_t result;
    };
    // Checks the result codes only. That nothing was changed has to be checked by the caller
    // afterwards, by reading a count again.
    void ExpectRefused(std::string const& api, std::initializer_list<Refusal> refusals)
    {
        for (auto const& r : refusals)
            EXPECT_EQ(Result(api, r.fields), r.result) << r.what;
    }

    ServerTestClient client { std::string(BRENMAR_SOURCE_DIR) + "/server/fixtures" };
    int stamp = 100;
};

TEST_F(RewardServer, PresentsAreGrantedOnceAndMoveToTheArchive)
{
    auto const copies = Field("UnitList", "uid", 1006, "cnt");
    // `ptp` 1 addresses the mailbox and 2 the mission rewards; `rcg` 2 takes the presents listed
    // in `pridls`, while 1 takes everything that can be received.
    auto const one = Post("PresentGet", R"("ptp":1,"rcg":2,"pridls":[2])");
    ASSERT_EQ(Int(*one, "result"), 0) << boost::json::serialize(*one);
    auto const& unit = one->at("receive").at("uls").as_array().at(0).as_object();
    EXPECT_EQ(Int(unit, "cnt"), copies + 1) << "the card's resulting count";
    EXPECT_EQ(Field("UnitList", "uid", 1006, "cnt"), copies + 1);
    EXPECT_EQ(Rows("PresentList", "prls").size(), 8u);
    auto const archived = Rows("PresentList", "archives");
    // The archive grows at its end, so the present just received is the last row.
    EXPECT_EQ(Int(archived.back().as_object(), "prid"), 2);
    EXPECT_EQ(archived.back().at("dt").as_string(), ServerTime::Format(client.Now()));

    struct Case {
        char const* fields;
        int64_t result;
    };
    // In order: a present already received, a good present together with the one whose time is
    // over, an empty list where ids are required, and an unknown `ptp`. Present 3 is good by
    // itself, so the second case shows that one bad id refuses the whole request.
    for (auto const& c : { Case { R"("ptp":1,"rcg":2,"pridls":[2])", 11 }, Case { R"("ptp":1,"rcg":2,"pridls":[3,9])", 21 },
             Case { R"("ptp":1,"rcg":2,"pridls":[])", 2 }, Case { R"("ptp":3,"rcg":1)", 2 } })
        EXPECT_EQ(Result("PresentGet", c.fields), c.result) << c.fields;
    EXPECT_EQ(Rows("PresentList", "prls").size(), 8u) << "a refused receipt moves nothing";

    auto const gems = Gems();
    auto const material = Int(*Post("UserInfo"), "staitem");
    auto const boxes = Rows("TreasureBoxList").size();
    auto const all = Post("PresentGet", R"("ptp":1,"rcg":1,"pridls":null)");
    ASSERT_EQ(Int(*all, "result"), 0);
    auto const& receipt = all->at("receive").as_object();
    // 8 presents are left after the first receipt; present 9 stays behind, which makes 7 received
    // and 1 still in the mailbox.
    EXPECT_EQ(receipt.at("pridls").as_array().size(), 7u) << "everything but the present whose time is over";
    EXPECT_EQ(Int(receipt, "free_pt"), 50) << "amounts received";
    EXPECT_EQ(Int(receipt, "emt"), 200);
    EXPECT_EQ(receipt.at("cls").as_array().size(), 1u);
    EXPECT_EQ(Gems(), gems + 50);
    EXPECT_EQ(Int(*Post("UserInfo"), "staitem"), material + 200);
    EXPECT_EQ(Rows("TreasureBoxList").size(), boxes + 1) << "the box present is held";
    // Asking for the key field itself is a test for presence: it gives the id when the row exists
    // and -1 when it doesn't.
    EXPECT_EQ(Field("IconList", "iid", 4, "iid"), 4);
    ASSERT_EQ(Rows("PresentList", "prls").size(), 1u);
    EXPECT_EQ(Int(Rows("PresentList", "prls")[0].as_object(), "prid"), 9);
}

TEST_F(RewardServer, BoxesUnlockOneAtATimeAndOpenForTimeGemsOrAKey)
{
    EXPECT_EQ(Result("OpenBox", R"("ttid":50001,"op":0)"), 2) << "not unlocked";
    auto const started = Post("SetTime", R"("ttid":50001)");
    ASSERT_EQ(Int(*started, "result"), 0);
    EXPECT_EQ(started->at("bx").at("ot").as_string(), ServerTime::Format(client.Now() + std::chrono::seconds(600)));
    EXPECT_EQ(Rows("TreasureBoxList")[0].at("ot").as_string(), started->at("bx").at("ot").as_string());
    EXPECT_EQ(Result("SetTime", R"("ttid":50001)"), 2) << "already started";

    // A second box through the mailbox; it cannot start while the first unlocks.
    ASSERT_EQ(Result("PresentGet", R"("ptp":1,"rcg":2,"pridls":[7])"), 0);
    // The server picks the new box's id, so it is read from the last row, where a newly received
    // box is added.
    auto const second = Int(Rows("TreasureBoxList").back().as_object(), "ttid");
    EXPECT_EQ(Result("SetTime", "\"ttid\":" + std::to_string(second)), 22);

    // Leaves 600 - 61 = 539 seconds on the first box, so there is still time for the gems to buy
    // off.
    client.AdvanceClock(61);
    auto const gems = Gems();
    auto const potions = Field("ItemList", "iid", 2, "cnt");
    // `op` chooses how the box is opened: 0 once its time has run out, 1 by paying gems for the
    // time left, 2 with a key.
    auto const opened = Post("OpenBox", R"("ttid":50001,"op":1)");
    ASSERT_EQ(Int(*opened, "result"), 0) << boost::json::serialize(*opened);
    EXPECT_EQ(Gems(), gems - 1) << "539 s left: one gem";
    EXPECT_EQ(Int(*opened, "free_pt") + Int(*opened, "paid_pt"), gems - 1) << "the answer carries the totals";
    EXPECT_EQ(Int(opened->at("receive").as_object(), "emt"), 50);
    EXPECT_EQ(Field("ItemList", "iid", 2, "cnt"), potions + 2);
    EXPECT_EQ(Field("TreasureBoxList", "ttid", 50001, "ttid"), -1) << "an opened box is gone";

    // This box was never started, since its SetTime was refused with 22; a key opens it all the
    // same.
    auto const keyed = Post("OpenBox", "\"ttid\":" + std::to_string(second) + ",\"op\":2");
    ASSERT_EQ(Int(*keyed, "result"), 0);
    EXPECT_EQ(Int(*keyed, "iid"), 6);
    EXPECT_EQ(Int(*keyed, "cnt"), 1) << "one of the two bronze keys";
    EXPECT_EQ(Field("ItemList", "iid", 6, "cnt"), 1);
    EXPECT_EQ(Result("DeleteBox", "\"ttid\":" + std::to_string(second)), 2) << "already opened";
}

// A gold or rainbow box spawns the player's own raid boss when none is in
// combat: the open answers the boss, and the raid state (RaidInfo, the boss
// itself) holds it, escaping on the raid clock like the fixture's own boss.
TEST_F(RewardServer, AGoldOrRainbowBoxSpawnsAnOwnBossWhenNoneIsInCombat)
{
    // Boxes 60001... of the given kinds, ready to open for time.
    auto give = [&](std::initializer_list<int64_t> kinds) {
        // Writes the section directly and replaces every box the player had, numbering from 60001
        // again on each call. The unlock time lies far in the past, so `op` 0 opens them without a
        // wait.
        client.Server().Players().Change(601, [&](boost::json::object& sections) {
            auto& boxes = sections[PlayerLists::Boxes].emplace_array();
            int64_t ttid = 60001;
            for (auto kind : kinds)
                boxes.push_back(boost::json::object { { "ttid", ttid++ }, { "tid", kind }, { "ot", "2000/01/01 00:00:00" }, { "dcid", 0 } });
        });
    };
    // Opens a box, which must succeed, and gives a copy of the answer's `raid` object, or nothing
    // when the box spawned no boss. The copy is needed because the answer ends with the call.
    auto raidOf = [&](std::string const& fields) {
        auto const opened = Post("OpenBox", fields);
        EXPECT_EQ(Int(*opened, "result"), 0) << boost::json::serialize(*opened);
        auto const* raid = opened->if_contains("raid");
        return raid ? std::optional(raid->as_object()) : std::nullopt;
    };
    // Gives 60001 gold, 60002 bronze, 60003 rainbow and 60004 gold; each is opened once, in a
    // different raid state.
    give({ 3, 1, 4, 3 });
    EXPECT_FALSE(raidOf(R"("ttid":60001,"op":0)")) << "the fixture's own boss is still in combat";
    // An hour is enough for the fixture's own boss to escape. From here no own boss is in combat,
    // so the bronze box's empty result comes from its kind alone.
    client.AdvanceClock(3600);
    EXPECT_FALSE(raidOf(R"("ttid":60002,"op":0)")) << "a bronze box spawns nothing";

    auto const spawned = raidOf(R"("ttid":60003,"op":0)");
    ASSERT_TRUE(spawned) << "the own boss escaped: the rainbow box spawns one";
    auto const rbid = Int(*spawned, "rbid");
    EXPECT_EQ(rbid, 90009) << "after every boss the raid knows";
    EXPECT_EQ(Int(*spawned, "chid"), 112);
    EXPECT_EQ(Int(*spawned, "e_sec"), 3600);
    EXPECT_EQ(Int(*spawned, "bshp"), 20000);
    EXPECT_EQ(spawned->at("rdnm").as_string(), "雪原の魔狼");

    // The same boss has to appear in three separate answers: the raid state, the badges and the
    // boss's own screen.
    auto const info = Post("RaidInfo");
    EXPECT_EQ(Int(*info, "irbid"), rbid);
    EXPECT_EQ(Int(*info, "ichid"), 112);
    EXPECT_EQ(Int(*info, "ibhp"), 20000);
    EXPECT_EQ(Int(*info, "e_sec"), 3600);
    EXPECT_EQ(Int(*Post("BadgeInfo"), "irbid"), rbid);
    auto const boss = Post("RaidBossInfo", "\"rbid\":" + std::to_string(rbid));
    ASSERT_EQ(Int(*boss, "result"), 0) << boost::json::serialize(*boss);
    EXPECT_EQ(Int(*boss, "bst"), 3) << "in combat";
    EXPECT_EQ(Int(*boss, "bhp"), 20000);
    EXPECT_EQ(Int(boss->at("owner").as_object(), "pid"), 601);
    EXPECT_TRUE(boss->at("rnkls").as_array().empty());
    EXPECT_FALSE(raidOf(R"("ttid":60004,"op":0)")) << "the new boss is in combat";
    // 3600 - 600 = 3000 seconds, and both answers must count down from the same escape time.
    client.AdvanceClock(600);
    EXPECT_EQ(Int(*Post("RaidBossInfo", "\"rbid\":" + std::to_string(rbid)), "e_sec"), 3000) << "its screen counts the reception's escape";
    EXPECT_EQ(Int(*Post("RaidInfo"), "e_sec"), 3000);

    // 4200 seconds have now passed since the spawn, beyond the boss's 3600. The raid state drops
    // it, but it can still be asked for by id, with `bst` 2 in place of 3.
    client.AdvanceClock(3600);
    EXPECT_EQ(Int(*Post("RaidInfo"), "irbid"), 0) << "the spawned boss escapes on the clock";
    EXPECT_EQ(Int(*Post("RaidBossInfo", "\"rbid\":" + std::to_string(rbid)), "bst"), 2);

    // Outside the live phase no box spawns.
    give({ 3 });
    // The last own boss has escaped, so a gold box would spawn one again; the phase is the only
    // thing that prevents it.
    ASSERT_TRUE(client.Control("raid", R"({"phase":3})"));
    EXPECT_FALSE(raidOf(R"("ttid":60001,"op":0)"));
}

TEST_F(RewardServer, TheShopSpendsItsCostsAndKeepsItsStock)
{
    ExpectRefused("ShopGet", {
        { "an item the player lacks", R"("swid":4,"swcnt":1)", 20 },
        { "more than the stock", R"("swid":1,"swcnt":6)", 22 },
        { "no such line", R"("swid":99,"swcnt":1)", 2 },
        { "no count", R"("swid":2)", 2 },
    });

    auto const points = Field("ItemList", "iid", 1, "cnt");
    auto const potions = Field("ItemList", "iid", 2, "cnt");
    auto const bought = Post("ShopGet", R"("swid":2,"swcnt":3)");
    ASSERT_EQ(Int(*bought, "result"), 0) << boost::json::serialize(*bought);
    EXPECT_EQ(Int(*bought, "iid"), 1);
    // Three potions at 50 points each; the stock goes from 10 to 7.
    EXPECT_EQ(Int(*bought, "cnt"), points - 150);
    EXPECT_EQ(Int(bought->at("receive").as_object(), "stk"), 7);
    EXPECT_EQ(Field("ShopList", "swid", 2, "stk"), 7);
    EXPECT_EQ(Field("ItemList", "iid", 2, "cnt"), potions + 3);

    // A box line opens at once: its contents come in the receipt.
    auto const box = Post("ShopGet", R"("swid":1,"swcnt":1)");
    ASSERT_EQ(Int(*box, "result"), 0);
    EXPECT_EQ(Int(box->at("receive").as_object(), "emt"), 50);
    EXPECT_EQ(Field("ShopList", "swid", 1, "stk"), 4);

    auto const gems = Gems();
    // Two units at 30 gems each. A `stk` of 0 on this line stands for no limit, and buying leaves
    // it at 0.
    ASSERT_EQ(Result("ShopGet", R"("swid":5,"swcnt":2)"), 0) << "unlimited stock, paid in gems";
    EXPECT_EQ(Gems(), gems - 60);
    EXPECT_EQ(Field("ShopList", "swid", 5, "stk"), 0);
    EXPECT_EQ(Field("UnitList", "uid", 1012, "cnt"), 7) << "5 held, 2 bought";

    ASSERT_EQ(Result("ShopGet", R"("swid":3,"swcnt":1)"), 0) << "the free icon";
    EXPECT_EQ(Result("ShopGet", R"("swid":3,"swcnt":1)"), 22) << "sold out";
    client.AdvanceClock(40 * 24 * 3600);
    // 250 points less 150 for the potions left 100, and the box took more than half of those, so
    // one more potion at 50 can't be paid.
    EXPECT_EQ(Result("ShopGet", R"("swid":2,"swcnt":1)"), 20) << "the recycle points are spent";
    EXPECT_EQ(Result("ShopGet", R"("swid":5,"swcnt":1)"), 0) << "no time limit";
    EXPECT_EQ(Result("ShopGet", R"("swid":4,"swcnt":1)"), 21) << "its time is over";
}

TEST_F(RewardServer, TheRaidShopSpendsRaidPointsOnItsOwnLines)
{
    // The order of the checks shows here. Four boxes would cost 120 of the 40 points held, yet the
    // answer is 22 for the stock of 3; 101 potions would cost 1010, yet the count limit answers
    // first with 2.
    ExpectRefused("ShopGet", {
        { "more boxes than the stock", R"("swid":102,"swcnt":4)", 22 },
        { "more points than held", R"("swid":102,"swcnt":2)", 20 },
        { "more than a hundred at once", R"("swid":101,"swcnt":101)", 2 },
    });
    EXPECT_EQ(Int(*Post("RaidShopList"), "rcnt"), 40) << "refusals spend nothing";

    auto const bought = Post("ShopGet", R"("swid":101,"swcnt":3)");
    ASSERT_EQ(Int(*bought, "result"), 0) << boost::json::serialize(*bought);
    EXPECT_EQ(Int(*bought, "iid"), 17);
    EXPECT_EQ(Int(*bought, "cnt"), 10) << "40 points less three times 10";
    EXPECT_EQ(Field("ItemList", "iid", 16, "cnt"), 4 + 3);
    EXPECT_EQ(Field("ItemList", "iid", 17, "cnt"), -1) << "the points are the raid's, not an item row";
    EXPECT_EQ(Int(*Post("RaidShopList"), "rcnt"), 10);
    EXPECT_EQ(Int(*Post("RaidInfo"), "rcnt"), 10);
    EXPECT_EQ(Field("ShopList", "swid", 4, "stk"), 3) << "the item shop's line of the same reward is its own";
    EXPECT_EQ(Result("ShopGet", R"("swid":102,"swcnt":1)"), 20) << "10 points left for a cost of 30";

    // Only 10 points are left and a box costs 30, so the balance is set directly; 100 - 30 gives
    // the 70 expected below.
    client.Server().Players().Change(601, [](boost::json::object& sections) { sections["raid"].as_object()["rcnt"] = 100; });
    auto const box = Post("ShopGet", R"("swid":102,"swcnt":1)");
    ASSERT_EQ(Int(*box, "result"), 0);
    EXPECT_EQ(Int(box->at("receive").as_object(), "stk"), 2);
    EXPECT_EQ(Int(*box, "cnt"), 70);
    EXPECT_EQ(Field("RaidShopList", "swid", 102, "stk"), 2);
    client.AdvanceClock(12 * 24 * 3600);
    EXPECT_EQ(Result("ShopGet", R"("swid":102,"swcnt":1)"), 21) << "its time is over";
    EXPECT_EQ(Result("ShopGet", R"("swid":101,"swcnt":1)"), 0) << "no time limit";
}

// A mix ranks the card up as far as its spare copies reach; at the highest
// rank the copies left become recycle points at the rarity's rate; the next
// lists agree. The fixture's unit 10005 (rank 1, 3 copies) has rows costing
// 2 and 4; skill 20003 (rarity 2) is at its highest rank with 3 copies.
TEST_F(RewardServer, AMixRanksTheCardUpAndTurnsCopiesPastTheLastRankIntoPoints)
{
    auto const points = Field("ItemList", "iid", 1, "cnt");
    auto const unit = Post("UnitMix", R"("tuid":10005)");
    ASSERT_EQ(Int(*unit, "result"), 0) << boost::json::serialize(*unit);
    EXPECT_EQ(Int(unit->at("unt").as_object(), "rk"), 2);
    // One of the copies held is the card itself and is never spent: 3 held means 2 spare, and the
    // step costing 2 leaves 1.
    EXPECT_EQ(Int(unit->at("unt").as_object(), "cnt"), 1) << "the 2 spare copies paid for one rank; 4 would be needed for the next";
    EXPECT_EQ(Int(*unit, "rcyp"), 0);
    EXPECT_EQ(Field("UnitList", "tuid", 10005, "rk"), 2);
    EXPECT_EQ(Field("UnitList", "tuid", 10005, "cnt"), 1);

    auto const skill = Post("SkillMix", R"("tsid":20003)");
    ASSERT_EQ(Int(*skill, "result"), 0) << boost::json::serialize(*skill);
    EXPECT_EQ(Int(skill->at("skl").as_object(), "rk"), 3);
    EXPECT_EQ(Int(skill->at("skl").as_object(), "cnt"), 1);
    EXPECT_EQ(Int(*skill, "rcyp"), 10) << "2 copies at rarity 2's rate of 5";
    EXPECT_EQ(Field("ItemList", "iid", 1, "cnt"), points + 10);
    EXPECT_EQ(Field("SkillList", "tsid", 20003, "cnt"), 1);

    auto const equip = Post("EquipMix", R"("twid":30002)");
    ASSERT_EQ(Int(*equip, "result"), 70) << "one spare copy pays for no step of 4";

    // The codes tell the cases apart: 2 for a request without a card, 70 for a card with too few
    // spare copies, and a code of its own per card type for one not owned (30, 80 and 28). Unit
    // 10005 now gives 70 because the mix above left it a single copy.
    ExpectRefused("UnitMix", { { "a card the player does not own", R"("tuid":99999)", 30 }, { "no card named", "", 2 },
                                 { "no spare copy", R"("tuid":10001)", 70 }, { "spent already", R"("tuid":10005)", 70 } });
    ExpectRefused("SkillMix", { { "not owned", R"("tsid":99999)", 80 }, { "converted already", R"("tsid":20003)", 70 } });
    ExpectRefused("EquipMix", { { "not owned", R"("twid":99999)", 28 } });
    EXPECT_EQ(Field("ItemList", "iid", 1, "cnt"), points + 10) << "a refused mix changes nothing";
    EXPECT_EQ(Field("EquipList", "twid", 30002, "cnt"), 2);
}

// The fixture's waiting mission rewards: mission 2 (two of item 2, present
// 9002) and event mission 205 (three of item 5010's target, present 9003).
TEST_F(RewardServer, MissionRewardsAreGrantedOnceByPresentIdOrAll)
{
    auto const waiting = [&] { return Int(*Post("BadgeInfo"), "mcnt"); };
    EXPECT_EQ(waiting(), 2);
    // The last case mixes in 9002, which is waiting; it must still be waiting afterwards, because
    // the unknown id refuses the whole request.
    ExpectRefused("PresentGet", {
        { "a present id no mission waits with", R"("ptp":2,"rcg":2,"pridls":[9001])", 11 },
        { "a received mission's present id", R"("ptp":2,"rcg":2,"pridls":[0])", 11 },
        { "one good and one unknown id", R"("ptp":2,"rcg":2,"pridls":[9002,77])", 11 },
    });
    EXPECT_EQ(waiting(), 2) << "a refused receipt changes nothing";

    // The body is written out with a fixed `ts` and sent through the client directly, since the
    // fixture's Post would give the second request a new stamp and it would no longer count as a
    // retry.
    auto const body = R"({"device_type":1,"ts":"mission-one","id":601,"ptp":2,"rcg":2,"pridls":[9002]})";
    auto const one = client.Post("PresentGet", body);
    ASSERT_EQ(Int(*one, "result"), 0) << boost::json::serialize(*one);
    EXPECT_EQ(boost::json::serialize(one->at("receive").at("pridls")), "[9002]");
    EXPECT_EQ(one->at("receive").at("ils").as_array().size(), 1u) << boost::json::serialize(*one);
    auto const items = Field("ItemList", "iid", 2, "cnt");
    auto const again = client.Post("PresentGet", body);
    EXPECT_EQ(boost::json::serialize(*again), boost::json::serialize(*one)) << "a retry is the same answer";
    EXPECT_EQ(Field("ItemList", "iid", 2, "cnt"), items) << "and grants nothing more";
    EXPECT_EQ(waiting(), 1);
    EXPECT_EQ(Int(Post("MissionList")->at("normal").as_array()[1].as_object(), "flg"), 3);
    // The same present under a new stamp is judged as a new request, so it is refused instead of
    // getting the earlier answer.
    EXPECT_EQ(Result("PresentGet", R"("ptp":2,"rcg":2,"pridls":[9002])"), 11) << "received already";

    // `rcg` 1 needs no `pridls` at all; with 9002 received, only 9003 is left to grant.
    auto const all = Post("PresentGet", R"("ptp":2,"rcg":1)");
    ASSERT_EQ(Int(*all, "result"), 0) << boost::json::serialize(*all);
    EXPECT_EQ(boost::json::serialize(all->at("receive").at("pridls")), "[9003]");
    EXPECT_EQ(waiting(), 0);
    EXPECT_EQ(Int(Post("PresentList")->at("prls").as_array()[0].as_object(), "prid") > 0, true) << "the mailbox is untouched";
}
}
}

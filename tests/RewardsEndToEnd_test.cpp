// Receiving a present, opening a box with gems and exchanging in the shop,
// from the client's records over loopback against the local server: each
// changes the player's state on both sides alike, and the next list answer
// shows it. The engine's clock is stepped by hand; the test waits only on
// the socket between frames.
#include "data/DB.h"
#include "data/DataElementUtil.h"
#include "data/player/EquipInfo.h"
#include "data/player/FavoriteIconInfo.h"
#include "data/player/ItemInfo.h"
#include "data/player/MailListInfo.h"
#include "data/player/PlayerAPI.h"
#include "data/player/PresentGetResponse.h"
#include "data/player/ShopInfo.h"
#include "data/player/raid/RaidAPI.h"
#include "data/player/raid/RaidShopInfo.h"
#include "data/player/raid/RaidShopListResponse.h"
#include "data/player/SkillInfo.h"
#include "data/player/TreasureBoxInfo.h"
#include "data/player/OpenBoxResponse.h"
#include "data/player/SkillMixResponse.h"
#include "data/player/UnitInfo.h"
#include "data/player/UnitMixResponse.h"
#include "data/player/User.h"
#include "data/player/UserInfo.h"
#include "foundation/DataLoadCheck.h"
#include "screens/presents/ReceiveResultCellData.h"
#include "screens/presents/ReceiveResultDialog.h"
#include "tests/PlayerOverLoopback.h"

#include <boost/json/serialize.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>

namespace {

using namespace Brenmar;
using namespace Brenmar::Data;

// Fixture that fills the client's player from the local server's own list answers, so both sides
// start out equal. A test then sends an exchange through the client's records, steps frames with
// Run until a callback reports the end, and compares the player with a fresh Refresh. Nothing the
// server says is cached here: each comparison asks again, so it sees the state after the exchange.
class RewardsOverLoopback : public Brenmar::Testing::PlayerOverLoopback {
protected:
    RewardsOverLoopback()
    {
        // The load error is reached through static calls and so outlives a test; clearing it here
        // keeps an earlier test's error out of the first assertion on it.
        DataLoadCheck::ClearLoadDataError();
        // The player as the server answers the game-start lists.
        auto& player = user();
        player.UserInfo = DataElementUtil::GetDataElement<UserInfo>(Text("UserInfo"));
        player.UnitInfoList = DataElementUtil::GetDataElementList<UnitInfo>(Text("UnitList"), "ls").value();
        player.SkillInfoList = DataElementUtil::GetDataElementList<SkillInfo>(Text("SkillList"), "ls").value();
        player.EquipInfoList = DataElementUtil::GetDataElementList<EquipInfo>(Text("EquipList"), "ls").value();
        player.ItemInfoList = DataElementUtil::GetDataElementList<ItemInfo>(Text("ItemList"), "ls").value();
        player.FavoriteIconInfoList = DataElementUtil::GetDataElementList<FavoriteIconInfo>(Text("IconList"), "ls").value();
        player.TreasureBoxInfoList = DataElementUtil::GetDataElementList<TreasureBoxInfo>(Text("TreasureBoxList"), "ls").value();
        player.ShopInfoList = DataElementUtil::GetDataElementList<ShopInfo>(Text("ShopList"), "ls").value();
        // Runs last, when all the lists above are already in the player.
        DataElementUtil::OnRegisteredAllDataLayzSetup();
    }
    // Leaves no load error behind for whichever test runs next in this process.
    ~RewardsOverLoopback() override { DataLoadCheck::ClearLoadDataError(); }

    // What the server answers the player now, as the next refresh reads it.
    boost::json::object Refresh(std::string const& api)
    {
        // The stamp rises with each call, so no two refreshes of a test send the same ts. Without
        // an answer the result is an empty object, and at() on a missing key throws, so a lost
        // answer fails the test instead of comparing as zero.
        auto answer = client.Post(api, R"({"device_type":1,"ts":")" + std::to_string(++refreshStamp) + R"(","id":601})");
        return answer ? *answer : boost::json::object();
    }
    // The answer goes back to JSON text because the DataElementUtil readers in the constructor
    // take text.
    std::string Text(std::string const& api) { return boost::json::serialize(Refresh(api)); }
    // Sends one request per call and returns `field` of the first row whose `key` equals `id`. Any
    // integer field will do, not just counts: the mix test reads "rk" this way.
    int64_t ServerCount(std::string const& api, char const* key, int64_t id, char const* field)
    {
        auto const answer = Refresh(api);
        for (auto const& row : answer.at("ls").as_array()) {
            if (row.at(key).as_int64() == id)
                return row.at(field).as_int64();
        }
        // A missing row gives -1 and not 0, so it can't be mistaken for a row whose count has run
        // down to zero.
        return -1;
    }
    // The server keeps free and paid gems apart, while the client's GetGemCount is one figure; the
    // sum makes them comparable.
    int64_t ServerGems()
    {
        auto const profile = Refresh("UserInfo");
        return profile.at("free_pt").as_int64() + profile.at("paid_pt").as_int64();
    }

    // Frames until `done` (the request clock moved on first).
    bool Run(std::function<bool()> const& done)
    {
        NextCall();
        return RunUntil(done);
    }

    User& Player() { return user(); }
    // The newest dialog text, appended to failed waits: a refused request usually explains itself
    // there. Empty when no dialog was shown.
    std::string Dialogs() const { return scope.dialogs.texts.empty() ? std::string() : scope.dialogs.texts.back(); }

    // Incremented before use, so the first refresh sends "1001".
    int refreshStamp = 1000;
};

TEST_F(RewardsOverLoopback, APresentReachesThePlayerAndLeavesTheMailbox)
{
    // The constructor's lists must have loaded cleanly, or the counts below would be compared
    // against a half-filled player.
    ASSERT_FALSE(DataLoadCheck::IsLoadDataError());
    // Read before the request goes out, because the callback changes this count.
    auto const potions = Player().GetItemCount(2);
    bool done = false;
    // The failure handler does nothing, so a refused request leaves `done` false and shows up as a
    // failed wait with the dialog's text.
    PlayerAPI::RequestPresentGet(Net::ProcessType::Present, Net::ReceiveType::Single, { 5 },
        [&](Net::PLResponse<PresentGetResponse> const& response) {
            // As the received-rewards dialog applies a receipt.
            Player().UpdateItemInfos(response.Data()->Receive()->GetItemInfos());
            done = true;
        },
        PlayerAPI::Failing<PresentGetResponse>({}));
    ASSERT_TRUE(Run([&] { return done; })) << Dialogs();
    // Present 5 carries three of item 2. The fixed figure matters: the comparison with the server
    // alone would also pass if neither side had changed.
    EXPECT_EQ(Player().GetItemCount(2), potions + 3);
    EXPECT_EQ(ServerCount("ItemList", "iid", 2, "cnt"), Player().GetItemCount(2));
    auto const mailbox = Refresh("PresentList");
    for (auto const& present : mailbox.at("prls").as_array())
        EXPECT_NE(present.at("prid").as_int64(), 5) << "received presents leave the mailbox";
}

TEST_F(RewardsOverLoopback, ABoxStartedThenOpenedWithGems)
{
    // A reference into the player's list, good only until the box is removed further down.
    auto& box = *Player().TreasureBoxInfoList.at(0);
    bool started = false;
    box.OnSetTime([&](auto const&) { started = true; }, {});
    ASSERT_TRUE(Run([&] { return started; })) << Dialogs();
    EXPECT_TRUE(box.OpenTime().has_value());
    // Both sides are read at index 0, which relies on the client keeping the boxes in the server's
    // order.
    EXPECT_EQ(Refresh("TreasureBoxList").at("ls").as_array().at(0).at("ot").as_string(), box.ot) << "both sides hold the same open time";

    // Taken after the start and before the opening, so the difference is the opening's alone.
    auto const material = Player().GetEnahceMaterialCount();
    std::optional<std::int64_t> opened;
    // The transaction is copied out while the box is still in the list; the later checks use the
    // copy. Of the receipt, the callback applies only the item records.
    box.OnOpenBox(TreasureBoxOpenType::Gem, [&](OpenBoxResponse const& answer) { opened = box.Transaction(); Player().UpdateItemInfos(answer.Receive()->GetItemInfos()); },
        {});
    ASSERT_TRUE(Run([&] { return opened.has_value(); })) << Dialogs();
    // The client's box is taken out here, before the list sizes are compared at the end.
    Player().RemoveTreasureBoxInfoList(TransactionId(*opened));
    EXPECT_EQ(Player().GetGemCount(), ServerGems()) << "the gems the opening cost";
    // Pins the absolute figure, 350 - 1 = 349: the comparison with the server alone would miss a
    // cost that is wrong on both sides.
    EXPECT_EQ(Player().GetGemCount(), 350 - 1) << "ten minutes left: one gem";
    EXPECT_EQ(Player().GetEnahceMaterialCount(), material + 50) << "the box's material is applied on the client too";
    EXPECT_EQ(Refresh("UserInfo").at("staitem").as_int64(), Player().GetEnahceMaterialCount());
    EXPECT_EQ(ServerCount("ItemList", "iid", 2, "cnt"), Player().GetItemCount(2));
    // A copy of the array, since the answer it comes from is a temporary that ends with this
    // statement.
    auto const left = Refresh("TreasureBoxList").at("ls").as_array();
    EXPECT_TRUE(std::none_of(left.begin(), left.end(), [&](auto const& row) { return row.at("ttid").as_int64() == *opened; })) << "the opened box is gone";
    EXPECT_EQ(left.size(), Player().TreasureBoxInfoList.size()) << "both sides hold the others";
}

TEST_F(RewardsOverLoopback, AnExchangeWhoseAnswerIsLostIsAppliedOnce)
{
    // Must be set before the exchange is sent. With times 1 only the first ShopGet is hit, so the
    // retry gets its answer.
    auto added = client.Control("fault", R"({"api":"ShopGet","kind":"drop","times":1})");
    ASSERT_TRUE(added);
    // Borrowed from the player's list, which goes on owning the line throughout the test.
    ShopInfo* line = nullptr;
    for (auto const& held : Player().ShopInfoList) {
        if (held->swid == 2)
            line = held.get();
    }
    ASSERT_NE(line, nullptr);
    // Counters and not flags, so a callback that runs twice before the wait ends reads as 2.
    int completions = 0;
    int errors = 0;
    line->OnShopGet([&](ShopInfo&) { ++completions; }, [&](Net::APIResultCode) { ++errors; });
    ASSERT_TRUE(Run([&] { return completions + errors > 0; })) << Dialogs();
    EXPECT_EQ(completions, 1);
    // Were both requests applied, the stock would have fallen by two, to 8.
    EXPECT_EQ(line->Stock(), 9) << "one exchange, though the request went twice";
    EXPECT_EQ(ServerCount("ShopList", "swid", 2, "stk"), 9);
    EXPECT_EQ(Player().GetReyclePointCount(), 200);
    // Item 1 is where the server keeps the recycle points, so this is the other side of the check
    // above.
    EXPECT_EQ(ServerCount("ItemList", "iid", 1, "cnt"), 200);
    EXPECT_EQ(Player().GetItemCount(2), ServerCount("ItemList", "iid", 2, "cnt"));
    // Two records prove that the fault struck; without this the test could pass on an exchange
    // that was answered the first time.
    EXPECT_EQ(client.Server().Requests().RecordsOf("ShopGet").size(), 2u) << "the retry reached the server";
}

}

// Every exchange of both shops, one after another, as their screens send
// them: a box (opened at once), a potion, a free icon, a unit for gems, an
// item for gems; a raid potion and a silver box for raid points, then one
// refused for want of points. After each, the player's records equal what
// the server's next lists say.
TEST_F(RewardsOverLoopback, EachExchangeChangesExactlyWhatTheServersNextListsSay)
{
    // Kept for the whole test: its lines are exchanged below, and their stock is compared with the
    // server's after each step.
    std::shared_ptr<RaidShopListResponse> raidShop;
    RaidAPI::RequestRaidShopList([&](Net::PLResponse<RaidShopListResponse> const& response) { raidShop = response.Data(); });
    ASSERT_TRUE(Run([&] { return raidShop != nullptr; })) << Dialogs();
    auto const pointItem = raidShop->RaidPointItemId();
    // The raid points come with the raid shop's answer, so they're put among the player's items
    // before the first comparison reads them there.
    Player().UpdateItemInfos(InfoList<ItemInfo> { std::make_shared<ItemInfo>(pointItem, raidShop->RaidPointItemCount()) });

    // Compares the whole player, not just what an exchange should touch, so an unwanted side
    // effect shows as well. The checks don't stop at the first mismatch, and the trace names the
    // step in every failure.
    auto expectSameAsServer = [&](std::string const& what) {
        SCOPED_TRACE(what);
        EXPECT_EQ(Player().GetGemCount(), ServerGems());
        EXPECT_EQ(Player().GetEnahceMaterialCount(), Refresh("UserInfo").at("staitem").as_int64());
        // Named so that the answer outlives the loop over its rows; the same holds for the unit,
        // icon and raid answers below.
        auto const items = Refresh("ItemList");
        for (auto const& row : items.at("ls").as_array())
            EXPECT_EQ(Player().GetItemCount(static_cast<std::int32_t>(row.at("iid").as_int64())), row.at("cnt").as_int64()) << "item " << row.at("iid");
        auto const unitAnswer = Refresh("UnitList");
        auto const& units = unitAnswer.at("ls").as_array();
        // Equal sizes together with a match for each server row leave no room for an extra unit on
        // the client.
        EXPECT_EQ(Player().UnitInfoList.size(), units.size());
        for (auto const& row : units) {
            // The pointer is tested before its count is read, so a unit the client lacks is
            // reported and doesn't crash the test.
            auto const held = Player().GetUnitInfo(TransactionId(row.at("tuid").as_int64()));
            EXPECT_TRUE(held && held->cnt == row.at("cnt").as_int64()) << "unit " << row.at("tuid");
        }
        EXPECT_EQ(Player().EquipInfoList.size(), Refresh("EquipList").at("ls").as_array().size());
        // Sorted before comparing, since the two sides may list icons in different orders; an icon
        // held twice on one side still shows.
        std::vector<std::int64_t> serverIcons, clientIcons;
        auto const icons = Refresh("IconList");
        for (auto const& row : icons.at("ls").as_array())
            serverIcons.push_back(row.at("iid").as_int64());
        for (auto const& icon : Player().FavoriteIconInfoList)
            clientIcons.push_back(icon->iid);
        std::sort(serverIcons.begin(), serverIcons.end());
        std::sort(clientIcons.begin(), clientIcons.end());
        EXPECT_EQ(clientIcons, serverIcons);
        // Asks the server once per line. A line it no longer lists comes back as -1 and fails the
        // comparison.
        for (auto const& line : Player().ShopInfoList)
            EXPECT_EQ(line->Stock(), ServerCount("ShopList", "swid", line->swid, "stk")) << "line " << line->swid;
        auto const raidAnswer = Refresh("RaidShopList");
        EXPECT_EQ(Player().GetItemCount(pointItem), raidAnswer.at("rcnt").as_int64()) << "raid points";
        for (auto const& line : raidShop->RaidShopList())
            EXPECT_EQ(line->Stock(), ServerCount("RaidShopList", "swid", line->swid, "stk")) << "raid line " << line->swid;
    };
    // Proves the starting point equal, so a later mismatch belongs to the exchange named in its
    // trace.
    expectSameAsServer("before any exchange");

    // The return type is spelled out because a ShopInfo pointer and nullptr would not deduce to
    // one type. Null when no line has this swid.
    auto itemLine = [&](std::int32_t swid) -> ShopInfo* {
        for (auto const& held : Player().ShopInfoList)
            if (held->swid == swid)
                return held.get();
        return nullptr;
    };
    // The player isn't reset between passes: what one line costs or gives is still there for the
    // next, so the order is part of the case.
    for (std::int32_t swid : { 1, 2, 3, 5, 8 }) {
        auto* line = itemLine(swid);
        ASSERT_NE(line, nullptr) << swid;
        // Three states: empty while no answer has come, then true or false. The wait can thus end
        // on a refusal too.
        std::optional<bool> succeeded;
        // The callbacks only note how the call ended. Whatever changes in the player is the work
        // of OnShopGet, and that is what the comparison tests.
        line->OnShopGet([&](ShopInfo&) { succeeded = true; }, [&](Net::APIResultCode) { succeeded = false; });
        ASSERT_TRUE(Run([&] { return succeeded.has_value(); })) << Dialogs();
        EXPECT_TRUE(*succeeded) << "line " << swid;
        expectSameAsServer("after the item shop's line " + std::to_string(swid));
    }
    // Returns a shared pointer, so the line stays alive during its exchange whatever happens to
    // the list.
    auto raidLine = [&](std::int32_t swid) -> std::shared_ptr<RaidShopInfo> {
        for (auto const& held : raidShop->RaidShopList())
            if (held->swid == swid)
                return held;
        return nullptr;
    };
    struct RaidExchange {
        std::int32_t swid, count;
        bool succeeds;
    };
    // 40 points: 10 for a potion, 30 for the box, then none left.
    for (auto const& [swid, count, succeeds] : { RaidExchange { 101, 1, true }, RaidExchange { 102, 1, true }, RaidExchange { 101, 1, false } }) {
        auto line = raidLine(swid);
        ASSERT_NE(line, nullptr) << swid;
        std::optional<bool> succeeded;
        line->OnShopGet(count, [&](RaidShopInfo&) { succeeded = true; }, [&](Net::APIResultCode) { succeeded = false; });
        ASSERT_TRUE(Run([&] { return succeeded.has_value(); })) << Dialogs();
        // The third exchange needs 10 points with 40 - 10 - 30 = 0 left, so false is the right
        // ending; the comparison after it shows that the refusal left both sides in agreement.
        EXPECT_EQ(*succeeded, succeeds) << "raid line " << swid;
        expectSameAsServer("after the raid shop's line " + std::to_string(swid) + " x" + std::to_string(count));
    }
}

namespace {

// The present box's receipts as the dialogs apply them: one present, then
// everything that can be received; every row and every merged record
// equals what the server's next answers say.
TEST_F(RewardsOverLoopback, PresentsReceivedOneThenAllEqualTheServersNextAnswers)
{
    bool listed = false;
    // Only success is reported, so a failed list request ends as a failed wait.
    user().RequestMailListInfo([&] { listed = true; });
    ASSERT_TRUE(Run([&] { return listed; })) << Dialogs();
    // Receipts change this same mailbox, and its remaining mails and archives are read again at
    // the end.
    auto mailbox = user().MailListInfo;
    ASSERT_TRUE(mailbox);

    // Receives `mails` (all that can be, when none) and applies the receipt; its rows.
    auto receive = [&](std::vector<std::shared_ptr<MailInfo>> mails) {
        // The receipt and the end are tracked apart, so a null receipt still ends the wait and is
        // then reported as such.
        std::shared_ptr<PresentGetReceiveInfo> receipt;
        bool ended = false;
        auto done = [&](std::shared_ptr<PresentGetReceiveInfo> const& got) {
            receipt = got;
            ended = true;
        };
        if (mails.empty())
            mailbox->OnAllRewardReceive(done);
        else
            mailbox->OnRewardReceived(done, std::move(mails));
        // EXPECT is needed here: ASSERT returns without a value, which a lambda returning rows
        // can't do.
        EXPECT_TRUE(Run([&] { return ended; })) << Dialogs();
        EXPECT_TRUE(receipt);
        // No rows come back in this case, so the caller's ASSERT on the row count stops the test
        // before it indexes them.
        if (!receipt)
            return std::vector<Brenmar::Menu::ReceiveResultCellData> {};
        Brenmar::Menu::ReceiveResultDialogData data(*receipt);
        // The rows are built before the receipt is applied to the player; both steps work from the
        // same receive info.
        auto rows = Brenmar::Menu::ReceiveResultDialog::RowsOf(*data.ReceiveInfo);
        Brenmar::Menu::ReceiveResultDialog::Apply(*data.ReceiveInfo);
        return rows;
    };

    auto const gems = Player().GetGemCount();
    // A copy of the pointer, so the mail stays valid once it has left the mailbox.
    auto const first = mailbox->GetMailInfos().front();
    ASSERT_EQ(first->MailId(), 1u) << "the login bonus, newest without a limit";
    auto rows = receive({ first });
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].GemCount, 50);
    EXPECT_EQ(Player().GetGemCount(), gems + 50);
    EXPECT_EQ(Player().GetGemCount(), ServerGems());

    // Read again after the first present, so the differences below belong to the second receipt
    // only.
    auto const material = Player().GetEnahceMaterialCount();
    auto const potions = Player().GetItemCount(2);
    // An empty list asks for everything that can be received.
    rows = receive({});
    EXPECT_EQ(mailbox->GetMailInfos().size(), 1u) << "only the expired present stays";
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[0].EnhanceMaterialCount, 200);
    EXPECT_EQ(Player().GetEnahceMaterialCount(), material + 200);
    EXPECT_EQ(Refresh("UserInfo").at("staitem").as_int64(), Player().GetEnahceMaterialCount());
    // Rows differ in what they carry, so each is checked only for the records it has.
    for (auto const& row : rows) {
        if (row.UnitInfo) {
            auto const held = Player().GetUnitInfo(TransactionId(row.UnitInfo->TransactionId()));
            ASSERT_TRUE(held);
            EXPECT_EQ(ServerCount("UnitList", "tuid", row.UnitInfo->TransactionId(), "cnt"), held->Count());
        }
        if (row.SkillInfo) {
            // The row's count can equal the server's total only because the player had none of
            // this skill; for a skill already held it would be just the part added.
            EXPECT_EQ(ServerCount("SkillList", "tsid", row.SkillInfo->TransactionId(), "cnt"), row.Count) << "a new skill: its whole count";
        }
        if (row.ItemInfo) {
            EXPECT_EQ(ServerCount("ItemList", "iid", row.ItemInfo->ItemId(), "cnt"), Player().GetItemCount(row.ItemInfo->ItemId()));
            // The item row must account for the entire growth in potions since the baseline.
            EXPECT_EQ(row.Count, Player().GetItemCount(2) - potions);
        }
    }

    // The history and what is left, as the server's next list has them.
    auto const answer = Refresh("PresentList");
    // Pairs of id and date, sorted, so the order of the two histories doesn't matter but a
    // differing date does.
    std::vector<std::pair<std::int64_t, std::string>> serverHistory, clientHistory;
    for (auto const& row : answer.at("archives").as_array())
        serverHistory.emplace_back(row.at("prid").as_int64(), std::string(row.at("dt").as_string()));
    for (auto const& mail : mailbox->archives)
        clientHistory.emplace_back(mail->MailId(), mail->dt);
    std::sort(serverHistory.begin(), serverHistory.end());
    std::sort(clientHistory.begin(), clientHistory.end());
    EXPECT_EQ(clientHistory, serverHistory);
    ASSERT_EQ(answer.at("prls").as_array().size(), 1u);
    // Present 9 is the one left over, the expired present counted in the mailbox above.
    EXPECT_EQ(answer.at("prls").as_array()[0].at("prid").as_int64(), 9);
}

}

// A card's rank-up with its spare copies: the record takes the answer's rank
// and count, the copies past the last rank add recycle points, and the
// server's next lists say the same.
TEST_F(RewardsOverLoopback, AMixRanksTheCardUpOnBothSides)
{
    // Generic over the list, so it serves both units and skills; the match is on the transaction,
    // not the card's kind.
    auto find = [](auto const& list, std::int64_t id) {
        for (auto const& card : list) {
            if (card->TransactionId() == id)
                return card;
        }
        // An empty pointer of the list's own element type, which lets both returns deduce to the
        // same type.
        return decltype(list.front()) {};
    };
    auto unit = find(Player().UnitInfoList, 10005);
    ASSERT_TRUE(unit);
    bool ranked = false;
    // Set only when the answer adds no recycle points; any other answer leaves it false and the
    // wait fails.
    unit->OnEnhanceUnit([&](UnitMixResponse const& answer) { ranked = answer.rcyp == 0; }, {});
    ASSERT_TRUE(Run([&] { return ranked; })) << Dialogs();
    EXPECT_EQ(unit->Rank(), 2);
    EXPECT_EQ(unit->Count(), 1);
    EXPECT_EQ(ServerCount("UnitList", "tuid", 10005, "rk"), 2);

    // Read after the unit's mix, so the gain below comes from the skill alone.
    auto const points = Player().GetReyclePointCount();
    auto skill = find(Player().SkillInfoList, 20003);
    ASSERT_TRUE(skill);
    // -1 stands for no answer yet, so that a gain of zero would also end the wait.
    std::int32_t gained = -1;
    skill->OnEnhanceSkill([&](SkillMixResponse const& answer) { gained = answer.rcyp; }, {});
    ASSERT_TRUE(Run([&] { return gained >= 0; })) << Dialogs();
    EXPECT_EQ(gained, 10);
    EXPECT_EQ(skill->Count(), 1);
    EXPECT_EQ(Player().GetReyclePointCount(), points + 10);
    EXPECT_EQ(ServerCount("ItemList", "iid", 1, "cnt"), Player().GetReyclePointCount());
    EXPECT_EQ(ServerCount("SkillList", "tsid", 20003, "cnt"), 1);
}

// The raid shop: the count dialog's limits and texts, the rows, the raid's
// end date and points, and what an exchange redraws or reloads.

#include "raid/shop/RaidShopMenu.h"

#include "data/master/ItemData.h"
#include "data/master/RaidData.h"
#include "data/master/RewardData.h"
#include "data/master/SalesData.h"
#include "data/player/ItemInfo.h"
#include "data/player/raid/RaidShopInfo.h"
#include "data/player/raid/RaidShopListResponse.h"
#include "foundation/StringExtensions.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "raid/RaidView.h"
#include "raid/shop/RaidShopDialog.h"
#include "raid/testing/RaidWorld.h"
#include "screens/parts/ScreenViews.h"
#include "ui/MessageDialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace Brenmar::Menu {
namespace {

using platform::http::FakeReply;
using PlayerWorld = Data::Testing::PlayerWorld;

// The same id as the raid row the fixture adds, so that SetRaidData finds it.
constexpr int RaidId = 3;
// The item that serves as raid points; the JSON below writes the same 17 as a literal.
constexpr int PointItem = 17;

// One shop line as the server sends it. `rpcnt` is the pieces per exchange, `ctv` the cost, `stk`
// the stock left and `mstk` its limit, where -1 makes the line unlimited. `swid` has to be one of
// the sales ids the fixture adds.
std::string Line(int swid, int rpcnt, int ctv, int stk, int mstk)
{
    return "{\"swid\":" + std::to_string(swid) + ",\"sort\":1,\"rpcg\":4,\"rpcnt\":" + std::to_string(rpcnt) + ",\"stk\":" + std::to_string(stk)
        + ",\"mstk\":" + std::to_string(mstk) + ",\"ctcg\":4,\"ctiid\":17,\"ctv\":" + std::to_string(ctv) + ",\"rt\":\"\"}";
}

// A whole list answer: the points held and the lines joined by commas, with none before the first
// so that the JSON stays valid. No lines give an empty array.
std::string List(int points, std::vector<std::string> const& lines)
{
    std::string text = "\"riid\":17,\"rcnt\":" + std::to_string(points) + ",\"ls\":[";
    for (std::size_t i = 0; i < lines.size(); ++i)
        text += (i ? "," : "") + lines[i];
    return PlayerWorld::Answer(text + "]");
}

std::shared_ptr<Data::RaidShopInfo> Info(std::string const& json)
{
    auto info = std::make_shared<Data::RaidShopInfo>(Json::Read<Data::RaidShopInfo>(Json::Parse(json)));
    // A failed check marks the test as failed but still returns the info, as EXPECT doesn't stop
    // the function.
    EXPECT_TRUE(info->Validation());
    return info;
}

// Each test gets a fresh world with three sales that give item 41 for item 17, one raid, and a
// user who owns 2 of item 41. Points come from Points() or from a scripted list.
class RaidShopTest : public ::testing::Test {
protected:
    RaidShopTest()
    {
        auto& t = world.Tables();
        world.Add(t.ItemDatas, R"({"item_id":17,"name":"討伐の証"})");
        world.Add(t.ItemDatas, R"({"item_id":41,"name":"ポーション"})");
        world.Add(t.RewardDatas, R"({"reward_id":18,"reward_type":4,"reward_target_id":41})");
        world.Add(t.RewardDatas, R"({"reward_id":20,"reward_type":4,"reward_target_id":17})");
        for (int id : { 101, 102, 103 })
            world.Add(t.SalesDatas, "{\"sales_id\":" + std::to_string(id) + R"(,"name":"ポーション","reward_id":18,"cost_reward_id":20})");
        // Linked after both tables are filled, since the sales name their rewards by id.
        world.Link(t.RewardDatas, t.SalesDatas);
        world.AddLinked(t.RaidDatas, R"({"rdid":3,"riid":17,"p3edt":"2027/01/12 23:59:59"})");
        // The 2 owned here is the starting amount in the dialog's before and after texts.
        world.User().ItemInfoList = { std::make_shared<Data::ItemInfo>(41, 2) };
    }

    void Open(std::string const& answer, int raidId = RaidId)
    {
        // The answer is scripted before the screen starts, because entering it sends the request.
        world.transport.Script(FakeReply::Ok(answer));
        RaidShopMenu::StartMenu(raidId);
        // Waits until the scripted answer has been used up, not just until the screen exists. A
        // failed ASSERT leaves only this helper, not the calling test.
        ASSERT_TRUE(world.RunUntil([&] { return Menu() && MenuController::IsUIEnable() && world.transport.ScriptedLeft() == 0; }))
            << "the raid shop has opened";
        world.Frames(3);
    }
    RaidShopMenu* Menu() const { return dynamic_cast<RaidShopMenu*>(world.controller->GetCurrentMenu()); }
    // Keeps the shop's own lines from the description of the whole screen: first the points and
    // end date, then the rows.
    std::vector<std::string> Look() const
    {
        std::vector<std::string> lines;
        for (auto& line : RaidView::Describe(world.engine)) {
            if (line.starts_with("raid shop"))
                lines.push_back(line);
        }
        return lines;
    }
    // Opens the dialog on its own, without the shop screen, so nothing is exchanged when it
    // closes.
    RaidShopDialog* OpenDialog(std::shared_ptr<Data::RaidShopInfo> info)
    {
        RaidShopDialog::Open(std::make_shared<RaidShopDialogData>(std::move(info)));
        return world.OpenedDialog<RaidShopDialog>();
    }
    void Points(int count) { world.User().UpdateItemInfos(Data::InfoList<Data::ItemInfo> { std::make_shared<Data::ItemInfo>(PointItem, count) }); }

    Testing::RaidWorld world;
};

// Each case lets a different limit win: points (200 / 30 = 6), stock (50 affordable but 2 left),
// the cap (500 affordable, unlimited stock), 29 points against a cost of 30, no points at all, and
// a negative stock that counts as 0.
TEST_F(RaidShopTest, TheMostExchangesAtOnceAreTheStockThePointsAndAHundred)
{
    struct Case {
        int ctv, points, stk, mstk, most;
    } const cases[] = {
        { 30, 200, 10, 10, 6 },
        { 30, 1500, 2, 3, 2 },
        { 10, 5000, 0, -1, 100 },
        { 30, 29, 10, 10, 0 },
        { 10, 0, 10, 10, 0 },
        { 10, 100, -4, 10, 0 },
    };
    for (auto const& c : cases) {
        auto const info = Info(Line(101, 1, c.ctv, c.stk, c.mstk));
        EXPECT_EQ(RaidShopDialog::MaxCountOf(*info, c.points), c.most) << c.ctv << "/" << c.points << "/" << c.stk;
    }
}

TEST_F(RaidShopTest, TheCountDialogShowsWhatIsOwnedBeforeAndAfter)
{
    // Set before the dialog opens, because OnOpen reads the owned amounts only once.
    Points(200);
    auto* dialog = OpenDialog(Info(Line(101, 3, 30, 10, 10)));
    ASSERT_NE(dialog, nullptr);
    // 200 points at a cost of 30 pay for 6, which is below the stock of 10.
    EXPECT_EQ(dialog->maxCount, 6);
    EXPECT_EQ(ScreenViews::TextOf(dialog->textSaleName), "ポーション x3");
    struct Step {
        char const* tap;
        int count;
        bool back, next;
    } const steps[] = {
        { nullptr, 1, false, true },
        { "BtnNext", 2, true, true },
        { "BtnMax", 6, true, false },
        { "BtnBack", 5, true, true },
    };
    // Walks the count through both ends of its range. The first step taps nothing and checks the
    // state at opening; at 6 the next and max buttons go off together, and one step back turns
    // them on again.
    for (auto const& step : steps) {
        if (step.tap)
            world.Tap(step.tap);
        EXPECT_EQ(dialog->ExchangeNum, step.count) << (step.tap ? step.tap : "opened");
        EXPECT_EQ(ScreenViews::TextOf(dialog->textExchangeNum), std::to_string(step.count));
        EXPECT_EQ(dialog->btnBack->Interactable(), step.back) << step.count;
        EXPECT_EQ(dialog->btnNext->Interactable(), step.next) << step.count;
        EXPECT_EQ(dialog->btnMax->Interactable(), step.next) << step.count;
    }
    // Goes from 5 to 4, so that the texts are checked at a count that isn't at a limit.
    world.Tap("BtnBack");
    // 4 exchanges of 3 with 2 owned.
    EXPECT_EQ(ScreenViews::TextOf(dialog->textAfterPossession), "14");
    // 200 held less 4 exchanges at 30.
    EXPECT_EQ(ScreenViews::TextOf(dialog->textAfterCost), "80");
    EXPECT_TRUE(dialog->btnExchange->Interactable());
}

TEST_F(RaidShopTest, TooFewPointsForOneAllowNothingAndShowTheShortfallInRed)
{
    Points(29);
    auto* dialog = OpenDialog(Info(Line(101, 1, 30, 10, 10)));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->maxCount, 0);
    EXPECT_FALSE(dialog->btnExchange->Interactable());
    // The count stays 1 although none is allowed, so the text shows 29 - 30. Comparing with Red's
    // own result keeps the test free of how red is written.
    EXPECT_EQ(dialog->textAfterCost->GetText(), StringExtensions::Red("-1"));
}

TEST_F(RaidShopTest, TheRowsAndTheRaidsPointsAndEndDate)
{
    // A sold-out line, a limited one with stock left and an unlimited one. The last has stock 0 as
    // well, yet shows neither a stock nor "sold out", because its limit is -1.
    Open(List(12345, { Line(101, 3, 1500, 0, 3), Line(102, 1, 30, 2, 3), Line(103, 1, 10, 0, -1) }));
    EXPECT_EQ(Look(), (std::vector<std::string> {
                          "raid shop: 所持 : 12,345 ポイント, until 2027/01/12 23:59:59",
                          "raid shop row Normal_0: ポーション x3, cost 1,500, あと 0, sold out",
                          "raid shop row Normal_1: ポーション x1, cost 30, あと 2",
                          "raid shop row Normal_2: ポーション x1, cost 10",
                      }));
}

TEST_F(RaidShopTest, WithoutTheRaidsMasterTheDateAndPointsAreEmpty)
{
    // No raid row has id 99, so the lookup in SetRaidData fails while the list itself still
    // arrives.
    Open(List(0, { Line(102, 1, 30, 2, 3) }), 99);
    EXPECT_EQ(ScreenViews::TextOf(Menu()->pointText), "");
    EXPECT_EQ(ScreenViews::TextOf(Menu()->endDateText), "");
}

TEST_F(RaidShopTest, AnExchangeRedrawsAndTheStaleRefusalsReload)
{
    // Code 0 is the success. The four codes that reload are the refusals OnRaidShopExchange
    // handles by name; 3 stands for the others, which don't ask for the list again.
    struct Case {
        int code;
        bool reloads;
    } const cases[] = { { 0, false }, { 16, true }, { 20, true }, { 21, true }, { 22, true }, { 3, false } };
    Open(List(100, { Line(102, 1, 30, 3, 3) }));
    for (auto const& c : cases) {
        // The posted requests are cleared each round, so the counts below belong to one exchange.
        world.transport.ClearPosted();
        world.Tap("Normal_0/CellButton");
        auto* dialog = world.OpenedDialog<RaidShopDialog>();
        ASSERT_NE(dialog, nullptr);
        world.transport.Script(FakeReply::Ok(PlayerWorld::Ok));
        // The success answer carries the new stock 2 and 70 points, which is 100 less the cost of
        // 30. The redraw is checked against these values.
        if (c.code == 0)
            world.transport.Script(FakeReply::Ok(PlayerWorld::Answer(R"("receive":{"swid":102,"stk":2,"ils":[{"iid":41,"cnt":3}]},"iid":17,"cnt":70)")));
        else
            world.transport.Script(FakeReply::Ok("{\"result\":" + std::to_string(c.code) + ",\"server_time\":\"2026/12/26 10:00:00\"}"));
        // Queued last, because the list is requested only after the refusal has arrived. It is
        // left out where no reload is expected.
        if (c.reloads)
            world.transport.Script(FakeReply::Ok(List(100, { Line(102, 1, 30, 3, 3) })));
        world.Tap("BtnExchange");
        world.RunRequests();
        EXPECT_EQ(world.Posted("ShopGet"), 1u) << c.code;
        // The success must post no list request: its redraw comes from the exchange's answer
        // alone.
        EXPECT_EQ(world.Posted("RaidShopList"), c.reloads ? 1u : 0u) << c.code;
        if (c.code == 0) {
            EXPECT_EQ(Look().at(0), "raid shop: 所持 : 70 ポイント, until 2027/01/12 23:59:59");
            EXPECT_EQ(Look().at(1), "raid shop row Normal_0: ポーション x1, cost 30, あと 2") << "the row redrawn with its new stock";
        }
        // The message or the standard error closes before the next round.
        for (int i = 0; i < 3 && world.Find<MessageDialog>(); ++i) {
            ASSERT_NE(world.OpenedDialog<MessageDialog>(), nullptr);
            world.Tap("ButtonPositive");
            ASSERT_TRUE(world.Gone<MessageDialog>());
        }
        world.Frames(5);
    }
}

// After a refusal the reloaded list is exactly the server's next one: rows
// added, dropped, sold out or unlimited, and the points it carries.
TEST_F(RaidShopTest, TheReloadAfterARefusalShowsExactlyTheNextList)
{
    // The refusal's code, the list the server sends next and the lines the screen must then show.
    struct Case {
        int code;
        std::string next;
        std::vector<std::string> look;
    };
    // The order matters: each case taps the first row of the list before it, so that row needs
    // stock and a price the points can pay. After code 20, for example, 40 points and a cost of 20
    // allow the one left in stock. The empty list comes last because it leaves no row to tap.
    std::vector<Case> const cases = {
        { 16, List(100, { Line(102, 1, 30, 3, 3), Line(101, 2, 1500, 0, -1), Line(103, 1, 10, 0, 5) }),
            { "raid shop: 所持 : 100 ポイント, until 2027/01/12 23:59:59", "raid shop row Normal_0: ポーション x1, cost 30, あと 3",
                "raid shop row Normal_1: ポーション x2, cost 1,500", "raid shop row Normal_2: ポーション x1, cost 10, あと 0, sold out" } },
        { 20, List(40, { Line(101, 3, 20, 1, 1) }),
            { "raid shop: 所持 : 40 ポイント, until 2027/01/12 23:59:59", "raid shop row Normal_0: ポーション x3, cost 20, あと 1" } },
        { 22, List(100, { Line(103, 1, 10, 2, 5), Line(102, 1, 30, 0, 3) }),
            { "raid shop: 所持 : 100 ポイント, until 2027/01/12 23:59:59", "raid shop row Normal_0: ポーション x1, cost 10, あと 2",
                "raid shop row Normal_1: ポーション x1, cost 30, あと 0, sold out" } },
        { 21, List(100, {}), { "raid shop: 所持 : 100 ポイント, until 2027/01/12 23:59:59" } },
    };
    // The starting list for the first case; its first row costs 30 with 100 points held, so the
    // exchange button is enabled.
    Open(List(100, { Line(102, 1, 30, 3, 3), Line(101, 1, 10, 5, 5) }));
    for (auto const& c : cases) {
        SCOPED_TRACE(c.code);
        // Each case refuses an exchange from the list the last one left.
        world.transport.ClearPosted();
        // The first row's button; a recycled view hidden under the list may share its name.
        auto const controls = world.inspector.VisibleControls();
        auto const first = std::find_if(controls.begin(), controls.end(), [](auto const& info) {
            return info.path.find("/Normal_0") != std::string::npos && info.name == "CellButton";
        });
        // Checked before the iterator is used in the tap below.
        ASSERT_NE(first, controls.end());
        ASSERT_EQ(world.inspector.Tap(*first->control).result, platform::ui::UiInspector::TapResult::Tapped);
        ASSERT_NE(world.OpenedDialog<RaidShopDialog>(), nullptr);
        // Replies are used in the order they are queued, so the refusal precedes the reloaded
        // list.
        world.transport.Script(FakeReply::Ok(PlayerWorld::Ok));
        world.transport.Script(FakeReply::Ok("{\"result\":" + std::to_string(c.code) + ",\"server_time\":\"2026/12/26 10:00:00\"}"));
        world.transport.Script(FakeReply::Ok(c.next));
        world.Tap("BtnExchange");
        world.RunRequests();
        // One reload per refusal; a second request would find no scripted answer.
        ASSERT_EQ(world.Posted("RaidShopList"), 1u);
        for (int i = 0; i < 3 && world.Find<MessageDialog>(); ++i) {
            ASSERT_NE(world.OpenedDialog<MessageDialog>(), nullptr);
            world.Tap("ButtonPositive");
            ASSERT_TRUE(world.Gone<MessageDialog>());
        }
        world.Frames(5);
        // Rows in their order on the list (recycled views come in any order).
        auto look = Look();
        // The first line holds the points and date and stays in place. The rows sort by the number
        // in their name, which works as text only up to Normal_9.
        std::sort(look.begin() + 1, look.end());
        // Compares the full set of lines, so a row left over from the previous list would fail the
        // test as surely as a missing one.
        EXPECT_EQ(look, c.look);
    }
}

}
}

// The item shop's lines and products: what a panel shows for each kind of
// line, and an exchange against a scripted server, with a box line handed to
// the result screen.

#include "data/master/FavoriteIconData.h"
#include "data/master/ItemData.h"
#include "data/master/ProductData.h"
#include "data/master/RankData.h"
#include "data/master/RewardData.h"
#include "data/master/SalesData.h"
#include "data/master/TreasureBoxData.h"
#include "data/master/UnitData.h"
#include "data/master/UnitRankData.h"
#include "data/player/FavoriteIconInfo.h"
#include "data/player/ItemInfo.h"
#include "data/player/ProductInfo.h"
#include "data/player/ShopGetReceiveInfo.h"
#include "data/player/ShopInfo.h"
#include "data/player/SpawnRaidBossInfo.h"
#include "data/player/TreasureBoxResultLink.h"
#include "data/player/UnitInfo.h"
#include "data/player/UserInfo.h"
#include "data/testing/PlayerWorld.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using namespace Brenmar;
using namespace Brenmar::Data;
using Testing::PlayerWorld;

// A box result screen that records what it was handed.
class RecordingBoxScreen : public TreasureBoxResultLink {
public:
    // Only notes the call and applies nothing from the receive record, so a test can tell what the
    // exchange applied itself from what it left to the screen.
    void StartMenu(std::shared_ptr<TreasureBoxData> box, std::shared_ptr<ShopGetReceiveInfo> receive, std::shared_ptr<SpawnRaidBossInfo>,
        bool isSpawnRaid, std::string backMenuName) override
    {
        // The entry joins box name, number of units, spawn flag and back menu with slashes: one
        // unit with a spawn gives "銀の宝箱/1/spawn/ShopMenu".
        calls.push_back(box->Name() + "/" + std::to_string(receive->UnitInfos().size()) + "/" + (isSpawnRaid ? "spawn" : "none") + "/" + backMenuName);
    }
    std::vector<std::string> calls;
};

// Holds one small shop: the constructor fills the master tables, then the player's records, then
// runs the lazy setup. GoogleTest builds a fresh fixture for each test, so a test may change
// stock, items or icons without disturbing the next.
class Shop : public ::testing::Test {
protected:
    Shop()
    {
        auto& t = world.Tables();
        world.Add(t.ItemDatas, R"({"item_id":1,"name":"リサイクルポイント"})");
        world.Add(t.ItemDatas, R"({"item_id":40,"name":"銀の鍵"})");
        world.Add(t.ItemDatas, R"({"item_id":41,"name":"ポーション"})");
        world.Add(t.UnitDatas, R"({"unit_id":1001,"name":"剣士","rarity":4})");
        world.Add(t.UnitDatas, R"({"unit_id":1002,"name":"弓兵","rarity":4})");
        world.Add(t.UnitDatas, R"({"unit_id":1003,"name":"魔導士","rarity":4})");
        for (auto rank : { 1, 2, 3 })
            world.Add(t.RankDatas, "{\"rank_id\":" + std::to_string(rank) + "}");
        world.Add(t.UnitRankDatas, R"({"unit_id":1001,"rank":1,"next_rank_exp":1})");
        world.Add(t.UnitRankDatas, R"({"unit_id":1001,"rank":2})");
        world.Add(t.UnitRankDatas, R"({"unit_id":1002,"rank":1,"next_rank_exp":3})");
        world.Add(t.UnitRankDatas, R"({"unit_id":1002,"rank":2})");
        world.Add(t.UnitRankDatas, R"({"unit_id":1003,"rank":1})");
        world.Add(t.FavoriteIconDatas, R"({"icon_id":3,"name":"猫"})");
        world.Add(t.TreasureBoxDatas, R"({"treasure_box_id":1,"name":"銀の宝箱","cost":7})");
        // Rewards: 11 the key item, 12 gems, 13..15 units, 16 the icon, 17 a box, 18 potions, 19 recycle points.
        world.Add(t.RewardDatas, R"({"reward_id":11,"reward_type":4,"reward_target_id":40})");
        world.Add(t.RewardDatas, R"({"reward_id":12,"reward_type":6})");
        world.Add(t.RewardDatas, R"({"reward_id":13,"reward_type":1,"reward_target_id":1001})");
        world.Add(t.RewardDatas, R"({"reward_id":14,"reward_type":1,"reward_target_id":1002})");
        world.Add(t.RewardDatas, R"({"reward_id":15,"reward_type":1,"reward_target_id":1003})");
        world.Add(t.RewardDatas, R"({"reward_id":16,"reward_type":5,"reward_target_id":3})");
        world.Add(t.RewardDatas, R"({"reward_id":17,"reward_type":7,"reward_target_id":1})");
        world.Add(t.RewardDatas, R"({"reward_id":18,"reward_type":4,"reward_target_id":41})");
        world.Add(t.RewardDatas, R"({"reward_id":19,"reward_type":4,"reward_target_id":1})");
        // The cost rewards agree with the lines below: 501 costs reward 11, which is item 40, and
        // its line says ctcg 4 and ctiid 40. Likewise 507 costs reward 19, item 1. The others
        // point at reward 12, the gems.
        world.Add(t.SalesDatas, R"({"sales_id":501,"name":"ポーション","detail":"回復","reward_id":18,"cost_reward_id":11,"banner_image_id":"bn501"})");
        world.Add(t.SalesDatas, R"({"sales_id":502,"name":"ポーション","reward_id":18,"cost_reward_id":12})");
        world.Add(t.SalesDatas, R"({"sales_id":503,"name":"剣士","reward_id":13,"cost_reward_id":12})");
        world.Add(t.SalesDatas, R"({"sales_id":504,"name":"弓兵","reward_id":14,"cost_reward_id":12})");
        world.Add(t.SalesDatas, R"({"sales_id":505,"name":"魔導士","reward_id":15,"cost_reward_id":12})");
        world.Add(t.SalesDatas, R"({"sales_id":506,"name":"猫","reward_id":16,"cost_reward_id":12})");
        world.Add(t.SalesDatas, R"({"sales_id":507,"name":"銀の宝箱","reward_id":17,"cost_reward_id":19})");
        world.Add(t.ProductDatas, R"({"id":31,"name":"ダイヤ100個","price":1200,"icon_image_id":"p31","banner_image_id":"b31"})");
        // Comes after the rows of both tables are in, because each sale names its rewards by id.
        world.Link(t.RewardDatas, t.SalesDatas);

        auto& user = world.User();
        // Gems are counted as free plus paid, 30 + 5 = 35. The staitem of 10 is the enhancement
        // material that later grows to 16.
        user.UserInfo = DataElementUtil::GetDataElement<UserInfo>(R"({"free_pt":30,"paid_pt":5,"staitem":10})");
        user.ItemInfoList = *DataElementUtil::GetDataElements<ItemInfo>(R"([{"iid":40,"cnt":5},{"iid":41,"cnt":2},{"iid":1,"cnt":100}])");
        user.UnitInfoList = *DataElementUtil::GetDataElements<UnitInfo>(
            R"([{"tuid":1,"uid":1001,"rk":2,"cnt":1},{"tuid":2,"uid":1002,"rk":1,"cnt":2}])");
        user.FavoriteIconInfoList = *DataElementUtil::GetDataElements<FavoriteIconInfo>(R"([{"tiid":8,"iid":3}])");
        // The lines cover the edge cases: 501 is limited and sold out, 502 is unlimited and free
        // and ends exactly at the world's current time, 503 ends one second later, and 504 to 507
        // carry no end at all. Changing a number here changes expected texts in several tests.
        user.ShopInfoList = *DataElementUtil::GetDataElements<ShopInfo>(
            R"([{"swid":501,"rpcg":4,"rpcnt":2,"stk":0,"mstk":5,"ctcg":4,"ctiid":40,"ctv":3,"rt":""},
                {"swid":502,"rpcg":4,"rpcnt":1,"stk":0,"mstk":-1,"ctcg":0,"ctv":0,"rt":"2026/12/26 10:00:00"},
                {"swid":503,"rpcg":1,"rpcnt":2,"stk":1,"mstk":1,"ctv":10,"rt":"2026/12/26 10:00:01"},
                {"swid":504,"rpcg":1,"rpcnt":1,"stk":1,"mstk":1,"ctv":10},
                {"swid":505,"rpcg":1,"rpcnt":2,"stk":1,"mstk":1,"ctv":10},
                {"swid":506,"rpcg":5,"rpcnt":1,"stk":1,"mstk":1,"ctv":50},
                {"swid":507,"rpcg":7,"rpcnt":1,"stk":3,"mstk":3,"ctcg":4,"ctiid":1,"ctv":40}])");
        // Both records share product 31 and differ only in rt and flg, so any difference between
        // their panels comes from those two fields.
        user.ProductInfoList = *DataElementUtil::GetDataElements<ProductInfo>(R"([{"pdid":31,"rt":90,"flg":1},{"pdid":31,"rt":-1,"flg":0}])");
        // Must stay last: lazy setup is where a line looks for its sales master, and a missing one
        // is a data error, so tables and player lists have to be filled before it.
        DataElementUtil::OnRegisteredAllDataLayzSetup();
    }

    // A panel whose every part is an object of its own, each named like its part.
    struct Panel {
        // Each helper creates one scene object, files a raw pointer under the part's name and
        // returns a Ref to the same part. The update writes through the Ref and the test reads
        // back through the map.
        explicit Panel(platform::engine::Engine& engine)
        {
            auto text = [&](char const* name) {
                auto& t = engine.CreateObject(name).AddComponent<platform::ui::Text>();
                texts[name] = &t;
                return platform::engine::Ref<platform::ui::Text>(&t);
            };
            auto image = [&](char const* name) {
                auto& i = engine.CreateObject(name).AddComponent<platform::ui::Image>();
                images[name] = &i;
                return platform::engine::Ref<platform::ui::Image>(&i);
            };
            auto object = [&](char const* name) {
                auto& o = engine.CreateObject(name);
                objects[name] = &o;
                return platform::engine::Ref<platform::engine::SceneObject>(&o);
            };
            // The order must follow the declaration of ShopInfo::UIParts: nine texts, three
            // images, five objects. Two swapped parts of the same type would still compile, and
            // the checks would then read the wrong part.
            shop = { text("TextReplaceCount"), text("TextStock"), text("TextCost"), text("TextShopItemName"), text("TextShopItemDescription"),
                text("TextCardLv"), text("TextAmount"), text("TextCostItemName"), text("TextCostItemCount"), image("ImageCostItem"),
                image("ImageBanner"), image("ImageBuyButton"), object("GoImageCostItem"), object("GoDetail"), object("GoSpaceForDetail"),
                object("GoDetailCardLv"), object("GoStock") };
            // The stock text, the cost image and the stock object are shared with the shop parts,
            // so one name finds them for either kind of panel.
            product = { text("TextProductName"), shop.TextStock, text("TextPrice"), image("ImageProduct"), shop.ImageCostItem, shop.GoStock };
        }
        // An unknown name throws from at(), so a misspelt part cannot pass as an empty text.
        std::string Text(char const* name) const { return texts.at(name)->GetText(); }
        // Looks through objects, then texts, then images, which works because no name is used in
        // two maps. ActiveSelf is the part's own flag, and since each part sits on an object of
        // its own, hiding one does not show in another's result.
        bool Shown(char const* name) const
        {
            if (auto found = objects.find(name); found != objects.end())
                return found->second->ActiveSelf();
            if (auto found = texts.find(name); found != texts.end())
                return found->second->Object().ActiveSelf();
            return images.at(name)->Object().ActiveSelf();
        }
        ShopInfo::UIParts shop;
        ProductInfo::UIParts product;
        std::map<std::string, platform::ui::Text*> texts;
        std::map<std::string, platform::ui::Image*> images;
        std::map<std::string, platform::engine::SceneObject*> objects;
    };

    // Gives the player's own record, not a copy, so changes made by an exchange are visible
    // through it. A wrong id throws instead of yielding null.
    ShopInfo& Line(std::int32_t swid)
    {
        for (auto const& line : world.User().ShopInfoList) {
            if (line->swid == swid)
                return *line;
        }
        throw std::logic_error("no line " + std::to_string(swid));
    }

    PlayerWorld world;
};

TEST_F(Shop, PanelTextsForEachKindOfLine)
{
    struct Case {
        std::int32_t swid;
        std::map<std::string, std::string> texts;
        std::map<std::string, bool> shown;
    };
    Case const cases[] = {
        { 501, // potions for keys, limited stock sold out
            { { "TextStock", "残り 0個" }, { "TextShopItemName", "ポーション" }, { "TextShopItemDescription", "回復" },
                { "TextAmount", "所持数: 2 → 4" }, { "TextReplaceCount", "×2" }, { "TextCostItemCount", "5個 → 2個" }, { "TextCost", "3" },
                { "TextCostItemName", "銀の鍵" } },
            { { "GoStock", true }, { "GoDetailCardLv", false }, { "GoDetail", true }, { "GoSpaceForDetail", true },
                { "TextCostItemName", true }, { "GoImageCostItem", true }, { "ImageCostItem", true } } },
        { 502, // free, unlimited stock
            { { "TextCost", "無料" }, { "TextCostItemCount", "<color=#4169E1>無料</color>" }, { "TextAmount", "所持数: 2 → 3" } },
            { { "GoStock", false }, { "TextCostItemName", false }, { "GoImageCostItem", false }, { "ImageCostItem", false } } },
        { 503, // a unit at max rank: 40 points a copy, two copies
            { { "TextCardLv", "現在Lv: <color=#FFA500>2(Max)</color>" }, { "TextAmount", "獲得BRポイント: 80" }, { "TextCost", "10" },
                { "TextCostItemName", "ダイヤ" }, { "TextCostItemCount", "35個 → 25個" } },
            { { "GoDetailCardLv", true }, { "GoDetail", true } } },
        { 504, // a unit one copy short of its next rank
            { { "TextCardLv", "現在Lv: 1" }, { "TextAmount", "枚数: 1/3 → 2/3" } }, { { "GoDetailCardLv", true } } },
        { 505, // a unit not held: a plain line
            { { "TextAmount", "所持数: 0 → 2" } }, { { "GoDetailCardLv", false }, { "GoDetail", true } } },
        { 506, // an icon
            { { "TextAmount", "所持数: 0 → 1" } }, { { "GoDetail", false }, { "GoSpaceForDetail", false } } },
    };
    for (auto const& c : cases) {
        // A new panel for each case keeps texts and flags left by an earlier line from satisfying
        // a later check.
        Panel panel(world.engine);
        Line(c.swid).UpdateUIParts(panel.shop, false);
        for (auto const& [name, text] : c.texts)
            EXPECT_EQ(panel.Text(name.c_str()), text) << c.swid << " " << name;
        for (auto const& [name, shown] : c.shown)
            EXPECT_EQ(panel.Shown(name.c_str()), shown) << c.swid << " " << name;
        // Comparing the two conditions checks both directions: a free line must be green, and a
        // line with a price must not be. A plain white button has full red and so does not count
        // as green.
        auto const green = panel.images.at("ImageBuyButton")->GetColor();
        EXPECT_EQ(green.g == 1.0f && green.r < 1.0f, Line(c.swid).Cost() == 0) << c.swid << ": only a free line turns the button green";
    }
    // Checked after the loop, so a load failure raised by any of the lines fails the test.
    EXPECT_FALSE(world.LoadFailed());
}

TEST_F(Shop, LineFlagsAndTheBanner)
{
    EXPECT_FALSE(Line(501).HasStock()) << "limited, none left";
    EXPECT_TRUE(Line(502).HasStock()) << "unlimited with 0 left";
    EXPECT_TRUE(Line(502).IsStockUnlimited());
    EXPECT_TRUE(Line(501).HasCostItemId());
    EXPECT_FALSE(Line(501).HasTimeLimit());
    EXPECT_FALSE(Line(501).IsTimeLimitOver());
    // The end itself already counts as over: 502 ends at exactly 10:00:00 and is closed, while
    // 503, one second later, is still open.
    EXPECT_TRUE(Line(502).IsTimeLimitOver()) << "ends at the server-relative now";
    EXPECT_FALSE(Line(503).IsTimeLimitOver()) << "ends a second from now";
    EXPECT_TRUE(Line(506).HasFavoriteIcon()) << "the icon is owned";
    // The answer follows the player's current icon list, so emptying the list flips it with no new
    // setup of the line.
    world.User().FavoriteIconInfoList.clear();
    EXPECT_FALSE(Line(506).HasFavoriteIcon());
    EXPECT_FALSE(Line(501).HasFavoriteIcon()) << "not an icon line";

    Panel banner(world.engine);
    // With isBanner set, the stock text is still written, while the amount text keeps its initial
    // empty value.
    Line(501).UpdateUIParts(banner.shop, true);
    EXPECT_EQ(banner.Text("TextStock"), "残り 0個");
    EXPECT_EQ(banner.Text("TextAmount"), "") << "a banner fills nothing else";

    EXPECT_THROW(DataElementUtil::GetDataElement<ShopInfo>(R"({"swid":501,"ctv":-5})"), std::exception) << "a negative price fails its answer";
}

TEST_F(Shop, ProductPanelsShowTheYenPriceAndTheOnceOnlyStock)
{
    auto& user = world.User();
    Panel once(world.engine);
    user.ProductInfoList[0]->UpdateUIParts(once.product, false);
    EXPECT_EQ(once.Text("TextProductName"), "ダイヤ100個");
    // The literal is split on purpose: a hex escape takes in every hex digit that follows, so
    // without the break the 1 of "1,200" would become part of \xA5.
    EXPECT_EQ(once.Text("TextPrice"), "\xEF\xBF\xA5" "1,200") << "U+FFE5 and grouped digits";
    // A product with flg 1 shows a stock of one, while flg 0 leaves the text empty and hides the
    // stock object.
    EXPECT_EQ(once.Text("TextStock"), "残り 1個");
    EXPECT_TRUE(once.Shown("GoStock"));
    EXPECT_FALSE(once.Shown("ImageCostItem"));

    Panel always(world.engine);
    user.ProductInfoList[1]->UpdateUIParts(always.product, true);
    EXPECT_EQ(always.Text("TextStock"), "");
    EXPECT_FALSE(always.Shown("GoStock"));

    auto const now = DB::GetTimeNow();
    // A product's rt counts minutes, unlike the date text of a shop line: 90 gives an end 90 * 60
    // = 5400 seconds from now, and -1 gives no end.
    EXPECT_EQ(user.ProductInfoList[0]->GetRemainTime(), now.AddSeconds(90 * 60));
    EXPECT_FALSE(user.ProductInfoList[1]->GetRemainTime().has_value());
}

// The counts are checked inside the completion, which proves that the answer was applied before
// the completion ran and not merely by the end of the test.
TEST_F(Shop, AnExchangeAppliesTheAnswerThenCompletes)
{
    // A potion line paid with keys: stock, gems and the key count from the answer, the potions merged.
    world.ScriptAppInfoFirst(PlayerWorld::Answer(R"("receive":{"swid":501,"stk":4,"emt":6,"ils":[{"iid":41,"cnt":4}],"cls":[{"tiid":9,"iid":3}]},)"
                                                 R"("iid":40,"cnt":2,"free_pt":30,"paid_pt":5)"));
    // Without this counter the test would also pass if the completion never ran, since its checks
    // would be skipped.
    int completions = 0;
    Line(501).OnShopGet(
        [&](ShopInfo& line) {
            ++completions;
            EXPECT_EQ(&line, &Line(501));
            EXPECT_EQ(line.Stock(), 4);
            // The answer's cnt is the new total and not a difference: 2 replaces the 5 held, which
            // matches the price of 3.
            EXPECT_EQ(world.User().GetItemCount(40), 2) << "the keys paid";
            // Received items are totals too: cnt 4 replaces 2, where adding would give 6.
            EXPECT_EQ(world.User().GetItemCount(41), 4) << "the potions received";
            // The material, in contrast, is added: 10 held plus emt 6 makes 16.
            EXPECT_EQ(world.User().GetEnahceMaterialCount(), 16);
            // The received icon has the same iid 3 as the owned one but its own tiid 9, and it is
            // kept as a second record.
            EXPECT_EQ(world.User().FavoriteIconInfoList.size(), 2u);
        },
        [](Net::APIResultCode) { FAIL(); });
    world.RunRequests();
    EXPECT_EQ(completions, 1);
    // The request sends swcnt 1 although the line gives 2 potions, so it does not carry the number
    // of items received.
    EXPECT_NE(world.LastBody().find(R"("id":7001,"swid":501,"swcnt":1})"), std::string::npos) << world.LastBody();
}

TEST_F(Shop, ABoxLineGoesToTheResultScreenWithItsMaterialAndIconsApplied)
{
    auto screen = std::make_shared<RecordingBoxScreen>();
    world.engine.Services().Set<TreasureBoxResultLink>(screen);
    // The raid part names boss 5 but chapter 0. ValidateSpawn drops a record only when it has no
    // boss, so this one reaches Validation, which rejects it for the chapter.
    auto const answer = PlayerWorld::Answer(R"("receive":{"swid":507,"stk":2,"emt":6,"uls":[{"tuid":3,"uid":1003,"rk":1,"cnt":1}],)"
                                            R"("cls":[{"tiid":9,"iid":3}]},"iid":1,"cnt":60,"free_pt":30,"paid_pt":5,"raid":{"rbid":5,"chid":0})");
    world.ScriptAppInfoFirst(answer);
    int completions = 0;
    int errors = 0;
    Line(507).OnShopGet([&](ShopInfo&) { ++completions; }, [&](Net::APIResultCode) { ++errors; });
    world.RunRequests();
    EXPECT_EQ(completions, 0) << "a spawn without its chapter fails the answer";
    EXPECT_EQ(errors, 1);
    // The refused answer carried stk 2, so a stock still at 3 shows that validation comes before
    // anything is applied.
    EXPECT_EQ(Line(507).Stock(), 3) << "and changes nothing";

    // The same answer with chapter 9. Validation asks only that both ids are above zero.
    auto const good = PlayerWorld::Answer(R"("receive":{"swid":507,"stk":2,"emt":6,"uls":[{"tuid":3,"uid":1003,"rk":1,"cnt":1}],)"
                                          R"("cls":[{"tiid":9,"iid":3}]},"iid":1,"cnt":60,"free_pt":30,"paid_pt":5,"raid":{"rbid":5,"chid":9})");
    world.ScriptAppInfoFirst(good);
    Line(507).OnShopGet([&](ShopInfo&) { ++completions; }, [](Net::APIResultCode) { FAIL(); });
    world.RunRequests();
    EXPECT_EQ(completions, 1);
    ASSERT_EQ(screen->calls.size(), 1u);
    EXPECT_EQ(screen->calls[0], "銀の宝箱/1/spawn/ShopMenu");
    EXPECT_EQ(Line(507).Stock(), 2);
    // 100 recycle points less the price of 40, taken from the answer's cnt of 60.
    EXPECT_EQ(world.User().GetReyclePointCount(), 60) << "the cost paid";
    EXPECT_EQ(world.User().GetEnahceMaterialCount(), 16) << "the material received reaches the player on a box line too";
    EXPECT_EQ(world.User().FavoriteIconInfoList.size(), 2u) << "and so does the icon";
    EXPECT_EQ(world.User().GetUnitInfo(TransactionId(3)), nullptr) << "the cards are the result screen's to apply";

    // With no result screen in the build the contents are applied here, so nothing is lost.
    world.engine.Services().Set<TreasureBoxResultLink>(std::shared_ptr<TreasureBoxResultLink>());
    // Scripted again because the previous exchange used up its reply.
    world.ScriptAppInfoFirst(good);
    Line(507).OnShopGet([&](ShopInfo&) { ++completions; }, [](Net::APIResultCode) { FAIL(); });
    world.RunRequests();
    // The counter carries on from the exchange before, so 2 means one more completion.
    EXPECT_EQ(completions, 2);
    EXPECT_NE(world.User().GetUnitInfo(TransactionId(3)), nullptr);
}

// Feeds three kinds of failure through the same exchange and expects one error action, one dialog
// and an unchanged player each time.
TEST_F(Shop, EveryFailureEndsInTheErrorActionOnce)
{
    struct Case {
        char const* what;
        std::vector<platform::http::FakeReply> replies;
        Net::APIResultCode code;
    };
    auto const shortage = R"({"result":16,"server_time":"2026/12/26 10:00:00"})";
    // In the first and third case an Ok reply comes ahead of the failing one, so the failure falls
    // on the second request. The network case scripts four refusals, enough to use up every try.
    // Only a readable answer brings a code of its own, here 16 for ShortageOfPoint; the other two
    // end as Undefined.
    std::vector<Case> const cases = {
        { "a result code", { platform::http::FakeReply::Ok(PlayerWorld::Ok), platform::http::FakeReply::Ok(shortage) },
            Net::APIResultCode::ShortageOfPoint },
        { "the network, every try", std::vector<platform::http::FakeReply>(4, platform::http::FakeReply::Error("refused")),
            Net::APIResultCode::Undefined },
        { "a broken answer", { platform::http::FakeReply::Ok(PlayerWorld::Ok), platform::http::FakeReply::Ok("{") },
            Net::APIResultCode::Undefined },
    };
    for (auto const& c : cases) {
        for (auto const& reply : c.replies)
            world.transport.Script(reply);
        int completions = 0;
        std::vector<Net::APIResultCode> errors;
        // The dialog texts pile up over the cases, so each case compares with the count it started
        // from.
        auto const shownBefore = world.net.dialogs.texts.size();
        Line(501).OnShopGet([&](ShopInfo&) { ++completions; }, [&](Net::APIResultCode code) { errors.push_back(code); });
        // Long enough for every retry of the road: exactly one failure may arrive.
        platform::engine::StepFrames(world.engine, 400);
        EXPECT_EQ(completions, 0) << c.what;
        ASSERT_EQ(errors.size(), 1u) << c.what;
        EXPECT_EQ(errors[0], c.code) << c.what;
        EXPECT_EQ(world.net.dialogs.texts.size(), shownBefore + 1) << c.what << ": the standard error dialog follows";
        EXPECT_EQ(Line(501).Stock(), 0) << c.what;
        EXPECT_EQ(world.User().GetItemCount(40), 5) << c.what;
        // Leftover replies would be served to the next case, and a remainder would also mean fewer
        // tries than scripted.
        EXPECT_EQ(world.transport.ScriptedLeft(), 0u) << c.what;
    }
}

}

namespace {

TEST_F(Shop, ThePlayerSortsTheShopAndSeesAFreeLine)
{
    auto& user = world.User();
    std::vector<std::int32_t> order;
    for (auto const& line : user.GetSortShopInfos())
        order.push_back(line->swid);
    // 502 and 503 have time limits (502 ends first); of the rest, 501 is sold out, so it goes last.
    EXPECT_EQ(order, (std::vector<std::int32_t> { 502, 503, 504, 505, 506, 507, 501 }));

    EXPECT_FALSE(user.HasFreeShopItem()) << "the one free line's time is over";
    // Clearing the text alone is not enough: Setup runs again so that what the line derives from
    // rt matches it.
    Line(502).rt.clear();
    Line(502).Setup();
    EXPECT_TRUE(user.HasFreeShopItem());

    // GetShopCost gives what the player holds of the line's currency, not the price: 5 keys for a
    // line that costs 3, and 30 + 5 = 35 gems for 503.
    EXPECT_EQ(user.GetShopCost(Line(501)), 5) << "the keys held";
    EXPECT_EQ(user.GetShopCost(Line(503)), 35) << "all gems";
    EXPECT_TRUE(user.HasShopCost(Line(501), 3));
    EXPECT_FALSE(user.HasShopCost(Line(501), 6));
    Line(501).ctiid = 41;
    // With no record for the item the result is 0 and not an error.
    world.User().ItemInfoList.clear();
    EXPECT_EQ(user.GetShopCost(Line(501)), 0) << "an item not held";

    auto const products = user.GetSortProductInfos();
    ASSERT_EQ(products.size(), 2u);
    EXPECT_TRUE(products[0]->HasTimeLimit()) << "a product whose sale ends comes first";

    // The value 3 is the icon's iid and not a transaction id; the lookup returns the owned record
    // with that icon, whose transaction id is 8.
    user.UserInfo->fv_tcid = 3;
    ASSERT_NE(user.GetMyFavoriteIconInfo(), nullptr);
    EXPECT_EQ(user.GetMyFavoriteIconInfo()->TransactionId(), 8);
}

}

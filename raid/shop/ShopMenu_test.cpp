// The item shop through the player's touches: which lines and banners show
// and in what order, the masks and countdowns, the cost check, the
// confirmation, the exchange and the reloads after it, the carousel's
// pages and dots, and the free-line badge.

#include "raid/shop/ShopMenu.h"

#include "data/DB.h"
#include "data/master/ItemData.h"
#include "data/master/ProductData.h"
#include "data/master/RewardData.h"
#include "data/master/SalesData.h"
#include "data/master/TreasureBoxData.h"
#include "data/player/ItemInfo.h"
#include "data/player/ShopInfo.h"
#include "foundation/inhouse/ButtonExtensions.h"
#include "foundation/inhouse/Utils.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "raid/RaidView.h"
#include "raid/shop/ShopDialog.h"
#include "raid/shop/ShopIcon.h"
#include "raid/shop/ShopInfoDialog.h"
#include "foundation/StringExtensions.h"
#include "data/DBTexts.h"
#include "raid/testing/RaidWorld.h"
#include "screens/parts/ScreenViews.h"
#include "ui/MessageDialog.h"
#include "ui/SelectableScrollRect.h"
#include "ui/WebViewDialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace Brenmar::Menu {
namespace {

using platform::http::FakeReply;
using PlayerWorld = Data::Testing::PlayerWorld;

// One exchange line of a ShopList answer.
std::string Line(int swid, int sort, int ctcg, int ctv, int stk, int mstk, std::string rt = "")
{
    return "{\"swid\":" + std::to_string(swid) + ",\"sort\":" + std::to_string(sort) + ",\"rpcg\":4,\"rpcnt\":1,\"stk\":" + std::to_string(stk)
        + ",\"mstk\":" + std::to_string(mstk) + ",\"ctcg\":" + std::to_string(ctcg) + ",\"ctiid\":" + (ctcg == 4 ? "1" : "0")
        + ",\"ctv\":" + std::to_string(ctv) + ",\"rt\":\"" + rt + "\"}";
}

std::string List(std::vector<std::string> const& lines)
{
    std::string text = R"("ls":[)";
    for (std::size_t i = 0; i < lines.size(); ++i)
        text += (i ? "," : "") + lines[i];
    return PlayerWorld::Answer(text + "]");
}

// Lines: 501 an item cost with a banner, 502 gems the player lacks, 503
// free, 504 over already, 505 sold out and expiring, 506 over in 61 s.
std::string const Standard = List({ Line(501, 1, 4, 40, 5, 5), Line(502, 2, 0, 50, 3, -1), Line(503, 3, 0, 0, 1, 1),
    Line(504, 4, 0, 10, 3, 3, "2026/12/26 09:00:00"), Line(505, 5, 0, 10, 0, 3, "2026/12/26 11:00:00"),
    Line(506, 6, 4, 10, 3, 3, "2026/12/26 10:01:01") });
// The clock starts at 10:00:00: a line ending at 10:00:01 has under a second left once the shop shows.
std::string const Ending = List({ Line(506, 6, 4, 10, 3, 3, "2026/12/26 10:00:01") });

// Everything a player could see of a row or banner, object by object: what
// is shown, each text and picture with its colour and tint, scale and place,
// whether each button takes a touch and how many actions it runs.
std::vector<std::string> PartsOf(platform::engine::SceneObject const& root)
{
    std::vector<std::string> parts;
    auto colour = [](platform::engine::Color c) {
        std::ostringstream out;
        out << "(" << c.r << "," << c.g << "," << c.b << "," << c.a << ")";
        return out.str();
    };
    auto walk = [&](auto& self, platform::engine::SceneObject const& object, std::string const& path) -> void {
        std::ostringstream line;
        auto const scale = object.GetTransform().LocalScale();
        line << path << (object.ActiveSelf() ? "" : " hidden") << " scale " << scale.x << "," << scale.y << "," << scale.z;
        if (auto const* rect = object.GetComponent<platform::ui::RectTransform>())
            line << " at " << rect->AnchoredPosition().x << "," << rect->AnchoredPosition().y << " size " << rect->SizeDelta().x << ","
                 << rect->SizeDelta().y;
        for (auto const* component : object.Components()) {
            line << (component->IsEnabled() ? "" : " [off]");
            if (auto const* text = dynamic_cast<platform::ui::Text const*>(component))
                line << " text '" << text->GetText() << "' " << colour(text->GetColor()) << " tint " << colour(text->TintTarget());
            if (auto const* image = dynamic_cast<platform::ui::Image const*>(component))
                line << " image " << (image->HasSprite() ? image->GetSprite()->name : "none") << " " << colour(image->GetColor()) << " tint "
                     << colour(image->TintTarget());
            if (auto const* button = dynamic_cast<platform::ui::Button const*>(component))
                line << " button" << (button->Interactable() ? "" : " off") << " x" << button->onClick.ListenerCount();
            if (auto const* main = dynamic_cast<Pellorin::ButtonExtensions const*>(component))
                line << " down x" << main->onButtonDown.ListenerCount() << " up x" << main->onButtonUp.ListenerCount();
        }
        parts.push_back(line.str());
        for (auto const* child : object.Children())
            self(self, *child, path + "/" + child->Name());
    };
    walk(walk, root, root.Name());
    return parts;
}

class ShopMenuTest : public ::testing::Test {
protected:
    ShopMenuTest()
    {
        auto& t = world.Tables();
        world.Add(t.ItemDatas, R"({"item_id":1,"name":"リサイクルポイント"})");
        world.Add(t.ItemDatas, R"({"item_id":41,"name":"ポーション"})");
        world.Add(t.RewardDatas, R"({"reward_id":12,"reward_type":6})");
        world.Add(t.RewardDatas, R"({"reward_id":18,"reward_type":4,"reward_target_id":41})");
        world.Add(t.RewardDatas, R"({"reward_id":19,"reward_type":4,"reward_target_id":1})");
        for (int id = 501; id <= 510; ++id) {
            auto const n = std::to_string(id);
            bool const banner = id == 501 || id >= 507;
            world.Add(t.SalesDatas, "{\"sales_id\":" + n + ",\"name\":\"品" + n + "\",\"reward_id\":18,\"cost_reward_id\":"
                    + (id == 501 || id == 506 ? "19" : "12") + (banner ? ",\"banner_image_id\":\"Sales_Banner_Item\"" : "") + "}");
        }
        world.Link(t.RewardDatas, t.SalesDatas);
        world.profile->free_pt = 30;
        world.profile->paid_pt = 5;
        world.User().ItemInfoList = { std::make_shared<Data::ItemInfo>(1, 100) };
    }

    void Open(std::string const& answer, bool isShowItem = true)
    {
        world.transport.Script(FakeReply::Ok(answer));
        ShopMenu::StartMenu({}, isShowItem);
        ASSERT_TRUE(world.RunUntil([&] { return Menu() && MenuController::IsUIEnable() && world.transport.ScriptedLeft() == 0; }))
            << "the shop has opened";
        world.Frames(3);
    }
    // The shop opened, or reloaded when it is shown already.
    void Load(std::string const& answer)
    {
        if (!Menu()) {
            Open(answer);
            return;
        }
        world.transport.Script(FakeReply::Ok(answer));
        Menu()->Reload();
        world.RunRequests();
    }
    ShopMenu* Menu() const { return dynamic_cast<ShopMenu*>(world.controller->GetCurrentMenu()); }
    // Every row and banner shown, part by part, with the look lines and
    // what lies under the list and the carousel: one line each, so a
    // difference reads as a diff.
    std::string Shown() const
    {
        auto shown = Look();
        for (auto const* scroll : { Menu()->scrollViewItem.Get(), Menu()->scrollViewBanner->scrollRect.Get() }) {
            auto const children = scroll->Content()->Object().Children();
            shown.push_back(scroll->Object().Name() + ": "
                + std::to_string(std::count_if(children.begin(), children.end(), [](auto const* child) { return !child->IsDestroying(); })) + " under it");
        }
        for (auto const* icons : { &Menu()->itemIcons, &Menu()->bannerIcons }) {
            for (auto const& icon : *icons) {
                auto const parts = PartsOf(icon->Object());
                shown.insert(shown.end(), parts.begin(), parts.end());
            }
        }
        std::string text;
        for (auto const& line : shown)
            text += line + "\n";
        return text;
    }
    ShopIcon* Row(int swid) const
    {
        for (auto const& row : Menu()->itemIcons) {
            if (row && row->shopInfo && row->shopInfo->swid == swid)
                return row.Get();
        }
        return nullptr;
    }
    // The look lines of the shop.
    std::vector<std::string> Look() const
    {
        std::vector<std::string> shop;
        for (auto& line : RaidView::Describe(world.engine)) {
            if (line.starts_with("shop"))
                shop.push_back(line);
        }
        return shop;
    }
    void TapBuy(int swid)
    {
        auto* row = Row(swid);
        ASSERT_NE(row, nullptr) << swid;
        // Scrolled so the row is in sight, as a player would.
        auto const& rows = Menu()->itemIcons;
        auto const index = std::find(rows.begin(), rows.end(), platform::engine::Ref<ShopIcon>(row)) - rows.begin();
        if (rows.size() > 1)
            Menu()->scrollViewItem->SetVerticalNormalizedPosition(1.0f - static_cast<float>(index) / static_cast<float>(rows.size() - 1));
        world.Frames(2);
        ASSERT_EQ(world.inspector.Tap(*row->buttonBuy.Get()).result, platform::ui::UiInspector::TapResult::Tapped) << swid;
    }
    // The line's exchange confirmed and refused with `code`; `next` is the
    // list the server answers the reload with, when one is asked.
    void Refuse(int swid, int code, std::optional<std::string> const& next)
    {
        world.transport.ClearPosted();
        TapBuy(swid);
        ASSERT_NE(world.OpenedDialog<ShopDialog>(), nullptr);
        world.transport.Script(FakeReply::Ok(PlayerWorld::Ok));
        world.transport.Script(FakeReply::Ok("{\"result\":" + std::to_string(code) + ",\"server_time\":\"2026/12/26 10:00:00\"}"));
        if (next)
            world.transport.Script(FakeReply::Ok(*next));
        world.Tap("ButtonOK");
    }
    std::string Message()
    {
        auto* dialog = world.OpenedDialog<MessageDialog>();
        return dialog && dialog->dialogData ? dialog->dialogData->Message : std::string("(none)");
    }
    void CloseMessage()
    {
        world.Tap("ButtonPositive");
        ASSERT_TRUE(world.Gone<MessageDialog>());
    }

    Testing::RaidWorld world;
};

TEST_F(ShopMenuTest, ListsTheLinesOnOfferWithTheirMasksAndCountdowns)
{
    Open(Standard);
    EXPECT_EQ(Look(), (std::vector<std::string> {
                          "shop banners: page 1 of 1, no dots",
                          // The test world has no catalogue: the banner picture stays empty.
                          "shop banner ShopBanner_0: UI_Empty",
                          "shop list: 5 lines",
                          "shop line ShopIcon_0: 品506, cost 10, あと 1分",
                          "shop line ShopIcon_1: 品505, cost 10, あと 59分, masked 在庫切れ",
                          "shop line ShopIcon_2: 品501, cost 40",
                          "shop line ShopIcon_3: 品502, cost 50",
                          "shop line ShopIcon_4: 品503, cost 無料",
                          "shop badge: a free line waits",
                      }));
    EXPECT_EQ(ScreenViews::TextOf(Row(501)->textHasCostItemCount), "(所持数:100)");
    EXPECT_FALSE(Row(503)->textHasCostItemCount->Object().ActiveSelf()) << "a free line shows no count held";
    EXPECT_FALSE(Row(502)->textHasCostItemCount->Object().ActiveSelf()) << "gems show no count held";

    // 55 s on the countdown still runs; by 61 s the line is over.
    world.engine.Step(55.0f);
    world.Frames(2);
    EXPECT_FALSE(Row(506)->IsMasked());
    EXPECT_EQ(ScreenViews::TextOf(Row(506)->textRemainTime), "あと 5秒");
    world.engine.Step(6.0f);
    world.Frames(2);
    EXPECT_TRUE(Row(506)->IsMasked());
    EXPECT_EQ(ScreenViews::TextOf(Row(506)->textNotBuy), "期限切れ");
    EXPECT_EQ(ScreenViews::TextOf(Row(505)->textNotBuy), "在庫切れ") << "the first reason wins";
}

// Under a second left reads 0 seconds: the exchange would be refused, so the mask comes then.
TEST_F(ShopMenuTest, ALineWithNoWholeSecondLeftIsMaskedAtOnce)
{
    Open(Ending);
    ASSERT_NE(Row(506), nullptr);
    EXPECT_TRUE(Row(506)->IsMasked());
    EXPECT_EQ(ScreenViews::TextOf(Row(506)->textNotBuy), "期限切れ");
}

TEST_F(ShopMenuTest, RemainTimeTexts)
{
    struct Case {
        int seconds;
        char const* text;
    } const cases[] = { { 3 * 3600 + 59 * 60, "3時間" }, { 61, "1分" }, { 2 * 86400 + 3 * 3600, "2日" }, { 59, "59秒" } };
    for (auto const& c : cases)
        EXPECT_EQ(Pellorin::Utils::GetRemainTimeText(c.seconds), c.text) << c.seconds;
}

TEST_F(ShopMenuTest, AnExchangeChecksTheCostAsksAndReloads)
{
    Open(Standard);
    // Not enough gems: the message, no dialog, nothing sent.
    world.transport.ClearPosted();
    TapBuy(502);
    EXPECT_EQ(Message(), ShopIcon::ShortageText);
    EXPECT_EQ(world.Find<ShopDialog>(), nullptr);
    CloseMessage();
    // Cancelled: nothing sent, nothing reloaded.
    TapBuy(501);
    ASSERT_NE(world.OpenedDialog<ShopDialog>(), nullptr);
    world.Tap("ButtonCancel");
    ASSERT_TRUE(world.Gone<ShopDialog>());
    world.Frames(5);
    EXPECT_EQ(world.transport.Posted().size(), 0u);

    // Confirmed: the exchange, its message, the header's gems and a new list.
    TapBuy(501);
    ASSERT_NE(world.OpenedDialog<ShopDialog>(), nullptr);
    world.ScriptAppInfoFirst(PlayerWorld::Answer(R"("receive":{"swid":501,"stk":4,"ils":[{"iid":41,"cnt":1}]},"iid":1,"cnt":60,"free_pt":30,"paid_pt":5)"));
    world.transport.Script(FakeReply::Ok(List({ Line(501, 1, 4, 40, 4, 5) })));
    world.Tap("ButtonOK");
    EXPECT_EQ(Message(), "交換が完了しました。");
    world.RunRequests();
    EXPECT_EQ(world.Posted("ShopGet"), 1u);
    EXPECT_EQ(world.Posted("ShopList"), 1u) << "the shop reloads after the exchange";
    EXPECT_EQ(Menu()->itemIcons.size(), 1u);
    EXPECT_EQ(ScreenViews::TextOf(Row(501)->textHasCostItemCount), "(所持数:60)");
}

TEST_F(ShopMenuTest, RefusalsThatMakeTheLinesStaleReload)
{
    struct Case {
        int code;
        bool reloads;
    } const cases[] = { { 16, true }, { 20, true }, { 21, true }, { 22, true }, { 3, false } };
    for (auto const& c : cases) {
        Load(Standard);
        Refuse(501, c.code, c.reloads ? std::optional(Standard) : std::nullopt);
        world.RunRequests();
        EXPECT_EQ(world.Posted("ShopGet"), 1u) << c.code;
        EXPECT_EQ(world.Posted("ShopList"), c.reloads ? 1u : 0u) << c.code;
    }
}

TEST_F(ShopMenuTest, AnExpiryPassingWhileTheConfirmationIsOpenSendsNothing)
{
    Open(Standard);
    world.transport.ClearPosted();
    TapBuy(506);
    ASSERT_NE(world.OpenedDialog<ShopDialog>(), nullptr);
    world.engine.Step(62.0f);
    world.Frames(2);
    world.Tap("ButtonOK");
    EXPECT_EQ(Message(), ShopIcon::ExpiredMessageText);
    world.Frames(5);
    EXPECT_EQ(world.transport.Posted().size(), 0u);
}

TEST_F(ShopMenuTest, TheCarouselPagesByItsBannerCount)
{
    struct Case {
        int banners;
        std::string look;
        bool frame;
    };
    std::vector<Case> const cases = {
        { 0, "shop banners: none", false },
        { 1, "shop banners: page 1 of 1, no dots", true },
        { 2, "shop banners: page 1 of 2, 2 dots (1 red), looping, paging", true },
        // The rebuild keeps the page the two banners had turned to.
        { 4, "shop banners: page 2 of 4, 4 dots (2 red), looping, paging", true },
        // Two left on page 3 of 4: the last of the two.
        { 2, "shop banners: page 2 of 2, 2 dots (2 red), looping, paging", true },
        // None left: the frame hides and no banner gone is still listed.
        { 0, "shop banners: none", false },
    };
    for (auto const& c : cases) {
        std::vector<std::string> lines;
        for (int i = 0; i < c.banners; ++i)
            lines.push_back(Line(507 + i, i + 1, 0, 0, 0, 3));
        lines.push_back(Line(502, 9, 0, 50, 3, -1));
        Load(List(lines));
        auto const look = Look();
        ASSERT_FALSE(look.empty());
        EXPECT_EQ(look.front(), c.look) << c.banners;
        EXPECT_EQ(Menu()->goBannerFrame->ActiveSelf(), c.frame) << c.banners;
        EXPECT_EQ(Menu()->bannerIcons.size(), static_cast<std::size_t>(c.banners == 2 ? 4 : c.banners)) << "two banners are doubled";
        if (c.banners > 1) {
            auto* carousel = Menu()->scrollViewBanner.Get();
            auto const start = carousel->PageIndex();
            world.engine.Step(ShopMenu::BannerPagingSeconds);
            world.Frames(60);
            auto const next = SelectableScrollRect::Wrap(start + 1, carousel->PageCount());
            EXPECT_EQ(carousel->PageIndex(), next) << c.banners << ": one page on after 4 s";
            // A press pauses the paging.
            Menu()->OnBannerDown();
            world.engine.Step(ShopMenu::BannerPagingSeconds + 1.0f);
            world.Frames(60);
            EXPECT_EQ(carousel->PageIndex(), next) << c.banners << ": paused";
        }
    }
}

// The dot of the page shown is the one lit after every turn: a swipe either
// way, past the ends of the loop, and the automatic paging; a doubled pair
// counts four pages over its two dots.
TEST_F(ShopMenuTest, EveryTurnOfTheCarouselLightsTheDotOfThePageShown)
{
    struct Case {
        int banners;
        std::string turns; // '<' a swipe to the next page, '>' to the previous, 'a' the automatic paging
        std::vector<int> pages;
    };
    std::vector<Case> const cases = {
        { 3, "<<<>a", { 1, 2, 0, 2, 0 } },
        { 2, "<<>>a", { 1, 0, 1, 0, 1 } },
    };
    // The dots in the lit colour, by index.
    auto const lit = [this] {
        std::vector<int> found;
        for (std::size_t i = 0; i < Menu()->imgBannerdots.size(); ++i) {
            auto const color = Menu()->imgBannerdots[i]->GetColor();
            if (color.g == 0.0f && color.r > 0.5f)
                found.push_back(static_cast<int>(i));
        }
        return found;
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(std::to_string(c.banners) + " banners");
        std::vector<std::string> lines;
        for (int i = 0; i < c.banners; ++i)
            lines.push_back(Line(507 + i, i + 1, 0, 0, 0, 3));
        // Each case ends on the first page, which the rebuild keeps.
        Load(List(lines));
        auto* carousel = Menu()->scrollViewBanner.Get();
        auto const* frame = Menu()->scrollViewBanner->scrollRect->Object().GetComponent<platform::ui::RectTransform>();
        auto const center = world.inspector.ScreenCenter(*frame);
        ASSERT_TRUE(center);
        ASSERT_EQ(lit(), std::vector<int> { 0 });
        for (std::size_t i = 0; i < c.turns.size(); ++i) {
            char const turn = c.turns[i];
            if (turn == 'a')
                world.engine.Step(ShopMenu::BannerPagingSeconds);
            else
                world.inspector.Swipe(*center, { center->x + (turn == '<' ? -400.0f : 400.0f), center->y }, 5);
            world.Frames(30);
            SCOPED_TRACE(std::string("turn ") + std::to_string(i + 1) + " '" + turn + "'");
            ASSERT_EQ(carousel->PageIndex(), c.pages[i]);
            EXPECT_EQ(lit(), std::vector<int> { c.pages[i] });
            EXPECT_NE(Look().front().find("(" + std::to_string(c.pages[i] + 1) + " red)"), std::string::npos) << Look().front();
        }
    }
}

TEST_F(ShopMenuTest, TheBadgeFollowsTheFreeLinesAfterTheScreenWasCovered)
{
    Open(List({ Line(503, 3, 0, 0, 1, 1) }));
    world.engine.Step(0.2f);
    world.Frames(1);
    EXPECT_TRUE(Menu()->animHasFreeItem->ActiveSelf());
    // Covered (the box result screen): the routine ends with the screen's activity.
    Menu()->Object().SetActive(false);
    world.Frames(2);
    Menu()->Object().SetActive(true);
    world.transport.Script(FakeReply::Ok(List({ Line(503, 3, 0, 0, 0, 1) })));
    Menu()->Reload();
    world.RunRequests();
    world.engine.Step(0.2f);
    world.Frames(1);
    EXPECT_FALSE(Menu()->animHasFreeItem->ActiveSelf()) << "the badge follows the lines again";
}

TEST_F(ShopMenuTest, TheGemButtonShowsTheProductsToRead)
{
    world.Add(world.Tables().ProductDatas, R"({"id":31,"name":"ダイヤ100個","price":1200,"icon_image_id":"p31","banner_image_id":"b31"})");
    world.transport.Script(FakeReply::Ok(Standard));
    Open(PlayerWorld::Answer(R"("ls":[{"pdid":31,"rt":90,"flg":1}])"), false);
    EXPECT_FALSE(Menu()->isShowItemList);
    EXPECT_EQ(Menu()->productPanels.size(), 1u);
    EXPECT_TRUE(Menu()->buttonItem->Interactable());
    world.Tap("ButtonItem");
    EXPECT_TRUE(Menu()->isShowItemList);
    EXPECT_EQ(Menu()->itemIcons.size(), 5u);
}

// The details: from a row without an exchange button; from a banner with
// one that leads to the confirmation, and its close lets the paging go on.
TEST_F(ShopMenuTest, TheDetailsShowTheLineAndABannersOnesLeadToTheExchange)
{
    Open(List({ Line(503, 3, 0, 0, 1, 1), Line(507, 1, 0, 0, 3, 3), Line(508, 2, 0, 0, 3, 3) }));
    auto* row = Row(503);
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(world.inspector.Tap(*row->buttonShopInfo.Get()).result, platform::ui::UiInspector::TapResult::Tapped);
    auto* details = world.OpenedDialog<ShopInfoDialog>();
    ASSERT_NE(details, nullptr);
    EXPECT_EQ(ScreenViews::TextOf(details->textName), "品503");
    EXPECT_EQ(details->textPriceInfo->GetText(), StringExtensions::Coloring("無料", Data::DBTexts::ColorCodeRoyalBlue));
    EXPECT_FALSE(details->buttonBuy->Object().ActiveSelf()) << "a row's details offer no exchange";
    world.Tap("ShopInfoContents/ButtonClose");
    ASSERT_TRUE(world.Gone<ShopInfoDialog>());

    auto* carousel = Menu()->scrollViewBanner.Get();
    auto* banner = Menu()->bannerIcons.front().Get();
    ASSERT_EQ(world.inspector.Tap(*banner->buttonMain.Get()).result, platform::ui::UiInspector::TapResult::Tapped);
    details = world.OpenedDialog<ShopInfoDialog>();
    ASSERT_NE(details, nullptr);
    EXPECT_TRUE(details->buttonBuy->Object().ActiveSelf());
    EXPECT_EQ(ScreenViews::TextOf(details->textButtonBuy), "交換");
    // The press paused the paging: no page turns while the details are open.
    auto const page = carousel->PageIndex();
    world.engine.Step(ShopMenu::BannerPagingSeconds + 1.0f);
    world.Frames(30);
    EXPECT_EQ(carousel->PageIndex(), page);
    world.Tap("ShopInfoContents/ButtonBuy");
    ASSERT_TRUE(world.Gone<ShopInfoDialog>());
    ASSERT_NE(world.OpenedDialog<ShopDialog>(), nullptr) << "the banner's exchange asks first";
    world.Tap("ButtonCancel");
    ASSERT_TRUE(world.Gone<ShopDialog>());
    world.engine.Step(ShopMenu::BannerPagingSeconds);
    world.Frames(60);
    EXPECT_NE(carousel->PageIndex(), page) << "the details' close restarted the paging";
}

// A box line's info button opens the box's page and sends nothing; a line
// of anything else, or of a box with no master, has no such button.
TEST_F(ShopMenuTest, ABoxLinesInfoButtonOpensTheBoxsPage)
{
    auto& t = world.Tables();
    world.Add(t.TreasureBoxDatas, R"({"treasure_box_id":1,"name":"銅の宝箱","asset_id":"TreasureBox_Icon_Bronze","url":"/html/help/treasurebox.html"})");
    world.Add(t.RewardDatas, R"({"reward_id":20,"reward_type":7,"reward_target_id":1})");
    world.Add(t.RewardDatas, R"({"reward_id":21,"reward_type":7,"reward_target_id":99})");
    world.Add(t.SalesDatas, R"({"sales_id":511,"name":"銅の宝箱","reward_id":20,"cost_reward_id":12})");
    world.Add(t.SalesDatas, R"({"sales_id":512,"name":"謎の箱","reward_id":21,"cost_reward_id":12})");
    world.Link(t.RewardDatas, t.SalesDatas);
    Open(List({ Line(511, 1, 0, 10, 3, 3), Line(512, 2, 0, 10, 3, 3), Line(503, 3, 0, 0, 1, 1) }));
    for (auto [swid, shown] : { std::pair { 511, true }, std::pair { 512, false }, std::pair { 503, false } }) {
        auto* row = Row(swid);
        ASSERT_NE(row, nullptr) << swid;
        EXPECT_EQ(row->goTreasureBoxInfoButton->ActiveInHierarchy(), shown) << swid;
    }
    auto* button = Row(511)->goTreasureBoxInfoButton->GetComponent<platform::ui::Button>();
    ASSERT_NE(button, nullptr);
    auto const posted = world.transport.Posted().size();
    ASSERT_EQ(world.inspector.Tap(*button).result, platform::ui::UiInspector::TapResult::Tapped);
    auto* page = world.OpenedDialog<WebViewDialog>();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->dialogData->Url.ends_with("/html/help/treasurebox.html")) << page->dialogData->Url;
    world.Tap("ButtonClose");
    ASSERT_TRUE(world.Gone<WebViewDialog>());
    EXPECT_EQ(world.transport.Posted().size(), posted) << "the page sends no exchange";
    EXPECT_EQ(world.Find<ShopDialog>(), nullptr);
}

// Bad lines in the answer: the data checks decide (the answer refused with
// the standard dialog, or a data-check line naming the missing row), a
// missing banner is the empty sprite with a log line; the screen never
// crashes, and a line it refuses sends nothing.
TEST_F(ShopMenuTest, BadLinesAreDecidedByTheDataChecksAndSendNothingRefused)
{
    auto& t = world.Tables();
    world.Add(t.RewardDatas, R"({"reward_id":30,"reward_type":4,"reward_target_id":999})");
    world.Add(t.RewardDatas, R"({"reward_id":31,"reward_type":4,"reward_target_id":998})");
    world.Add(t.SalesDatas, R"({"sales_id":520,"name":"品520","reward_id":77,"cost_reward_id":12})");
    world.Add(t.SalesDatas, R"({"sales_id":521,"name":"品521","reward_id":18,"cost_reward_id":12,"banner_image_id":"Sales_Banner_Missing"})");
    world.Add(t.SalesDatas, R"({"sales_id":522,"name":"品522","reward_id":30,"cost_reward_id":12})");
    world.Add(t.SalesDatas, R"({"sales_id":523,"name":"品523","reward_id":18,"cost_reward_id":12})");
    world.Add(t.SalesDatas, R"({"sales_id":524,"name":"品524","reward_id":18,"cost_reward_id":31})");
    world.Link(t.RewardDatas, t.SalesDatas);
    EXPECT_TRUE(world.Logged("SalesMst sales_id=520 reward_id: no RewardMst row with reward_id 77"));
    EXPECT_TRUE(world.Logged("RewardMst reward_id=30 reward_target_id: no ItemMst row with item_id 999"));
    world.engine.Log().Clear();
    Open(List({ Line(503, 9, 0, 0, 1, 1) }));

    struct Case {
        char const* what;
        std::string line;
        bool refused; // the whole answer, with the standard dialog
        char const* logged;
        char const* shown; // how its look line ends, when listed
    };
    std::string const unknownCost = R"({"swid":524,"sort":1,"rpcg":4,"rpcnt":1,"stk":3,"mstk":3,"ctcg":4,"ctiid":998,"ctv":10,"rt":""})";
    Case const cases[] = {
        { "no sales master", Line(599, 1, 0, 10, 3, 3), true, "ShopInfo swid 599: no SalesMst row with sales_id 599", nullptr },
        { "a negative price", Line(523, 1, 0, -10, 3, 3), true, "a negative price or count", nullptr },
        { "an expiry that does not parse", Line(523, 1, 0, 10, 3, 3, "tomorrow"), true, "'tomorrow' is not a date and time", nullptr },
        { "a missing banner sprite", Line(521, 1, 0, 10, 3, 3), false, "catalogue load of 'Sales_Banner_Missing' failed", "ShopBanner_0: UI_Empty" },
        { "a negative stock", Line(523, 1, 0, 10, -5, 3), false, nullptr, ": 品523, cost 10, masked 在庫切れ" },
        { "an unknown cost item", unknownCost, false, nullptr, ": 品524, cost 10" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.what);
        auto const dialogs = world.net.dialogs.texts.size();
        Load(List({ c.line, Line(503, 9, 0, 0, 1, 1) }));
        world.Frames(5);
        ASSERT_NE(Menu(), nullptr);
        EXPECT_EQ(world.net.dialogs.texts.size(), dialogs + (c.refused ? 1u : 0u));
        if (c.logged) {
            EXPECT_TRUE(world.Logged(c.logged));
        }
        auto const look = Look();
        if (c.shown) {
            EXPECT_TRUE(std::any_of(look.begin(), look.end(), [&](auto const& line) { return line.ends_with(c.shown); }))
                << ::testing::PrintToString(look);
        }
        if (c.refused) {
            EXPECT_EQ(Row(599), nullptr);
            for (std::size_t i = dialogs; i < world.net.dialogs.closers.size(); ++i)
                world.net.dialogs.Close(i);
        }
        world.engine.Log().Clear();
    }

    // A sold-out (negative) stock takes no touch; an unknown cost item is one
    // the player lacks: the shortage message, and nothing is sent either way.
    world.transport.ClearPosted();
    Load(List({ Line(523, 1, 0, 10, -5, 3) }));
    ASSERT_NE(Row(523), nullptr);
    EXPECT_FALSE(Row(523)->buttonBuy->IsInteractable());
    Load(List({ unknownCost }));
    world.transport.ClearPosted();
    TapBuy(524);
    EXPECT_EQ(Message(), ShopIcon::ShortageText);
    CloseMessage();
    EXPECT_EQ(world.Find<ShopDialog>(), nullptr);
    EXPECT_TRUE(world.transport.Posted().empty()) << "no exchange sent";
}

}
}

namespace Brenmar::Menu {
namespace {

// A reload sets the rows and banners shown up again for the next lines: a
// row that showed a line of one kind and then one of another looks exactly
// like a row made for the second (its countdown the second line's too).
TEST_F(ShopMenuTest, ARowReusedForAnotherKindOfLineLooksLikeOneMadeForIt)
{
    auto& t = world.Tables();
    world.Add(t.TreasureBoxDatas, R"({"treasure_box_id":1,"name":"銅の宝箱","asset_id":"TreasureBox_Icon_Bronze","url":"/html/help/treasurebox.html"})");
    world.Add(t.RewardDatas, R"({"reward_id":20,"reward_type":7,"reward_target_id":1})");
    for (int id = 521; id <= 528; ++id) {
        auto const n = std::to_string(id);
        world.Add(t.SalesDatas, "{\"sales_id\":" + n + ",\"name\":\"品" + n + "\",\"detail\":\"説明" + n + "\",\"reward_id\":" + (id == 528 ? "20" : "18")
                + ",\"cost_reward_id\":" + (id == 523 ? "19" : "12") + ",\"banner_image_id\":\"Sales_Banner_Item\"}");
    }
    world.Link(t.RewardDatas, t.SalesDatas);
    auto in = [](double seconds) { return Data::DB::GetTimeNow().AddSeconds(seconds).ToString(); };
    // The clock moves on by a minute after each load: "expired" is over by then.
    struct Kind {
        char const* name;
        std::function<std::string()> line;
    };
    std::vector<Kind> const kinds = {
        { "free", [] { return Line(521, 1, 0, 0, 3, -1); } },
        { "gem", [] { return Line(522, 1, 0, 50, 3, -1); } },
        { "item", [] { return Line(523, 1, 4, 40, 3, -1); } },
        { "limited", [] { return Line(524, 1, 0, 50, 5, 5); } },
        { "timed", [&] { return Line(525, 1, 0, 50, 3, -1, in(2 * 3600)); } },
        { "expired", [&] { return Line(526, 1, 0, 50, 3, -1, in(61)); } },
        { "sold out", [] { return Line(527, 1, 0, 50, 0, 3); } },
        { "box", [] { return Line(528, 1, 0, 10, 3, -1); } },
    };
    auto show = [&](Kind const& kind) {
        Load(List({ kind.line() }));
        world.engine.Step(62.0f);
        world.Frames(10);
        return Shown();
    };
    std::vector<std::string> fresh;
    for (auto const& kind : kinds) {
        Load(List({}));
        world.Frames(1);
        fresh.push_back(show(kind));
    }
    for (auto const& a : kinds) {
        for (std::size_t b = 0; b < kinds.size(); ++b) {
            SCOPED_TRACE(std::string(a.name) + " then " + kinds[b].name);
            Load(List({}));
            world.Frames(1);
            show(a);
            auto* row = Menu()->itemIcons.front().Get();
            auto* banner = Menu()->bannerIcons.front().Get();
            EXPECT_EQ(show(kinds[b]), fresh[b]);
            EXPECT_EQ(Menu()->itemIcons.front().Get(), row) << "the row was reused";
            EXPECT_EQ(Menu()->bannerIcons.front().Get(), banner) << "the banner was reused";
        }
    }
}

// After a refusal the reload shows exactly the server's next list, whether
// it brings more lines, fewer, lines gone over or lines changed in place.
TEST_F(ShopMenuTest, TheReloadAfterARefusalShowsExactlyTheNextList)
{
    struct Case {
        int code;
        std::string next;
    };
    std::vector<Case> const cases = {
        { 16, List({ Line(501, 1, 4, 40, 5, 5), Line(502, 2, 0, 50, 3, -1), Line(503, 3, 0, 0, 1, 1), Line(506, 6, 4, 10, 3, 3, "2026/12/26 11:01:01"),
                  Line(507, 7, 0, 0, 3, 3), Line(508, 8, 0, 20, 2, 3) }) },
        { 20, List({ Line(502, 2, 0, 50, 3, -1), Line(503, 3, 0, 0, 1, 1) }) },
        { 21, List({ Line(501, 1, 4, 40, 5, 5, "2026/12/26 09:00:00"), Line(505, 5, 0, 10, 2, 3, "2026/12/26 11:00:00"), Line(503, 3, 0, 0, 1, 1) }) },
        // In the rows that showed them before: a line sold out, another in
        // stock again, one made free and one that was free made paid.
        { 22, List({ Line(501, 1, 4, 40, 0, 5), Line(502, 2, 0, 0, 3, -1), Line(503, 3, 0, 10, 1, 1), Line(505, 5, 0, 10, 1, 3, "2026/12/26 11:00:00"),
                  Line(506, 6, 4, 10, 3, 3, "2026/12/26 10:59:00") }) },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.code);
        Load(List({}));
        Load(Standard);
        Refuse(501, c.code, c.next);
        world.RunRequests();
        ASSERT_EQ(world.Posted("ShopList"), 1u);
        world.Frames(10);
        auto const reloaded = Shown();
        for (std::size_t i = 0; i < world.net.dialogs.closers.size(); ++i)
            world.net.dialogs.Close(i);
        Load(List({}));
        world.Frames(1);
        Load(c.next);
        world.Frames(10);
        EXPECT_EQ(reloaded, Shown());
    }
}

}
}

/*
 * Drives the missions screen in a test world: master rows go into the tables, scripted HTTP
 * replies answer its requests, and rows, badges and dialogs are read back from the live views. The
 * fixture's constructor registers the screens and fills the tables, Open starts the menu and waits
 * for it, and Rows and Badge turn views into strings to compare. A reply has to be scripted before
 * the step that asks for it. The first three tests open no screen and check only the static
 * filtering and text functions.
 */
#include "screens/missions/MissionMenu.h"

#include "data/DB.h"
#include "data/master/MissionData.h"
#include "data/player/MissionEventInfo.h"
#include "data/player/MissionInfo.h"
#include "data/player/MissionWeeklyInfo.h"
#include "foundation/RecordJson.h"
#include "foundation/scroll/InfiniteScroll.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "screens/missions/MissionPanel.h"
#include "screens/missions/MissionScreens.h"
#include "screens/parts/ScreenViews.h"
#include "screens/parts/testing/ScreensWorld.h"
#include "screens/presents/PresentScreens.h"
#include "screens/presents/ReceiveResultDialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Brenmar::Menu {
namespace {

using platform::ui::UiInspector;

class MissionMenuTest : public ::testing::Test {
protected:
    MissionMenuTest()
    {
        PresentScreens::Register(world.engine);
        MissionScreens::Register(world.engine);
        auto& t = world.Tables();
        world.AddLinked(t.ItemDatas, R"({"item_id":2,"name":"スタミナ回復薬S","type":1,"asset_id":"Item_Icon_RecyclePoint"})");
        // Captions expected below depend on this pairing: reward 5006 reads as 無償ダイヤ, while 5004
        // reads as item 2, the スタミナ回復薬S added above.
        world.AddReward(5006, 6, 0);
        world.AddReward(5004, 4, 2);
        // Sort 1…6; mission 6 has no target.
        for (int id = 1; id <= 6; ++id) {
            auto const n = std::to_string(id);
            // For id 3 this gives sort 3, caption ミッション3, cntx 10, rid 5006 and rcnt 3. Only id 2
            // gets rid 5004, so it is the one row with an item caption. Id 6 gets cntx 0, which
            // shows as "0/0".
            world.AddLinked(t.MissionDatas, R"({"mid":)" + n + R"(,"sort":)" + n + R"(,"mtp":5,"mcg":10010,"cds":"ミッション)" + n
                    + R"(","cntx":)" + (id == 6 ? "0" : "10") + R"(,"cnty":0,"rid":)" + (id == 2 ? "5004" : "5006") + R"(,"rcnt":)" + n + "}");
        }
        // 101 and 102 get mtp 2 and are sent by the tests as weekly missions; 201 gets mtp 6 and
        // is sent under "limited". All three have sort 1.
        for (int id : { 101, 102, 201 }) {
            world.AddLinked(t.MissionDatas, R"({"mid":)" + std::to_string(id) + R"(,"sort":1,"mtp":)" + (id > 200 ? "6" : "2")
                    + R"(,"mcg":10010,"cds":"期間)" + std::to_string(id) + R"(","cntx":10,"cnty":0,"rid":5006,"rcnt":1})");
        }
        // The per-kind tables the player's records link into, as the master parse fills them.
        t.MissionNormalDatas = Data::DB::GetMissionDatas(static_cast<std::int32_t>(MissionType::Normal));
        t.MissionWeeklyDatas = Data::DB::GetMissionDatas(static_cast<std::int32_t>(MissionType::Weekly));
        t.MissionEventDatas = Data::DB::GetMissionDatas(static_cast<std::int32_t>(MissionType::Event));
    }

    // The data layer's current time as text, moved by the given seconds. Limits built with it stay
    // relative to the clock the screen compares against: Now(2) is a limit two seconds ahead.
    static std::string Now(double seconds = 0) { return (Data::DB::GetTimeNow().AddSeconds(seconds)).ToString(); }

    // The list answer is scripted before StartMenu, since opening the screen asks for it. The
    // screen counts as open once the menu is current, the UI accepts input and the scripted answer
    // has been used up. A failed ASSERT leaves only this helper, not the calling test.
    void Open(std::string const& lists)
    {
        world.transport.Script(platform::http::FakeReply::Ok(Data::Testing::PlayerWorld::Answer(lists)));
        MissionMenu::StartMenu();
        ASSERT_TRUE(world.RunUntil([&] { return Menu() && MenuController::IsUIEnable() && world.transport.ScriptedLeft() == 0; }))
            << "the screen has opened";
        world.Frames(5);
    }
    MissionMenu* Menu() const { return dynamic_cast<MissionMenu*>(world.controller->GetCurrentMenu()); }
    // Shares its name with the helper that opens the screen, but only looks: it gives the first
    // live object of type T, or null when there is none. Tests use it both to wait for a dialog
    // and to see that it has gone.
    template<typename T>
    T* Open() const
    {
        auto dialogs = world.engine.FindObjectsOfType<T>();
        return dialogs.empty() ? nullptr : dialogs.front();
    }
    // Any result other than Tapped fails the test and prints the button's name, so a missed tap is
    // not mistaken for a screen that did nothing.
    void Tap(std::string_view name) { ASSERT_EQ(world.inspector.Tap(name).result, UiInspector::TapResult::Tapped) << name; }
    // The shown list's rows in on-screen order: "id|caption|progress|state".
    std::vector<std::string> Rows() const
    {
        auto* menu = Menu();
        // Only the shown tab's list is read. To see weekly or event rows a test has to tap that
        // tab first.
        auto* scroll = menu->currentShowMissionType == MissionType::Weekly ? menu->infiniteScrollWeekly.Get()
            : menu->currentShowMissionType == MissionType::Event           ? menu->infiniteScrollEvent.Get()
                                                                           : menu->infiniteScrollNormal.Get();
        std::vector<std::string> rows;
        for (auto const& item : scroll->ItemList()) {
            // The item list can hold empty or inactive views; these are skipped, so an expired row
            // leaves the result as soon as its view is hidden.
            auto* panel = item && item->Object().ActiveSelf() ? item->Object().GetComponent<MissionPanel>() : nullptr;
            if (!panel)
                continue;
            // The received panel is tested first, because a received row's button is not
            // interactable either and would read as "masked". "masked" covers unfinished missions
            // as well as waiting ones whose present id cannot be sent.
            std::string state = panel->goReceivedPanel->ActiveSelf() ? "received" : panel->receiveButton->Interactable() ? "receive" : "masked";
            // Rows with a visible limit get the countdown added to the state, as in "masked あと2秒".
            if (panel->goTimeLimitPanel->ActiveSelf())
                state += " " + ScreenViews::TextOf(panel->textTimeLimit);
            rows.push_back(std::to_string(panel->MissionId()) + "|" + ScreenViews::TextOf(panel->textRewardDescription) + "|"
                + ScreenViews::TextOf(panel->textProgress) + "|" + state);
        }
        return rows;
    }
    // Reads the normal list whichever tab is shown, and needs at least one item in it.
    MissionPanel* FirstRow() const { return Menu()->infiniteScrollNormal->ItemList().front()->Object().GetComponent<MissionPanel>(); }
    // A hidden badge gives "-", which keeps it apart from a badge showing any count.
    static std::string Badge(MissionMenu::Badge const& badge)
    {
        return badge.goRoot->ActiveSelf() ? ScreenViews::TextOf(badge.textBageCount) : std::string("-");
    }
    // Body of a successful receipt. `ids` is a comma-separated list put into the JSON array as it
    // is, such as "9002,9004". The granted item, three of item 2, is the same whatever ids are
    // passed.
    std::string Receipt(std::string const& ids) const
    {
        return Data::Testing::PlayerWorld::Answer(R"("receive":{"pridls":[)" + ids + R"(],"free_pt":0,"ils":[{"iid":2,"cnt":3}],"dt":"2026/12/26 05:00:00"},"free_pt":0)");
    }

    Testing::ScreensWorld world;
};

// Builds a single record straight from JSON instead of through a player answer, so both setup
// steps are run by hand, Setup before LazySetup.
template<typename T>
std::shared_ptr<T> Record(std::string const& json)
{
    auto record = std::make_shared<T>(Json::ReadText<T>(json));
    record->Setup();
    record->LazySetup();
    return record;
}

// Flag 1 means a waiting reward, 2 not yet achieved and 3 received. Missions 5 and 2 wait and come
// out by sort as 2, 5; then follows 3, and mission 1 goes last although its sort is the lowest.
TEST_F(MissionMenuTest, WaitingRewardsComeFirstThenUnreceivedThenReceivedBySort)
{
    std::vector<std::shared_ptr<Data::MissionInfo>> infos { Record<Data::MissionInfo>(R"({"mid":1,"prg":10,"flg":3,"prid":0})"),
        Record<Data::MissionInfo>(R"({"mid":5,"prg":10,"flg":1,"prid":7})"), Record<Data::MissionInfo>(R"({"mid":3,"prg":1,"flg":2,"prid":0})"),
        Record<Data::MissionInfo>(R"({"mid":2,"prg":10,"flg":1,"prid":8})"), Record<Data::MissionInfo>(R"({"mid":99,"prg":1,"flg":1,"prid":9})") };
    std::vector<int> order;
    for (auto const& info : MissionMenu::FilterAndSortData(infos))
        order.push_back(info->MissionId());
    EXPECT_EQ(order, (std::vector<int> { 2, 5, 3, 1 })) << "mission 99 has no master row and is left out";
}

// The limit has to be strictly later than now: a row whose limit equals now is already dropped,
// and so is one with an empty limit. Weekly and event records have to agree in each case.
TEST_F(MissionMenuTest, WeeklyAndEventRowsStayOnlyWhileTheirLimitIsAhead)
{
    struct Case {
        char const* what;
        std::string limit;
        bool kept;
    } const cases[] = {
        { "a second past", Now(-1), false },
        { "at the limit", Now(0), false },
        { "a second ahead", Now(1), true },
        { "no limit", "", false },
    };
    // The limits' whole second, so "at the limit" is exactly now.
    auto const now = *DateTime::Parse(Now(0));
    for (auto const& c : cases) {
        SCOPED_TRACE(c.what);
        auto const weekly = Record<Data::MissionWeeklyInfo>(R"({"mid":101,"prg":1,"flg":2,"prid":0,"dt":")" + c.limit + R"("})");
        auto const event = Record<Data::MissionEventInfo>(R"({"mid":201,"prg":1,"flg":2,"prid":0,"dt":")" + c.limit + R"("})");
        EXPECT_EQ(MissionMenu::FilterAndSortData(std::vector { weekly }, now).size(), c.kept ? 1u : 0u);
        EXPECT_EQ(MissionMenu::FilterAndSortData(std::vector { event }, now).size(), c.kept ? 1u : 0u);
    }
}

TEST_F(MissionMenuTest, TextsOfBadgesCountdownsAndProgress)
{
    // 99 is the largest count shown as a number; from 100 up the text stays "+99".
    struct Badge {
        int count;
        char const* text;
    } const badges[] = { { 7, "7" }, { 99, "99" }, { 100, "+99" }, { 2500, "+99" } };
    for (auto const& b : badges)
        EXPECT_EQ(MissionMenu::BadgeText(b.count), b.text) << b.count;
    // Only the largest unit is shown and the rest is cut off: 3 days 5 hours reads 3日, 2 hours 59
    // minutes reads 2時間, and 61 seconds reads 1分.
    struct Remain {
        long long seconds;
        char const* text;
    } const remains[] = { { 3 * 86400 + 5 * 3600, "あと3日" }, { 2 * 3600 + 59 * 60, "あと2時間" }, { 61, "あと1分" }, { 1, "あと1秒" } };
    for (auto const& r : remains)
        EXPECT_EQ(MissionPanel::RemainText(r.seconds), r.text) << r.seconds;
    EXPECT_EQ(MissionPanel::ProgressText(15, 8), "15/8") << "shown as sent";
    EXPECT_EQ(MissionPanel::ProgressValue(15, 8), 1.0f);
    EXPECT_EQ(MissionPanel::ProgressValue(0, 0), 1.0f) << "no target: full, no division by zero";
    EXPECT_EQ(MissionPanel::ProgressValue(3, 10), 0.3f);
}

// The normal list with one waiting reward, a free-gem row, a received one,
// a row with no target and a waiting row whose present id cannot be sent.
TEST_F(MissionMenuTest, TheScreenListsReceivesOneAndReordersTheRows)
{
    Open(R"("normal":[{"mid":1,"prg":10,"flg":3,"prid":0},{"mid":2,"prg":10,"flg":1,"prid":9002},{"mid":3,"prg":4,"flg":2,"prid":0},)"
         R"({"mid":4,"prg":10,"flg":1,"prid":-5},{"mid":6,"prg":0,"flg":2,"prid":0}],"weekly":[],)"
         R"("limited":[{"mid":201,"prg":10,"flg":1,"prid":9003,"dt":")" + Now(86400) + R"("}])");
    auto* menu = Menu();
    ASSERT_TRUE(menu->HasMissions());
    // Missions 2 and 4 wait, 3 and 6 are unfinished and 1 is received, which gives 2, 4, 3, 6, 1.
    // Mission 4 keeps its place among the waiting rows, but its present id of -5 leaves it masked.
    EXPECT_EQ(Rows(), (std::vector<std::string> { "2|アイテム「スタミナ回復薬S」を獲得|10/10|receive", "4|「無償ダイヤ」を獲得|10/10|masked",
                          "3|「無償ダイヤ」を獲得|4/10|masked", "6|「無償ダイヤ」を獲得|0/0|masked", "1|「無償ダイヤ」を獲得|10/10|received" }));
    EXPECT_FALSE(menu->buttonWeekly->Object().ActiveSelf()) << "no weekly missions";
    EXPECT_TRUE(menu->buttonEvent->Object().ActiveSelf());
    // Both waiting missions count, 2 and 4, even though 4 cannot be received from here.
    EXPECT_EQ(Badge(menu->badgeNormalMission), "2");
    EXPECT_EQ(Badge(menu->badgeEventMission), "1");
    EXPECT_TRUE(menu->buttonPresentGetAll->Object().ActiveSelf());

    world.ScriptAppInfoFirst(Receipt("9002"));
    ASSERT_EQ(world.inspector.Tap(*FirstRow()->receiveButton).result, UiInspector::TapResult::Tapped);
    world.RunRequests();
    // Receiving one row sends rcg 2 and names its present. Receiving all, tested further down,
    // sends rcg 1 and null in place of the ids.
    EXPECT_NE(world.LastBody().find(R"("ptp":2,"rcg":2,"pridls":[9002])"), std::string::npos) << world.LastBody();
    ASSERT_TRUE(world.RunUntil([&] { return Open<ReceiveResultDialog>() != nullptr; })) << "the rewards dialog opens";
    // Mission 2 has joined the received group, where sort puts it after mission 1, so the masked
    // mission 4 moves up to the front.
    EXPECT_EQ(Rows(), (std::vector<std::string> { "4|「無償ダイヤ」を獲得|10/10|masked", "3|「無償ダイヤ」を獲得|4/10|masked",
                          "6|「無償ダイヤ」を獲得|0/0|masked", "1|「無償ダイヤ」を獲得|10/10|received",
                          "2|アイテム「スタミナ回復薬S」を獲得|10/10|received" }));
    EXPECT_TRUE(world.User().GetMissionNormalInfo(2)->IsReceived());
    EXPECT_EQ(Badge(menu->badgeNormalMission), "1") << "the masked row still waits";

    // The dialog object exists before it has finished opening, so the test waits for IsOpened
    // before tapping its close button. The next tap waits in turn until the dialog is gone and the
    // UI accepts input again.
    ASSERT_TRUE(world.RunUntil([&] { return Open<ReceiveResultDialog>()->IsOpened(); }));
    Tap("ButtonClose");
    ASSERT_TRUE(world.RunUntil([&] { return !Open<ReceiveResultDialog>() && MenuController::IsUIEnable(); }));
    Tap("ButtonEvent");
    world.Frames(2);
    EXPECT_EQ(Rows(), (std::vector<std::string> { "201|「無償ダイヤ」を獲得|10/10|receive" })) << "event rows never count down";
}

// After a failed answer the row has to stay receivable and the player's record has to stay
// achieved, so that the same reward can be asked for again.
TEST_F(MissionMenuTest, AFailedReceiptKeepsTheRowsState)
{
    Open(R"("normal":[{"mid":2,"prg":10,"flg":1,"prid":9002}],"weekly":[],"limited":[])");
    world.ScriptAppInfoFirst(R"({"result":11,"server_time":"2026/12/26 10:00:00","ver":"1.0.24","next_ver":"1.0.24"})");
    ASSERT_EQ(world.inspector.Tap(*FirstRow()->receiveButton).result, UiInspector::TapResult::Tapped);
    world.RunRequests();
    // These frames give a dialog time to appear; without them the null check below would prove
    // little.
    world.Frames(10);
    EXPECT_EQ(Open<ReceiveResultDialog>(), nullptr);
    EXPECT_EQ(Rows(), (std::vector<std::string> { "2|アイテム「スタミナ回復薬S」を獲得|10/10|receive" }));
    EXPECT_TRUE(world.User().GetMissionNormalInfo(2)->IsAchived());
}

// Here the received state comes from a second list answer, not from changing single rows: once the
// dialog closes the menu asks for the lists again, and both missions return with flag 3.
TEST_F(MissionMenuTest, ReceiveAllReloadsAfterItsDialogAtTheSavedOffsets)
{
    Open(R"("normal":[{"mid":2,"prg":10,"flg":1,"prid":9002},{"mid":3,"prg":10,"flg":1,"prid":9004}],"weekly":[],"limited":[])");
    world.ScriptAppInfoFirst(Receipt("9002,9004"));
    Tap("ButtonPresentGetAll");
    world.RunRequests();
    EXPECT_NE(world.LastBody().find(R"("ptp":2,"rcg":1,"pridls":null)"), std::string::npos) << world.LastBody();
    ASSERT_TRUE(world.RunUntil([&] { return Open<ReceiveResultDialog>() != nullptr; }));
    // Scripted while the dialog is still up, because closing it triggers the reload. The request
    // count is taken before the close too, so the later check sees exactly the one extra request.
    world.transport.Script(platform::http::FakeReply::Ok(Data::Testing::PlayerWorld::Answer(
        R"("normal":[{"mid":2,"prg":10,"flg":3,"prid":9002},{"mid":3,"prg":10,"flg":3,"prid":9004}],"weekly":[],"limited":[])")));
    auto const posted = world.transport.Posted().size();
    ASSERT_TRUE(world.RunUntil([&] { return Open<ReceiveResultDialog>()->IsOpened(); }));
    Tap("ButtonClose");
    ASSERT_TRUE(world.RunUntil([&] { return !Open<ReceiveResultDialog>() && world.transport.ScriptedLeft() == 0; }));
    world.RunRequests();
    EXPECT_EQ(world.transport.Posted().size(), posted + 1) << "the lists asked again after the dialog";
    EXPECT_EQ(Rows(), (std::vector<std::string> { "2|アイテム「スタミナ回復薬S」を獲得|10/10|received", "3|「無償ダイヤ」を獲得|10/10|received" }));
    EXPECT_FALSE(Menu()->buttonPresentGetAll->Object().ActiveSelf());
    EXPECT_EQ(Badge(Menu()->badgeNormalMission), "-");
}

TEST_F(MissionMenuTest, WeeklyRowsCountDownAndLeaveWithOneRebuild)
{
    // Both rows share nearly the same limit, two seconds ahead, so they expire together. 102 also
    // has a waiting reward, which is what the badge check at the end counts.
    Open(R"("normal":[],"weekly":[{"mid":101,"prg":1,"flg":2,"prid":0,"dt":")" + Now(2) + R"("},)"
         R"({"mid":102,"prg":1,"flg":1,"prid":9005,"dt":")" + Now(2) + R"("}],"limited":[])");
    Tap("ButtonWeekly");
    world.Frames(1);
    auto rows = Rows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_NE(rows[0].find("あと2秒"), std::string::npos) << rows[0] << ": under two seconds left, rounded up";
    ASSERT_TRUE(world.RunUntil([&] { return Rows().empty(); })) << "both rows leave when their time is up";
    // Two rows releasing themselves could each ask for a rebuild. The extra frames leave time for
    // a second one to show up in the count.
    world.Frames(120);
    EXPECT_EQ(Menu()->RebuildCount(), 1) << "two rows expiring together rebuild once";
    EXPECT_EQ(Badge(Menu()->badgeWeeklyMission), "1") << "an expired reward still counts";
}

TEST_F(MissionMenuTest, AFailedListShowsNoRowsAndTheTabsChangeNothing)
{
    // Scripted directly, not through Open, because this reply carries another result and no lists
    // at all.
    world.transport.Script(platform::http::FakeReply::Ok(R"({"result":2,"server_time":"2026/12/26 10:00:00","ver":"1.0.24","next_ver":"1.0.24"})"));
    MissionMenu::StartMenu();
    ASSERT_TRUE(world.RunUntil([&] { return Menu() && MenuController::IsUIEnable() && world.transport.ScriptedLeft() == 0; }));
    world.Frames(5);
    EXPECT_FALSE(Menu()->HasMissions());
    EXPECT_TRUE(Rows().empty());
    EXPECT_FALSE(Menu()->buttonWeekly->Object().ActiveSelf());
    EXPECT_FALSE(Menu()->buttonEvent->Object().ActiveSelf());
    // The single request is the opening one: a failed list is not asked for again by itself.
    EXPECT_EQ(world.transport.Posted().size(), 1u);
}

}
}

// The help list as the player meets it: the rows' faces, marks, names and
// escape countdowns on the stepped clock, a row recycled to another boss, the
// refresh button's rest, and a row's tap into the boss screen, through the
// touch routing.

#include "raid/help/RaidHelpListMenu.h"

#include "data/master/EnemyData.h"
#include "data/master/QuestChapterData.h"
#include "data/master/RaidData.h"
#include "data/player/raid/HelpRaidBossInfo.h"
#include "data/player/raid/RaidHelpListResponse.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "raid/RaidView.h"
#include "raid/boss/RaidBossMenu.h"
#include "raid/help/RaidHelpCellView.h"
#include "raid/help/RaidHelpScrollController.h"
#include "raid/history/RaidHistoryListMenu.h"
#include "raid/testing/RaidWorld.h"
#include "screens/parts/ScreenViews.h"
#include "ui/MenuController.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace Brenmar::Menu {
namespace {

using platform::http::FakeReply;
using PlayerWorld = Data::Testing::PlayerWorld;

// The one raid the fixture adds to the master. Rows use it unless they name another, such as 99,
// to have a raid without a master.
constexpr int RaidId = 1;

// A help row: boss id, status (1 defeated, 2 escaped, 3 in combat), seconds
// to the escape, the player's damage score, the owner's name (none: no owner).
struct Row {
    long long rbid = 90005;
    int bst = 3;
    int eSec = 1800;
    int dmgsc = 0;
    // nullptr leaves the owner object out of the JSON altogether, which is not the same as an
    // owner with an empty name.
    char const* owner = "蒼の剣士";
    int bhp = 16000;
    int bmhp = 20000;
    int rdid = RaidId;

    // The chapter is fixed at 112, the one the fixture adds, so even a row of an unknown raid
    // finds its rank. The owner's name goes in as it is and must not hold a quote or a backslash.
    std::string Json() const
    {
        std::string json = "{\"rbid\":" + std::to_string(rbid) + ",\"rdid\":" + std::to_string(rdid) + ",\"chid\":112,\"bst\":" + std::to_string(bst)
            + ",\"edt\":\"\",\"e_sec\":" + std::to_string(eSec) + ",\"bhp\":" + std::to_string(bhp) + ",\"bmhp\":" + std::to_string(bmhp)
            + ",\"ttldmg\":0,\"dmgsc\":" + std::to_string(dmgsc) + ",\"getsc\":0,\"getpt\":0";
        if (owner)
            json += ",\"owner\":{\"pid\":602,\"nnm\":\"" + std::string(owner) + "\",\"sc\":0}";
        return json + "}";
    }
};

// The comma goes before every row but the first, so an empty vector gives a valid empty array.
std::string List(std::vector<Row> const& rows)
{
    std::string text = "\"ls\":[";
    for (std::size_t i = 0; i < rows.size(); ++i)
        text += (i ? "," : "") + rows[i].Json();
    return PlayerWorld::Answer(text + "]");
}

// The refusal sits in the result code of the body. Tests send it through FakeReply::Ok, so the
// transport succeeds and the failure comes from reading the answer.
std::string Refusal(int code)
{
    return R"({"result":)" + std::to_string(code) + R"(,"server_time":"2026/12/26 10:00:00","ver":"1.0.24","next_ver":"1.0.24","mst_ver":"1","asset_ver":"1"})";
}

class RaidHelpListTest : public ::testing::Test {
protected:
    // The raid carries two boss names, and the rows are expected to show in_bsnm. Drawing gp_bsnm
    // instead would therefore fail the first test. Both names point to enemy 4020, so the picture
    // cannot tell them apart.
    RaidHelpListTest()
    {
        world.InstallRaidDestinations();
        world.destinations = nullptr;
        world.AddLinked(world.Tables().EnemyDatas, R"({"enemy_id":4020,"name":"魔狼","asset_id":"Enemy_4020","sort":1})");
        world.AddLinked(world.Tables().RaidDatas, R"({"rdid":1,"gp_bsnm":"氷獄竜","gp_bseid":4020,"in_bsnm":"雪原の魔狼","in_bseid":4020})");
        world.AddLinked(world.Tables().QuestChapterDatas, R"({"chapter_id":112,"name":"討伐戦","bslv":70,"bsrk":"S"})");
    }

    // The answer is scripted before StartMenu because opening the screen sends the request. The
    // function has to return void for ASSERT_TRUE to be usable in it.
    void Open(std::string const& answer)
    {
        world.transport.Script(FakeReply::Ok(answer));
        RaidHelpListMenu::StartMenu(RaidId);
        // The menu being current is not enough: input must be enabled, and the scripted answer
        // used up, before a test may tap or read rows.
        ASSERT_TRUE(world.RunUntil([&] { return Menu() && MenuController::IsUIEnable() && world.transport.ScriptedLeft() == 0; }))
            << "the help list has opened; log:\n" << LogText();
        world.Frames(3);
    }
    std::string LogText() const
    {
        std::string text;
        for (auto const& line : world.engine.Log().Lines())
            text += line.text + "\n";
        return text;
    }
    // Null while another menu is current, so wait conditions can use it as a plain test for being
    // on the help list.
    RaidHelpListMenu* Menu() const { return dynamic_cast<RaidHelpListMenu*>(world.controller->GetCurrentMenu()); }
    // Keeps the lines about this screen in their order: the list's own line comes first, then one
    // per row. Tests rely on that when they read at(0).
    std::vector<std::string> Look() const
    {
        std::vector<std::string> lines;
        for (auto& line : RaidView::Describe(world.engine)) {
            if (line.starts_with("raid help"))
                lines.push_back(line);
        }
        return lines;
    }
    // The clock moves 30 frames to the second, and adding a half rounds to the nearest frame: 1.2
    // seconds is 36 frames.
    void Seconds(float seconds) { world.Frames(static_cast<int>(seconds * 30.0f + 0.5f)); }
    // The list keeps recycled views as inactive objects, so the name alone is not enough and the
    // view must also be active. Null when no such row is in view.
    RaidHelpCellView* Shown(std::string const& name)
    {
        for (auto* view : world.engine.FindObjectsOfType<RaidHelpCellView>()) {
            if (view->Object().ActiveInHierarchy() && view->Object().Name() == name)
                return view;
        }
        return nullptr;
    }
    // Gives back the outcome of the tap, so a test can expect the button to refuse it.
    platform::ui::UiInspector::TapResult TapUpdate()
    {
        return world.inspector.Tap(*Menu()->updateButton.Get()).result;
    }
    // The answer must be scripted before the tap that sends the request; RunRequests then lets it
    // arrive.
    void RefreshWith(std::string const& answer)
    {
        world.transport.Script(FakeReply::Ok(answer));
        world.Tap("UpdateButton");
        world.RunRequests();
    }

    Testing::RaidWorld world;
};

// Each row covers its own case: a plain fight, a fight with damage dealt in an unknown raid, a win
// without an owner, and an escape with markup in the owner's name and no maximum HP.
TEST_F(RaidHelpListTest, RowsShowTheirFaceMarksOwnerAndCountdown)
{
    Open(List({
        { .rbid = 90005, .dmgsc = 0 },
        { .rbid = 90006, .dmgsc = 40, .rdid = 99 },
        { .rbid = 90007, .bst = 1, .eSec = 0, .owner = nullptr, .bhp = 0 },
        { .rbid = 90008, .bst = 2, .eSec = 0, .owner = "<color=red>赤", .bhp = 7, .bmhp = 0 },
    }));
    // The countdown as it stands after the opening's frames.
    auto const escape = RaidHelpCellView::EscapeText(Shown("Normal_0")->data.HelpRaidBossInfo->RaidBossEscapeRemainSeconds());
    // The rows start at 1800 seconds, or 30:00, and the opening's frames take a little of that.
    // Anything from 29:50 to 29:59 passes, and the exact text is then used for both running rows.
    ASSERT_TRUE(escape.starts_with("逃亡まで 29:5")) << escape;
    EXPECT_EQ(Look(), (std::vector<std::string> {
                          "raid help list: 4 rows, refresh usable",
                          "raid help row Normal_0: 雪原の魔狼 S, HP 16000/20000, owner 蒼の剣士, " + escape + ", go help",
                          "raid help row Normal_1:  S, HP 16000/20000, owner 蒼の剣士, " + escape + ", chase",
                          "raid help row Normal_2: 雪原の魔狼 S, HP 0/20000, won, owner , no countdown, go help",
                          "raid help row Normal_3: 雪原の魔狼 S, HP 7/0, escaped, owner <\u200bcolor=red>赤, no countdown, go help",
                      }));
    EXPECT_FALSE(Shown("Normal_2")->IsCountDownRunning()) << "an escape already past starts no repetition";
    EXPECT_FALSE(Shown("Normal_3")->IsCountDownRunning());
    EXPECT_TRUE(Shown("Normal_0")->IsCountDownRunning());
    EXPECT_FLOAT_EQ(Shown("Normal_3")->boss.bossHpSlider->Value(), 0.0f) << "no maximum reads as an empty gauge";
    // 16000 of 20000.
    EXPECT_FLOAT_EQ(Shown("Normal_0")->boss.bossHpSlider->Value(), 0.8f);
    EXPECT_TRUE(Shown("Normal_0")->boss.enemyIconImage->Object().ActiveSelf());
    EXPECT_FALSE(Shown("Normal_1")->boss.enemyIconImage->Object().ActiveSelf()) << "a raid missing from the master shows no icon";
}

// Below an hour the text is minutes and seconds, from an hour on it gains hours, and from a day on
// the parts lose their leading zeros. 176523 is two days (172800) plus 3723, which is one hour,
// two minutes and three seconds.
TEST_F(RaidHelpListTest, TheEscapeTextCountsDaysHoursAndMinutes)
{
    struct Case {
        int seconds;
        char const* text;
    } const cases[] = {
        { 600, "逃亡まで 10:00" },
        { 59, "逃亡まで 00:59" },
        { 7322, "逃亡まで 02:02:02" },
        { 176523, "逃亡まで 2d 1:2:3" },
        { 0, "" },
        { -5, "" },
    };
    for (auto const& c : cases)
        EXPECT_EQ(RaidHelpCellView::EscapeText(c.seconds), c.text) << c.seconds;
}

TEST_F(RaidHelpListTest, TheCountdownTicksEachSecondAndStopsAtTheEscape)
{
    Open(List({ { .eSec = 5 } }));
    auto* row = Shown("Normal_0");
    ASSERT_NE(row, nullptr);
    // Read from the row rather than assumed to be 5, since opening the screen has already used up
    // some of the time.
    auto const left = row->data.HelpRaidBossInfo->RaidBossEscapeRemainSeconds();
    // With three seconds or more, the first tick still has a time to show and the escape does not
    // come too early.
    ASSERT_GE(left, 3);
    EXPECT_EQ(ScreenViews::TextOf(row->escapeTimeText), RaidHelpCellView::EscapeText(left));
    Seconds(1.0f);
    EXPECT_EQ(ScreenViews::TextOf(row->escapeTimeText), RaidHelpCellView::EscapeText(left - 1));
    // Six seconds have now passed since the reading, more than the five the row began with, so the
    // last step has emptied the text and ended the countdown.
    Seconds(5.0f);
    EXPECT_EQ(ScreenViews::TextOf(row->escapeTimeText), "");
    EXPECT_FALSE(row->IsCountDownRunning());
}

// Guards the remembered boss and owner: if emptying a row did not forget them, drawing the same
// row again would skip both and leave them blank.
TEST_F(RaidHelpListTest, AnEmptiedRowDrawnAgainShowsAllOfItsRow)
{
    Open(List({ { .eSec = 600 } }));
    auto* row = Shown("Normal_0");
    ASSERT_NE(row, nullptr);
    auto const drawn = Look();
    // Copied before the row is emptied, since SetData replaces the view's own data. The copy
    // shares the same boss info.
    auto const data = row->data;
    // A default row has no boss info, which sends UpdateCell to SetEmpty.
    row->SetData({});
    ASSERT_NE(Look(), drawn);
    // The same boss, HP and owner as before it was emptied.
    row->SetData(data);
    // No frame runs between the two looks, so even the time left must match.
    EXPECT_EQ(Look(), drawn);
}

TEST_F(RaidHelpListTest, ARedrawnRowCountsFromItsRedrawAndAHiddenOneUntilDrawnAgain)
{
    Open(List({ { .eSec = 10 } }));
    auto* list = Menu()->raidHelpScrollController.Get();
    auto* row = Shown("Normal_0");
    ASSERT_TRUE(list && row);
    // A fixed moment to measure from, so the checks below do not depend on how many frames the
    // opening took.
    auto const deadline = row->data.HelpRaidBossInfo->RaidBossEscapeDateTime();
    // Steps frames until no more than `seconds` are left before the escape.
    auto until = [&](double seconds) {
        auto left = [&] { return std::chrono::duration<double>(deadline - world.engine.GetTime().DeviceNow()).count(); };
        // Steps single frames, so it stops at most about a thirtieth of a second past the moment
        // asked for.
        while (left() > seconds)
            world.Frames(1);
    };
    auto text = [&] { return ScreenViews::TextOf(row->escapeTimeText); };
    // Each redraw counts from its own moment, half a second away from a whole one.
    until(8.5);
    list->RefreshActiveCellViews();
    until(7.2);
    // Counting from the redraw at 8.5, ticks would fall at 7.5 and 6.5. This redraw moves the
    // second one to 6.2, which lies between the checks at 6.4 and 5.9.
    list->RefreshActiveCellViews();
    EXPECT_EQ(text(), "逃亡まで 00:07");
    until(6.4);
    EXPECT_EQ(text(), "逃亡まで 00:07") << "a second has not passed since the redraw (the count before it would have ticked at 6.5)";
    until(5.9);
    EXPECT_EQ(text(), "逃亡まで 00:06") << "the tick a second after the redraw";
    // A hidden row stops counting, and does not count on when shown again.
    row->Object().SetActive(false);
    EXPECT_FALSE(row->IsCountDownRunning());
    row->Object().SetActive(true);
    // Had the countdown gone on, ticks at about 5.2 and 4.2 would have changed the text by now.
    until(3.5);
    EXPECT_EQ(text(), "逃亡まで 00:06");
    EXPECT_FALSE(row->IsCountDownRunning());
    // Drawn again, it counts again.
    list->RefreshActiveCellViews();
    // Whole seconds are rounded down, so 3.5 shows as 3. The next tick falls at about 2.5, before
    // the check at 2.2.
    EXPECT_EQ(text(), "逃亡まで 00:03");
    until(2.2);
    EXPECT_EQ(text(), "逃亡まで 00:02");
    EXPECT_TRUE(row->IsCountDownRunning());
}

TEST_F(RaidHelpListTest, AViewRecycledToAnotherBossCountsItsOwnRow)
{
    // Twelve rows of 340 in a 1300 high list: scrolling to the end recycles the top views.
    std::vector<Row> rows;
    for (int i = 0; i < 12; ++i)
        rows.push_back({ .rbid = 90100 + i, .eSec = 1000 + 100 * i });
    Open(List(rows));
    auto* list = Menu()->raidHelpScrollController.Get();
    ASSERT_NE(list, nullptr);
    // The same rows are set again with the scroll position at 1, the end of the list. The tap
    // callback is left empty because nothing is tapped here.
    list->SetDataList(list->Rows(), 1.0f, {});
    // Long enough for the shown rows to tick after the jump, so the texts checked come from the
    // countdown and not just from the redraw.
    Seconds(2.05f);
    int shown = 0;
    for (auto* view : world.engine.FindObjectsOfType<RaidHelpCellView>()) {
        if (!view->Object().ActiveInHierarchy()) {
            EXPECT_FALSE(view->IsCountDownRunning()) << "a pooled view counts nothing";
            continue;
        }
        ++shown;
        // The number in the view's name is its row index, and ids were given out from 90100:
        // Normal_11 must show 90111.
        auto const index = std::stoi(view->Object().Name().substr(std::string("Normal_").size()));
        auto const& info = view->data.HelpRaidBossInfo;
        ASSERT_EQ(info->RaidBossUniqueId(), 90100 + index) << "the view shows its own row";
        // Its own row's seconds, the tick at most one second behind.
        auto const own = info->RaidBossEscapeRemainSeconds();
        auto const text = ScreenViews::TextOf(view->escapeTimeText);
        EXPECT_TRUE(text == RaidHelpCellView::EscapeText(own) || text == RaidHelpCellView::EscapeText(own + 1)) << view->Object().Name() << ": " << text;
        EXPECT_TRUE(view->IsCountDownRunning()) << view->Object().Name();
    }
    // Without this the test would pass even if no view were active and the loop had checked
    // nothing.
    EXPECT_GT(shown, 0);
    EXPECT_TRUE(Shown("Normal_11")) << "the list shows its end";
    EXPECT_FALSE(Shown("Normal_0"));
}

TEST_F(RaidHelpListTest, AViewRedrawnToARowWithoutItsEnemyNeverShowsTheOldPicture)
{
    // Both rows come from one answer and are then shown one at a time, so each becomes Normal_0.
    // Raid 99 is unknown and gives no enemy.
    Open(List({ { .rbid = 90005, .rdid = 99 }, { .rbid = 90006 } }));
    auto* list = Menu()->raidHelpScrollController.Get();
    auto const rows = list->Rows();
    std::vector<RaidHelpCellData> const without { rows[0] };
    // The two rows differ in raid id, so each switch makes UpdateCell set the enemy anew instead
    // of taking the boss as already shown.
    std::vector<RaidHelpCellData> const with { rows[1] };
    list->SetDataList(without, 0.0f, {});
    world.Frames(3);
    // The picture asked for and, before it comes, the row redrawn without an enemy.
    list->SetDataList(with, 0.0f, {});
    // No frame runs between the two calls, so the picture asked for by the first has had no time
    // to arrive.
    list->SetDataList(without, 0.0f, {});
    // Gives a late picture the frames to come in; it must not turn the icon on for a row that has
    // no enemy.
    world.Frames(10);
    ASSERT_NE(Shown("Normal_0"), nullptr);
    EXPECT_FALSE(Shown("Normal_0")->boss.enemyIconImage->Object().ActiveSelf());
    // And back to the enemy: its picture shows again.
    list->SetDataList(with, 0.0f, {});
    world.Frames(10);
    EXPECT_TRUE(Shown("Normal_0")->boss.enemyIconImage->Object().ActiveSelf());
}

TEST_F(RaidHelpListTest, RefreshRestsTenSecondsAfterAnAnswerAndNoneAfterAFailure)
{
    Open(List({ { .eSec = 600 } }));
    // Drops the opening's own request from the record, so the counts below are refreshes alone.
    world.transport.ClearPosted();
    RefreshWith(List({ { .eSec = 500 } }));
    EXPECT_EQ(world.Posted("RaidHelpList"), 1u);
    // 500 seconds is 08:20, while the first answer's 600 would show about 10:00, so the text tells
    // which answer is drawn.
    EXPECT_TRUE(ScreenViews::TextOf(Shown("Normal_0")->escapeTimeText).starts_with("逃亡まで 08:")) << "the answer redrawn";
    EXPECT_EQ(Look().at(0), "raid help list: 1 rows, refresh locked");
    // Nine seconds and the five frames after the tap stay within the ten second rest.
    Seconds(9.0f);
    EXPECT_EQ(TapUpdate(), platform::ui::UiInspector::TapResult::NotInteractable);
    world.Frames(5);
    EXPECT_EQ(world.Posted("RaidHelpList"), 1u) << "a second tap within ten seconds sends nothing";
    // Goes past the locked button, so here it is the method's own check that has to stop the
    // request.
    Menu()->OnRequestRaidHelpList();
    EXPECT_EQ(world.Posted("RaidHelpList"), 1u) << "nor does a refresh asked for in code";
    // Together with the nine seconds and five frames before, this passes the ten second mark by
    // about a third of a second.
    Seconds(1.2f);
    EXPECT_EQ(Look().at(0), "raid help list: 1 rows, refresh usable");

    // A failure: the error dialog, and the button usable at once.
    world.transport.Script(FakeReply::Ok(Refusal(3)));
    world.Tap("UpdateButton");
    world.RunRequests();
    // The second request shows that the button really was usable again and that the failed refresh
    // was sent.
    EXPECT_EQ(world.Posted("RaidHelpList"), 2u);
    EXPECT_TRUE(Menu()->updateButton->IsInteractable()) << "a failed refresh leaves nothing to rest after";
}

TEST_F(RaidHelpListTest, LeavingWhileTheButtonRestsFindsItUsableOnReturn)
{
    Open(List({ { .eSec = 600 } }));
    RefreshWith(List({ { .eSec = 600 } }));
    ASSERT_FALSE(Menu()->updateButton->IsInteractable());
    // Kept to make sure that going back returns to this very menu, with its deadline, and not to a
    // newly made one.
    auto* help = Menu();
    // Away to the history within the rest, back after it.
    world.transport.Script(FakeReply::Ok(PlayerWorld::Answer(R"("gpls":[],"ils":[])")));
    world.Tap("RaidHistoryListButton");
    ASSERT_TRUE(world.RunUntil([&] { return dynamic_cast<RaidHistoryListMenu*>(world.controller->GetCurrentMenu()) && MenuController::IsUIEnable(); }))
        << "the history has opened";
    // Hidden while away (its delayed calls dropped, as for any inactive owner), back after the rest.
    help->Object().SetActive(false);
    // Two seconds longer than the rest, so the deadline passes while no delayed call can unlock
    // the button.
    Seconds(12.0f);
    help->Object().SetActive(true);
    // Coming back loads the list again, so an answer has to be waiting before BackMenu.
    world.transport.Script(FakeReply::Ok(List({ { .eSec = 600 } })));
    world.controller->BackMenu();
    ASSERT_TRUE(world.RunUntil([&] { return Menu() == help && MenuController::IsUIEnable() && world.transport.ScriptedLeft() == 0; }))
        << "back on the help list";
    world.Frames(3);
    EXPECT_TRUE(Menu()->updateButton->IsInteractable()) << "the rest ended while the screen was away";

    // Away and back within the rest: locked on return, usable when it ends.
    RefreshWith(List({ { .eSec = 600 } }));
    world.transport.Script(FakeReply::Ok(PlayerWorld::Answer(R"("gpls":[],"ils":[])")));
    world.Tap("RaidHistoryListButton");
    ASSERT_TRUE(world.RunUntil([&] { return dynamic_cast<RaidHistoryListMenu*>(world.controller->GetCurrentMenu()) && MenuController::IsUIEnable(); }));
    world.transport.Script(FakeReply::Ok(List({ { .eSec = 600 } })));
    world.controller->BackMenu();
    ASSERT_TRUE(world.RunUntil([&] { return Menu() == help && MenuController::IsUIEnable() && world.transport.ScriptedLeft() == 0; }));
    // The way to the history and back takes less than ten seconds, and the reload on return
    // neither ends the rest nor starts a new one.
    EXPECT_FALSE(Menu()->updateButton->IsInteractable());
    // A full ten seconds outlasts whatever was left of the rest, so the unlock arranged on return
    // must have run.
    Seconds(10.0f);
    EXPECT_TRUE(Menu()->updateButton->IsInteractable());
}

TEST_F(RaidHelpListTest, ARowOpensThatPlayersBossAndAnIdOfNoneDoesNothing)
{
    Open(List({ { .rbid = 90005 } }));
    // The boss screen's answer: another player's own boss.
    world.transport.Script(FakeReply::Ok(PlayerWorld::Answer(
        R"("rbid":90005,"rdid":1,"chid":112,"cg":2,"bst":3,"e_sec":1800,"hpflg":1,"bhp":16000,"bmhp":20000,"owner":{"pid":602,"nnm":"蒼","sc":0})")));
    world.Tap("Normal_0/CellButton");
    ASSERT_TRUE(world.RunUntil([&] {
        auto* boss = dynamic_cast<RaidBossMenu*>(world.controller->GetCurrentMenu());
        return boss && MenuController::IsUIEnable() && world.transport.ScriptedLeft() == 0;
    })) << "the boss screen has opened";
    world.Frames(5);
    auto* boss = dynamic_cast<RaidBossMenu*>(world.controller->GetCurrentMenu());
    // The id has passed from the row's click through the list's callback to the destination that
    // opens the screen.
    EXPECT_EQ(boss->RaidBossUniqueId, 90005);
    EXPECT_FALSE(boss->IsGroupRaid);
    // Shows that the line about the buttons was found at all; without it the loop could check
    // nothing and still pass.
    bool read = false;
    for (auto const& line : RaidView::Describe(world.engine)) {
        if (!line.starts_with("raid boss buttons"))
            continue;
        read = true;
        EXPECT_EQ(line.find("help"), std::string::npos) << "no help faces on another player's boss: " << line;
    }
    EXPECT_TRUE(read);

    world.controller->BackMenu();
    world.transport.Script(FakeReply::Ok(List({ { .rbid = 90005 } })));
    ASSERT_TRUE(world.RunUntil([&] { return Menu() && MenuController::IsUIEnable() && world.transport.ScriptedLeft() == 0; }));
    world.Frames(3);
    // A row without an id (the server never sends one; a hand-made answer can).
    auto answer = std::make_shared<Data::RaidHelpListResponse>();
    // An info made by default has no positive id, which is the case OnRaidBossButtonTapped turns
    // away.
    answer->ls.push_back(std::make_shared<Data::HelpRaidBossInfo>());
    Menu()->raidHelpList = answer;
    // Draws the answer put in by hand, with no request involved.
    Menu()->SetUI();
    world.Frames(2);
    auto* before = Menu();
    // Cleared just before the tap, so any request found afterwards must come from it.
    world.transport.ClearPosted();
    world.Tap("Normal_0/CellButton");
    world.Frames(10);
    // Neither another screen nor a request may follow the tap.
    EXPECT_EQ(Menu(), before);
    EXPECT_TRUE(world.transport.Posted().empty());
}

TEST_F(RaidHelpListTest, AnEmptyListShowsTheEmptyViewAndAFailedOpeningNothing)
{
    Open(List({}));
    // An answer with no rows reads as 0 rows. The end of this test expects "nothing drawn"
    // instead, which stands for having no answer at all.
    EXPECT_EQ(Look(), (std::vector<std::string> { "raid help list: 0 rows, refresh usable" }));
    EXPECT_TRUE(world.inspector.VisibleTexts().size() > 0);
    bool empty = false;
    for (auto const& text : world.inspector.VisibleTexts())
        empty = empty || text.text == "救援依頼はありません";
    EXPECT_TRUE(empty) << "the empty view shows";

    // Back after a failed reload: unfilled, not the last visit's rows.
    world.transport.Script(FakeReply::Ok(PlayerWorld::Answer(R"("gpls":[],"ils":[])")));
    // Leaving for the history and coming back is what makes the screen load its list a second
    // time.
    world.Tap("RaidHistoryListButton");
    ASSERT_TRUE(world.RunUntil([&] { return dynamic_cast<RaidHistoryListMenu*>(world.controller->GetCurrentMenu()) && MenuController::IsUIEnable(); }));
    world.transport.Script(FakeReply::Ok(Refusal(3)));
    world.controller->BackMenu();
    ASSERT_TRUE(world.RunUntil([&] { return Menu() && world.transport.ScriptedLeft() == 0; }));
    world.Frames(10);
    // The failed reload also leaves the refresh button usable, so the player can ask again.
    EXPECT_EQ(Look(), (std::vector<std::string> { "raid help list: nothing drawn, refresh usable" }));
}

TEST_F(RaidHelpListTest, EveryShownControlTakesItsOwnTouch)
{
    using platform::ui::UiInspector;
    // Checks where a touch on each control would land without tapping it, so one control cannot
    // change the screen for the next. Locked controls are passed over.
    auto const unblocked = [this] {
        for (auto const& info : world.inspector.VisibleControls()) {
            if (!info.interactable)
                continue;
            auto const outcome = world.inspector.Check(*info.control);
            // Blocked alone counts as a failure, and the message names what lies on top.
            EXPECT_NE(outcome.result, UiInspector::TapResult::Blocked) << info.path << " under " << outcome.blockedBy;
        }
    };
    // The second row has dealt damage, so both button faces, go help and chase, are on screen for
    // the check.
    Open(List({ { .rbid = 90005 }, { .rbid = 90006, .dmgsc = 3 } }));
    unblocked();
}

}
}

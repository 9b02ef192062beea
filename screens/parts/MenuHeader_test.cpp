/*
 * Checks the header from the player's records to what is drawn, and from a tap to the screen
 * opened. Two clocks matter: frames move the routines and fades, while the fixture's device clock
 * stands still until a test moves it, and stamina is counted on the latter. A stamina test first
 * calls Receive, may then move the clock, and calls UpdateUIHeader before it runs frames. Tap
 * tests show the header, run a frame and compare the world's record of opened screens; the rank
 * tests also script the server's answer and deliver it with RunRequests.
 */
#include "screens/parts/MenuHeader.h"

#include "data/master/MissionData.h"
#include "data/master/WardaneRankData.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "screens/parts/MenuHeaderStamina.h"
#include "screens/parts/testing/ScreensWorld.h"
#include "ui/MessageDialog.h"

#include <gtest/gtest.h>

#include <ostream>

namespace Brenmar::Menu {
namespace {

using namespace std::chrono_literals;

class MenuHeaderTest : public ::testing::Test {
protected:
    MenuHeaderTest()
    {
        // The lambda reads now whenever the clock is asked, so a test moves time by assigning to
        // it.
        world.engine.GetTime().SetDeviceClock([this] { return now; });
        world.profile->max_st = 50;
        world.profile->st = 10;
    }

    // The profile as the server sent it: `remain` seconds to full stamina.
    void Receive(std::int32_t remain)
    {
        world.profile->st_sec = remain;
        // The countdown starts at the device time of this call, so tests move now afterwards to
        // let time pass since the answer.
        world.profile->Setup();
    }

    MenuHeader& header() { return *world.bars.header; }
    MenuHeaderStamina& stamina() { return *header().menuHeaderStamina; }
    float Alpha(platform::engine::Ref<platform::ui::Text> const& text) { return text->GetColor().a; }

    Testing::ScreensWorld world;
    std::chrono::system_clock::time_point now { std::chrono::sys_days(std::chrono::year(2026) / 12 / 26) };
};

struct StaminaCase {
    std::int32_t remain;
    std::int32_t shown;
    char const* countdown;
    bool alternates;
};

// The rows have no name, so a failing one is described by its values.
void PrintTo(StaminaCase const& row, std::ostream* out)
{
    *out << row.remain << " s to full: shows " << row.shown << " and " << row.countdown << (row.alternates ? ", alternating" : ", count only");
}

class HeaderStaminaTable : public MenuHeaderTest, public ::testing::WithParamInterface<StaminaCase> { };

// A point counts only once its 180 s have fully passed; at the deadline the
// profile is raised to its maximum and the count stays fully shown, from the
// first draw on.
TEST_P(HeaderStaminaTable, ShowsTheMaximumLessOnePointPerStartedWait)
{
    auto const& row = GetParam();
    Receive(row.remain);
    MenuHeader::UpdateUIHeader();
    world.Frames(20); // in the pause after the first cross-fade: the countdown is up
    // In the pause both fades have finished, so the alphas are exactly 0 and 1 and can be compared
    // without a tolerance.
    EXPECT_EQ(Alpha(stamina().textStaminaCount), row.alternates ? 0.0f : 1.0f);
    EXPECT_EQ(Alpha(stamina().textStaminaTime), row.alternates ? 1.0f : 0.0f);
    // Together 31 frames, just past the routine's one-second wait. The device clock has not moved,
    // so the countdown still shows the received seconds.
    world.Frames(11); // the routine's first second
    EXPECT_EQ(world.profile->Stamina(), row.shown);
    EXPECT_EQ(stamina().sliderGauge->Value(), static_cast<float>(row.shown));
    EXPECT_EQ(stamina().textStaminaCount->GetText(), std::to_string(row.shown) + "/50");
    EXPECT_EQ(stamina().textStaminaTime->GetText(), std::string("<size=18>全回復まで</size> ") + row.countdown);
    EXPECT_EQ(static_cast<bool>(stamina().fadeAnimationSequence), row.alternates);
    if (!row.alternates) {
        EXPECT_EQ(Alpha(stamina().textStaminaCount), 1.0f);
        EXPECT_EQ(Alpha(stamina().textStaminaTime), 0.0f);
    }
}

// The count shown is 50 less remain / 180 rounded up: 179 s leaves one point open and shows 49,
// 181 s two and 48, 370 s three and 47, 0 s none and 50.
INSTANTIATE_TEST_SUITE_P(Remaining, HeaderStaminaTable,
    ::testing::Values(StaminaCase { 179, 49, "02:59", true }, StaminaCase { 181, 48, "03:01", true }, StaminaCase { 0, 50, "00:00", false },
        StaminaCase { 370, 47, "06:10", true }));

TEST_F(MenuHeaderTest, TheRecoveryFollowsTheDeviceClockAndStopsAlternatingAtFull)
{
    Receive(181);
    MenuHeader::UpdateUIHeader();
    world.Frames(31);
    EXPECT_EQ(world.profile->Stamina(), 48);
    now += 2s; // 179 s left
    world.Frames(30);
    EXPECT_EQ(world.profile->Stamina(), 49);
    // One second past the deadline: the profile is full, and the running routine, not a new Setup,
    // has to end the fade.
    now += 180s;
    world.Frames(30);
    EXPECT_EQ(world.profile->Stamina(), 50);
    EXPECT_FALSE(stamina().fadeAnimationSequence);
    EXPECT_EQ(Alpha(stamina().textStaminaCount), 1.0f);
    EXPECT_EQ(Alpha(stamina().textStaminaTime), 0.0f);
}

// The countdown lives in the profile: an answer that moves the deadline is
// drawn at the next tick, with no redraw asked for.
TEST_F(MenuHeaderTest, TheHeaderDrawsTheProfilesOwnCountdown)
{
    Receive(181);
    MenuHeader::UpdateUIHeader();
    world.Frames(31);
    EXPECT_EQ(world.profile->Stamina(), 48);
    auto newer = *world.profile;
    // 500 s is two whole waits of 180 s and 140 s of a third, so three points are open and the
    // count falls from 48 to 47.
    newer.st_sec = 500;
    world.profile->UpdateUser(newer);
    world.Frames(30);
    EXPECT_EQ(world.profile->Stamina(), 47);
    EXPECT_EQ(stamina().textStaminaCount->GetText(), "47/50");
    EXPECT_EQ(stamina().textStaminaTime->GetText(), "<size=18>全回復まで</size> 08:20");
}

TEST_F(MenuHeaderTest, WithNoPlayerLoggedInTheRoutineWaitsAndChangesNothing)
{
    Receive(179);
    MenuHeader::UpdateUIHeader();
    // The world and the gauge still hold the profile object itself, so its value stays readable
    // and it is the login check that keeps the routine from advancing it.
    world.db.user->UserInfo.reset();
    now += 180s; // full, were anyone logged in
    world.Frames(61);
    EXPECT_EQ(world.profile->Stamina(), 49);
    EXPECT_EQ(stamina().textStaminaCount->GetText(), "49/50");
}

struct FirstDrawCase {
    char const* name;
    std::chrono::seconds sinceAnswer; // a battle, its result dialogs
    std::int32_t shown;
    char const* countdown;
};

void PrintTo(FirstDrawCase const& row, std::ostream* out) { *out << row.name; }

class HeaderFirstDraw : public MenuHeaderTest, public ::testing::WithParamInterface<FirstDrawCase> { };

// Coming home the header is set up again long after the answer that carried
// the seconds to full (370 s, 47 of 50): its very first draw, before any
// tick, already counts from that answer on the device clock.
TEST_P(HeaderFirstDraw, TheFirstDrawCountsTheTimeSinceTheAnswer)
{
    auto const& row = GetParam();
    Receive(370);
    now += row.sinceAnswer;
    MenuHeader::UpdateUIHeader();
    // No frame has run yet, so these values come from the draw inside Setup, not from the routine.
    EXPECT_EQ(world.profile->Stamina(), row.shown);
    EXPECT_EQ(stamina().sliderGauge->Value(), static_cast<float>(row.shown));
    EXPECT_EQ(stamina().textStaminaCount->GetText(), std::to_string(row.shown) + "/50");
    EXPECT_EQ(stamina().textStaminaTime->GetText(), std::string("<size=18>全回復まで</size> ") + row.countdown);
    auto const first = stamina().textStaminaTime->GetText();
    world.Frames(31); // the first tick, the device clock held: nothing to move
    EXPECT_EQ(stamina().textStaminaTime->GetText(), first);
    EXPECT_EQ(world.profile->Stamina(), row.shown);
}

// Worked from 370 s: 36 s later 334 s are left, two points open, 48; 200 s later 170 s are left,
// one open, 49; after 400 s the deadline has passed and the profile is raised to 50 with 00:00.
INSTANTIATE_TEST_SUITE_P(AfterABattle, HeaderFirstDraw,
    ::testing::Values(FirstDrawCase { "at_once", 0s, 47, "06:10" }, FirstDrawCase { "a_short_battle", 36s, 48, "05:34" },
        FirstDrawCase { "a_point_regained", 200s, 49, "02:50" }, FirstDrawCase { "full_meanwhile", 400s, 50, "00:00" }),
    [](auto const& info) { return std::string(info.param.name); });

TEST_F(MenuHeaderTest, LevelGemsRankAndIconComeFromThePlayer)
{
    // The rows give the step to the next level, so level 2 starts at 1,000 and ends at 1,000 +
    // 20,000 = 21,000; a total of 1,500 falls in it and leaves 19,500 to go.
    world.Add(world.Tables().PlayerLevelDatas, R"({"id":1,"next_exp":1000})");
    world.Add(world.Tables().PlayerLevelDatas, R"({"id":2,"next_exp":20000})");
    world.Add(world.Tables().PlayerLevelDatas, R"({"id":3,"next_exp":30000})");
    world.Link(world.Tables().PlayerLevelDatas);
    world.profile->total_exp = 1500;
    // Free and paid gems are shown as one sum, 12,000 + 345.
    world.profile->free_pt = 12000;
    world.profile->paid_pt = 345;
    world.profile->rk = 3;
    MenuHeader::UpdateUIHeader();
    EXPECT_EQ(header().textLevel->GetText(), "2");
    EXPECT_EQ(header().textExp->GetText(), "<size=24>必要Exp: </size>19,500");
    EXPECT_EQ(header().sliderLevelGauge->MinValue(), 1000.0f);
    EXPECT_EQ(header().sliderLevelGauge->MaxValue(), 21000.0f);
    EXPECT_EQ(header().sliderLevelGauge->Value(), 1500.0f);
    EXPECT_EQ(header().textGemCount->GetText(), "12,345");
    EXPECT_EQ(header().imageIconRank->GetSprite()->name, "Icon_Rank_Plate_3");
    // No favourite icon master: the favourite icon type's default.
    EXPECT_EQ(header().imageIconFavorite->GetSprite()->name, "UI_Empty");

    // The records' own gem changes redraw the count through the installed header.
    world.profile->UpdateGems(1000, 234);
    EXPECT_EQ(header().textGemCount->GetText(), "1,234");
    world.profile->AddFreeGem(1);
    EXPECT_EQ(header().textGemCount->GetText(), "1,235");
}

// button is the name of the scene object to tap, not the label it sends. The stamina stays below
// the fixture's maximum of 50, so that the stamina row reaches the recovery dialog.
struct LabelCase {
    char const* button;
    std::int32_t stamina;
    char const* opened;
};

void PrintTo(LabelCase const& c, std::ostream* os) { *os << c.button; }

class HeaderButtonTable : public MenuHeaderTest, public ::testing::WithParamInterface<LabelCase> { };

TEST_P(HeaderButtonTable, EachButtonPlaysTheTapSoundAndOpensItsScreen)
{
    auto const& row = GetParam();
    world.profile->st = row.stamina;
    MenuHeader::Show();
    world.Frames(1);
    EXPECT_EQ(world.inspector.Tap(row.button).result, platform::ui::UiInspector::TapResult::Tapped) << row.button;
    EXPECT_TRUE(world.SoundPlayed("Audio_Se_Tap"));
    EXPECT_EQ(world.opened, std::vector<std::string> { row.opened });
}

// ":next" is recorded for the dialog opened with isRankup false and ":rankup" for true;
// "ShopMenu:product" comes from OpenShopMenu(false).
INSTANTIATE_TEST_SUITE_P(Labels, HeaderButtonTable,
    ::testing::Values(LabelCase { "ButtonOther", 10, "OtherMenu" }, LabelCase { "ButtonGem", 10, "ShopMenu:product" },
        LabelCase { "ButtonStamina", 10, "RecoveryStaminaDialog" }, LabelCase { "ButtonFavoriteIcon", 10, "EditFavoriteIconDialog" },
        LabelCase { "ButtonRank", 10, "EnhanceLevelCapDialog:next" }));

TEST_F(MenuHeaderTest, TheStaminaButtonAtFullStaminaSaysSoInsteadOfOpeningTheRecovery)
{
    world.profile->st = 50;
    MenuHeader::Show();
    world.Frames(1);
    world.inspector.Tap("ButtonStamina");
    auto dialog = [this] { return world.controller->goOverlayDialogRoot->GetComponentInChildren<MessageDialog>(); };
    // The dialog and its text may come some frames after the tap, so both are awaited before the
    // text is compared.
    ASSERT_TRUE(world.RunUntil([&] { return dialog() && !dialog()->textMessage->GetText().empty(); }));
    EXPECT_EQ(dialog()->textMessage->GetText(), MenuHeader::StaminaMaxMessage);
    // The message is opened directly and not through MenuDestinations, so the record of opened
    // screens stays empty.
    EXPECT_TRUE(world.opened.empty());
}

TEST_F(MenuHeaderTest, AnUnknownLabelOnlyPlaysTheTapSound)
{
    // Differs from "Other" in case alone, which is enough to miss.
    header().OnMenuButtonTapped("other");
    EXPECT_TRUE(world.SoundPlayed("Audio_Se_Tap"));
    EXPECT_TRUE(world.opened.empty());
}

TEST_F(MenuHeaderTest, ShowAndHideSwitchTheCanvasAndItsAlpha)
{
    MenuHeader::Show();
    EXPECT_TRUE(header().IsShown());
    EXPECT_EQ(header().canvasGroup->Alpha(), 1.0f);
    MenuHeader::Hide();
    EXPECT_FALSE(header().IsShown());
    EXPECT_EQ(header().canvasGroup->Alpha(), 0.0f);
    world.Frames(1);
    // Tapped after a frame with the canvas disabled, to show that hiding takes the buttons out of
    // reach as well as out of sight.
    EXPECT_NE(world.inspector.Tap("ButtonOther").result, platform::ui::UiInspector::TapResult::Tapped);
    EXPECT_TRUE(world.opened.empty());
}
// The rank button brings the next rank's mission progress up to date before
// the rank dialog opens, and only when the player's records say it changed.
class HeaderRankRefresh : public MenuHeaderTest {
protected:
    HeaderRankRefresh()
    {
        world.AddLinked(world.Tables().MissionDatas, R"({"mid":11,"sort":1,"mtp":5})");
        world.AddLinked(world.Tables().MissionDatas, R"({"mid":12,"sort":2,"mtp":5})");
        // The missions are named against their sort order, so a test can see that the request
        // keeps the order of this list. Rank 4 names none.
        world.AddLinked(world.Tables().WardaneRankDatas, R"({"rank_id":3,"next_rank_level":0,"next_rank_mission":"12,11"})");
        world.AddLinked(world.Tables().WardaneRankDatas, R"({"rank_id":4,"next_rank_level":30,"next_rank_mission":""})");
        world.profile->rk = 3;
        MenuHeader::Show();
        world.Frames(1);
    }
    // A failed ASSERT_EQ leaves just this helper; the calling test goes on to its own checks.
    void TapRank() { ASSERT_EQ(world.inspector.Tap("ButtonRank").result, platform::ui::UiInspector::TapResult::Tapped); }
    std::vector<std::string> const dialog { "EnhanceLevelCapDialog:next" };
};

TEST_F(HeaderRankRefresh, WithNothingToFetchTheDialogOpensAtOnceAndNothingIsSent)
{
    // Three separate reasons to send nothing. In the last two the flag is set, so it is the empty
    // mission list or the absent rank row that lets the dialog open at once.
    struct Case {
        char const* what;
        std::int32_t rank;
        bool needUpdate;
    };
    Case const cases[] = {
        { "nothing changed", 3, false },
        { "no next-rank missions", 4, true },
        { "no rank row", 9, true },
    };
    for (auto const& each : cases) {
        SCOPED_TRACE(each.what);
        world.opened.clear();
        world.profile->rk = each.rank;
        world.User().NeedRankMissionUpdate = each.needUpdate;
        TapRank();
        EXPECT_EQ(world.opened, dialog);
        EXPECT_TRUE(world.transport.Posted().empty());
    }
}

TEST_F(HeaderRankRefresh, ChangedMissionsAreFetchedAndTheDialogOpensOnTheAnswer)
{
    world.User().NeedRankMissionUpdate = true;
    // Scripted before the tap, because the tap posts the request; the answer is handled when
    // RunRequests runs.
    world.transport.Script(platform::http::FakeReply::Ok(Data::Testing::PlayerWorld::Answer(R"("normal":[])")));
    TapRank();
    EXPECT_TRUE(world.opened.empty()) << "not before the answer";
    world.RunRequests();
    ASSERT_EQ(world.transport.Posted().size(), 1u);
    EXPECT_NE(world.LastBody().find(R"("midls":[12,11])"), std::string::npos) << world.LastBody();
    EXPECT_EQ(world.opened, dialog);
    // The successful answer clears the flag, which is why the call below sends no second request.
    EXPECT_FALSE(world.User().NeedRankMissionUpdate);

    // The after-rank-up call hands its closing callback to the dialog.
    world.opened.clear();
    int closed = 0;
    MenuHeader::OpenEnhanceLevelCapDialog(true, [&closed] { ++closed; });
    EXPECT_EQ(world.opened, std::vector<std::string> { "EnhanceLevelCapDialog:rankup" });
    // The callback has run by the time the call returns, with no frame in between, so a count of
    // one shows that it was handed through to the dialog.
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(world.transport.Posted().size(), 1u) << "nothing changed since";
}

TEST_F(HeaderRankRefresh, AFailedFetchOpensNoDialogAndLeavesTheHeaderWorking)
{
    world.User().NeedRankMissionUpdate = true;
    // The reply arrives as an OK response, yet this body counts as a failed fetch.
    world.transport.Script(platform::http::FakeReply::Ok(R"({"result":1,"server_time":"2026/12/26 10:00:00"})"));
    TapRank();
    world.RunRequests();
    EXPECT_TRUE(world.opened.empty());
    EXPECT_TRUE(world.User().NeedRankMissionUpdate) << "still to be fetched next time";

    // The header still answers: the next tap asks again and opens the dialog.
    world.transport.Script(platform::http::FakeReply::Ok(Data::Testing::PlayerWorld::Answer(R"("normal":[])")));
    TapRank();
    world.RunRequests();
    // One request for each tap: the flag was still set, so the second tap asked again.
    EXPECT_EQ(world.transport.Posted().size(), 2u);
    EXPECT_EQ(world.opened, dialog);
}

}
}

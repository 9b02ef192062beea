// The raid reception and home's raid button as the player meets them: the
// screen opened on a RaidInfo answer in each phase, its countdowns on the
// stepped device clock, its buttons through the touch routing, and the
// result road with the end-of-event reward dialog.

#include "data/master/RaidData.h"
#include "data/player/BadgeInfo.h"
#include "data/player/User.h"
#include "platform/assets/TemplateBinding.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "data/DBTexts.h"
#include "foundation/StringExtensions.h"
#include "platform/ui/Text.h"
#include "raid/RaidView.h"
#include "raid/parts/RaidStaminaPanel.h"
#include "raid/reception/RaidHomeButtonController.h"
#include "raid/reception/RaidMainMenu.h"
#include "raid/reception/RaidRankingRewardDialog.h"
#include "raid/testing/RaidWorld.h"
#include "screens/home/HomeMenu.h"
#include "ui/MenuController.h"
#include "ui/MenuLayout.h"
#include "ui/MessageDialog.h"
#include "ui/PartTemplate.h"

#include <gtest/gtest.h>

namespace Brenmar::Menu {
namespace {

using Testing::RaidWorld;

// The raid's own entries, recorded: "RaidBossMenu:90001:group", "RaidShopMenu:1", ...
class RecordingRaidDestinations : public RaidDestinations {
public:
    // Every entry goes into the caller's list, kept by reference, so that list has to outlive this
    // object. The fixture passes the world's own list, which the tests read and clear directly.
    explicit RecordingRaidDestinations(std::vector<std::string>& opened)
        : m_opened(opened)
    {
    }
    // The optional string is dropped, so a record tells only the boss id and whether the boss is
    // the group's or the player's own.
    void OpenRaidBossMenu(std::int64_t id, bool isGroupRaid, std::optional<std::string>) override
    {
        m_opened.push_back("RaidBossMenu:" + std::to_string(id) + (isGroupRaid ? ":group" : ":own"));
    }
    void OpenRaidHelpListMenu(std::int32_t id) override { m_opened.push_back("RaidHelpListMenu:" + std::to_string(id)); }
    void OpenRaidHistoryListMenu(std::int32_t id) override { m_opened.push_back("RaidHistoryListMenu:" + std::to_string(id)); }
    void OpenRaidRankingMenu(std::int32_t id) override { m_opened.push_back("RaidRankingMenu:" + std::to_string(id)); }
    void OpenRaidShopMenu(std::int32_t id) override { m_opened.push_back("RaidShopMenu:" + std::to_string(id)); }
    void OpenTreasureBoxMenu() override { m_opened.push_back("TreasureBoxMenu"); }
    // The loaded callback is not called here, so a test sees only that home was asked for, not
    // what would follow once it had loaded.
    void OpenHomeMenu(MenuTransition, LoadedCallback) override { m_opened.push_back("HomeMenu"); }

private:
    std::vector<std::string>& m_opened;
};

// Tells a missing text, a hidden one and a shown one apart. A plain GetText would still give the
// old words of a text whose parent is switched off, so screen checks go through here.
std::string Shown(platform::engine::Ref<platform::ui::Text> const& text)
{
    if (!text)
        return "(none)";
    return text->Object().ActiveInHierarchy() ? text->GetText() : "(hidden)";
}

// An unset part counts as not visible instead of crashing the test. A scene object is asked
// directly, anything else through the object it sits on, and a switched-off parent hides the part
// in both cases.
template<typename T>
bool Visible(platform::engine::Ref<T> const& part)
{
    if constexpr (std::is_same_v<T, platform::engine::SceneObject>)
        return part && part->ActiveInHierarchy();
    else
        return part && part->Object().ActiveInHierarchy();
}

// A button can be drawn and still refuse taps, as the group button does while the spawn counts
// down, so both conditions are needed.
bool Usable(platform::engine::Ref<platform::ui::Button> const& button) { return Visible(button) && button->Interactable(); }

// An empty menu that needs no server answer. Its only use is to be the top menu while the
// reception is torn down.
class OtherMenu : public MenuBase {
public:
    static constexpr char const* ClassName = "OtherMenu";
};

// A joined player in the live event with both bosses' countdowns running.
constexpr char const* LiveJoined = R"("phase":2,"rdid":1,"entry":1,"gp":"蒼","grk":3,"irk":0,"ttlsc":98765,"rcnt":1234)";

// Each test gets a fresh world with raid 1 in the master tables and a recorder in place of the
// real destinations, so a tapped button leaves a record and the reception stays open for the next
// tap.
class RaidReceptionTest : public ::testing::Test {
protected:
    RaidReceptionTest()
    {
        // The two end dates differ on purpose: the live phase is expected to show 01/05 and the
        // other phases 01/12, so a mixed-up date is noticed.
        world.Add(world.Tables().RaidDatas,
            R"({"rdid":1,"ttlid":"Raid_Title_1","uaid":"Unit_Standing_Raid_1","p1edt":"2027/01/05 23:59:00","p3edt":"2027/01/12 23:59:00"})");
        destinations = &world.engine.Services().Emplace<MenuDestinations, RecordingRaidDestinations>(world.opened);
        // A top menu to leave the reception for between cases.
        world.engine.RegisterScene("OtherMenu", [](platform::engine::Engine& e, platform::engine::Scene&) {
            MenuLayout::Parts parts;
            MenuLayout::Build<OtherMenu>(e, parts);
        });
    }

    // Opens the reception on one scripted answer and hands back the live menu. A second call in
    // the same test leaves the old screen first, so pointers from an earlier call must not be used
    // afterwards.
    RaidMainMenu* Open(std::string const& keys)
    {
        // Dialogs are closed by force before the menu changes, since a reward dialog or message
        // may still lie over the reception. The wait then lasts until the old menu is gone,
        // otherwise the Find at the end could return it.
        if (world.Find<RaidMainMenu>()) {
            // The reception gives way to another top menu, so it opens afresh.
            world.controller->OnForceCloseDialogs();
            world.Frames(2);
            world.controller->StartMenu("OtherMenu", true, MenuTransition::None);
            EXPECT_TRUE(world.RunUntil([&] { return !world.Find<RaidMainMenu>() && MenuController::IsUIEnable(); })) << "the reception is left";
        }
        // The reply has to be queued before the menu starts, because the opening itself sends the
        // request.
        world.transport.Script(platform::http::FakeReply::Ok(Data::Testing::PlayerWorld::Answer(keys)));
        world.controller->StartMenu(RaidMainMenu::ClassName, true, MenuTransition::None);
        // All three conditions count: the menu exists, input is enabled again so taps are routed,
        // and the scripted reply has been used up, so it cannot be taken by a later request.
        EXPECT_TRUE(world.RunUntil([&] { return world.Find<RaidMainMenu>() && MenuController::IsUIEnable() && world.transport.ScriptedLeft() == 0; }))
            << "the reception opens";
        return world.Find<RaidMainMenu>();
    }

    std::size_t Posted(std::string_view api) const { return world.Posted(api); }

    RaidWorld world;
    // Owned by the engine's services; this is only a view of it.
    RecordingRaidDestinations* destinations { nullptr };
};

// Goes through the answers that decide what the standing texts say, then through the state with no
// answer at all.
TEST_F(RaidReceptionTest, RanksScoreAndGroupNameFollowEntryAndPhase)
{
    struct Case {
        char const* name;
        char const* keys; // none: the request failed and nothing was drawn
        char const* group;
        char const* groupRank;
        char const* myRank;
        char const* score;
    };
    // A group rank shows only while live: grk 3 gives "3位" in phase 2 but "-位" in phase 3. A
    // personal rank of 0 reads "-位", and so does irk 5 in phase 3. A missing ttlsc counts as 0,
    // while 98765 gets its separator and becomes "98,765".
    Case const cases[] = {
        { "joined, live", LiveJoined, "蒼<size=80%> グループ順位</size>", "3位", "-位", "98,765" },
        { "joined, stored", R"("phase":3,"rdid":1,"entry":1,"gp":"蒼","grk":3,"irk":5,"ttlsc":1)", "蒼<size=80%> グループ順位</size>", "-位", "-位", "1" },
        { "not joined, none", R"("phase":1,"rdid":1,"entry":0)", "- グループ順位", "-位", "-位", "0" },
        { "markup in the name", R"("phase":3,"rdid":1,"entry":1,"gp":"<color=red>蒼")",
            "", "-位", "-位", "0" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        auto* menu = Open(c.keys);
        ASSERT_NE(menu, nullptr);
        // The name as players wrote it, its markup shown and not applied.
        std::string const group = *c.group ? std::string(c.group) : StringExtensions::EscapeRichText("<color=red>蒼") + "<size=80%> グループ順位</size>";
        EXPECT_EQ(Shown(menu->groupNameText), group);
        EXPECT_EQ(Shown(menu->groupRankText), c.groupRank);
        EXPECT_EQ(Shown(menu->myRankText), c.myRank);
        EXPECT_EQ(Shown(menu->myScoreText), c.score);
    }
    // Without an answer the screen draws nothing; the texts read as no standing.
    auto* menu = world.Find<RaidMainMenu>();
    // Takes the answer away from an open menu and redraws by hand. GetText is used from here on
    // because only the words matter, not whether the parts are shown. The score becomes empty
    // rather than "0", which sets "no answer" apart from "no points".
    menu->raidInfo = nullptr;
    menu->SetRankingScore();
    EXPECT_EQ(menu->groupNameText->GetText(), "<size=80%>グループ順位</size>");
    EXPECT_EQ(menu->groupRankText->GetText(), "-位");
    EXPECT_EQ(menu->myRankText->GetText(), "-位");
    EXPECT_EQ(menu->myScoreText->GetText(), "");
}

// One row per phase, plus the live phase without entry, each checked against the parts that should
// be on screen.
TEST_F(RaidReceptionTest, EachPhaseShowsItsViews)
{
    struct Case {
        char const* name;
        // A std::string and not a char pointer, because the first case appends keys to the shared
        // live answer and the joined text needs an owner.
        std::string keys;
        bool noEntry;
        bool gauge;
        bool raidButtons;
        bool helpButton;
        bool bonus;
        bool resultMessage;
        bool greyArt;
        float historyY;
        bool timer;
    };
    // A menu built outside any scene, used only to read the default button positions, so the
    // expected values follow the class when its layout is changed.
    RaidMainMenu defaults;
    // The stored case carries gbns 15 as well but expects no bonus panel, so the phase decides and
    // not the value alone. The result case sets result_flg to 1, which keeps the reward dialog
    // from opening over the screen.
    Case const cases[] = {
        { "live, joined", std::string(LiveJoined) + R"(,"gbns":15,"spw_sec":90)", false, true, true, true, true, false, false, defaults.histroyButtonLivePosition.y, true },
        { "live, not joined", R"("phase":2,"rdid":1,"entry":0)", true, false, false, false, false, false, false, 0, false },
        { "stored", R"("phase":3,"rdid":1,"entry":1,"gbns":15)", false, false, false, false, false, false, false, defaults.histroyButtonOthersPosition.y, false },
        { "result", R"("phase":4,"rdid":1,"entry":1,"result_flg":1)", false, false, false, false, false, true, true, defaults.histroyButtonOthersPosition.y, false },
        { "none", R"("phase":1,"rdid":1,"entry":1)", false, false, false, false, false, false, false, defaults.histroyButtonOthersPosition.y, false },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        auto* menu = Open(c.keys);
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(Visible(menu->noEntryView), c.noEntry);
        EXPECT_EQ(Visible(menu->raidView), !c.noEntry);
        // Without entry the whole raid view is hidden, so the remaining expectations of that row,
        // such as a historyY of 0, are fillers and are not compared.
        if (c.noEntry)
            continue;
        EXPECT_EQ(Visible(menu->raidStaminaPanelController->view), c.gauge);
        EXPECT_EQ(Visible(menu->groupRaidButton), c.raidButtons);
        // Either form of the own-boss button will do. The live case names no own boss, so it is
        // the deactivated one that shows there.
        EXPECT_EQ(Visible(menu->individualRaidButton) || Visible(menu->individualRaidDeactiveButton), c.raidButtons);
        EXPECT_EQ(Usable(menu->raidHelpListButton), c.helpButton);
        EXPECT_EQ(Visible(menu->groupRankScoreBonusPanel), c.bonus);
        if (c.bonus) {
            EXPECT_EQ(Shown(menu->groupRankScoreBonusText), "+15%");
        }
        EXPECT_EQ(Visible(menu->resutlMessagePanel), c.resultMessage);
        // The colour has to differ from the grey in the other phases too, so art that stays grey
        // after a result would fail the next case that expects colour.
        EXPECT_EQ(menu->standingPoseImage->GetColor() == menu->grayoutColor, c.greyArt);
        auto* rect = menu->raidHistoryListButton->Object().GetComponent<platform::ui::RectTransform>();
        ASSERT_NE(rect, nullptr);
        EXPECT_FLOAT_EQ(rect->AnchoredPosition().y, c.historyY);
        // Only the live case has seconds to count, its spw_sec of 90; the others must leave the
        // timer stopped.
        EXPECT_EQ(menu->IsCountDownRunning(), c.timer);
        EXPECT_EQ(Shown(menu->raidEndDateText), c.timer ? "2027/01/05 23:59 まで" : "2027/01/12 23:59 まで");
    }
}

TEST_F(RaidReceptionTest, TheCountdownsRunOnTheDeviceClockAndTheGroupButtonAsksTheServer)
{
    // Two countdowns of different length on one timer: the own boss leaves after 30 seconds and
    // the group boss comes after 90, so the first end must not stop the second.
    auto* menu = Open(std::string(LiveJoined) + R"(,"spw_sec":90,"irbid":70,"e_sec":30)");
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(Usable(menu->groupRaidButton));
    // Whole seconds left: the opening's frames have passed since the answer.
    EXPECT_EQ(Shown(menu->groupRaidSpawnText), "01:29");
    EXPECT_EQ(Shown(menu->individualRaidEscapeText), "00:29");
    EXPECT_TRUE(Usable(menu->individualRaidButton));
    EXPECT_FALSE(Visible(menu->individualRaidDeactiveButton));
    // Whole-second steps on top of the opening's frames. After 30 of them the own boss's 30
    // seconds have run out, while the spawn has a little under 60 left and reads "00:59".
    for (int s = 0; s < 30; ++s)
        world.engine.Step(1.0f);
    EXPECT_FALSE(Visible(menu->individualRaidEscapePanel)) << "the own boss escaped";
    EXPECT_FALSE(Usable(menu->individualRaidButton));
    EXPECT_TRUE(Visible(menu->individualRaidDeactiveButton));
    EXPECT_TRUE(menu->IsCountDownRunning()) << "the spawn still counts down";
    EXPECT_EQ(Shown(menu->groupRaidSpawnText), "00:59");
    // Another 60 steps pass the 90 seconds. With both countdowns over the timer has to stop, and
    // the group button becomes usable although the answer held no group boss yet.
    for (int s = 0; s < 60; ++s)
        world.engine.Step(1.0f);
    EXPECT_TRUE(Usable(menu->groupRaidButton));
    EXPECT_FALSE(Visible(menu->groupRaidSpawnPanel));
    EXPECT_FALSE(menu->IsCountDownRunning());

    // Not there yet: the answer redraws the screen.
    auto const asked = Posted("RaidInfo");
    // This answer still has no grbid, only 5 more seconds, so the tap must lead to a new countdown
    // and not to the boss screen.
    world.transport.Script(platform::http::FakeReply::Ok(Data::Testing::PlayerWorld::Answer(std::string(LiveJoined) + R"(,"spw_sec":5)")));
    world.Tap("GroupRaidButton");
    // The count is compared for equality, so a tap that sent two requests would fail. Waiting for
    // the input as well makes sure the answer has been handled before the texts are read.
    ASSERT_TRUE(world.RunUntil([&] { return MenuController::IsUIEnable() && Posted("RaidInfo") == asked + 1; })) << "one RaidInfo sent";
    // These few frames take the countdown just below 5 seconds, which is why "00:04" is expected.
    world.Frames(5);
    EXPECT_TRUE(world.opened.empty());
    EXPECT_EQ(Shown(menu->groupRaidSpawnText), "00:04");
    EXPECT_FALSE(Usable(menu->groupRaidButton));
    // There now: the boss screen with the group boss.
    for (int s = 0; s < 5; ++s)
        world.engine.Step(1.0f);
    // Now the answer names boss 90001. The button is usable again only because the loop above ran
    // the 5 seconds out; before that the tap would not have counted.
    world.transport.Script(platform::http::FakeReply::Ok(Data::Testing::PlayerWorld::Answer(std::string(LiveJoined) + R"(,"grbid":90001)")));
    world.Tap("GroupRaidButton");
    ASSERT_TRUE(world.RunUntil([&] { return !world.opened.empty(); })) << "the boss screen opens";
    EXPECT_EQ(world.opened, (std::vector<std::string> { "RaidBossMenu:90001:group" }));
}

TEST_F(RaidReceptionTest, TheButtonsLeadToTheirScreens)
{
    // The own boss gets 600 seconds, so it cannot escape while the buttons are tapped and its
    // button stays the active one.
    auto* menu = Open(std::string(LiveJoined) + R"(,"grbid":90001,"irbid":70,"e_sec":600)");
    ASSERT_NE(menu, nullptr);
    // The recorder opens no screen, so the reception stays on top and all five taps can follow one
    // another without reopening it.
    for (char const* button : { "IndividualRaidButton", "RaidHelpListButton", "RaidHistoryListButton", "RankingButton", "RaidShopButton" })
        world.Tap(button);
    // The order is that of the taps. The own boss opens with its boss id 70, the four others with
    // the raid id 1.
    EXPECT_EQ(world.opened,
        (std::vector<std::string> { "RaidBossMenu:70:own", "RaidHelpListMenu:1", "RaidHistoryListMenu:1", "RaidRankingMenu:1", "RaidShopMenu:1" }));
    EXPECT_FALSE(Visible(menu->infoButton)) << "the raid names no help page";

    // Without an answer the list and own-boss buttons do nothing, not even the sound.
    menu->raidInfo = nullptr;
    world.opened.clear();
    world.ClearSounds();
    // The handlers are called directly, since the case is about their own check for a missing
    // answer and not about whether a button can be tapped.
    menu->OnRaidShopButtonTapped();
    menu->OnRankingButtonTapped();
    menu->OnRaidHelpListButtonTapped();
    menu->OnRaidHistoryListButtonTapped();
    menu->OnIndividualRaidButtonTapped();
    EXPECT_TRUE(world.opened.empty());
    EXPECT_FALSE(world.SoundPlayed("Audio_Se_Tap"));
}

TEST_F(RaidReceptionTest, TheNoBossTipLeadsToTheBoxesOnlyThroughItsMoveButton)
{
    // Both answers to the tip are tried on a freshly opened reception. The record is cleared each
    // time, so the close case cannot pass or fail on what the move case left behind.
    for (bool move : { true, false }) {
        SCOPED_TRACE(move ? "move" : "close");
        Open(LiveJoined);
        world.opened.clear();
        // The live answer has no irbid, so the deactivated button is the one on screen, and
        // tapping it opens the tip instead of a boss.
        world.Tap("IndividualRaidDeactiveButton");
        auto* tip = world.OpenedDialog<MessageDialog>();
        ASSERT_NE(tip, nullptr);
        world.Tap(move ? "ButtonPositive" : "ButtonCancel");
        // The destination is checked only once the tip is gone, so an entry made while it closes
        // is counted too.
        ASSERT_TRUE(world.RunUntil([&] { return world.Gone<MessageDialog>(); }));
        EXPECT_EQ(world.opened, move ? std::vector<std::string> { "TreasureBoxMenu" } : std::vector<std::string> {});
    }
}

TEST_F(RaidReceptionTest, TheNoEntryViewLeadsHome)
{
    // Live but not joined is the state that puts up the no-entry view with its own close button.
    auto* menu = Open(R"("phase":2,"rdid":1,"entry":0)");
    ASSERT_NE(menu, nullptr);
    world.Tap("NoEntryCloseButton");
    EXPECT_EQ(world.opened, (std::vector<std::string> { "HomeMenu" }));
}

// The result road: the reward pages (or the no-entry message) until the
// server has the confirmation.
TEST_F(RaidReceptionTest, TheResultIsConfirmedOnceThroughTheDialogsClose)
{
    // A result_flg of 0 means the player has not yet confirmed the result, and this makes the
    // dialog open by itself, with no tap in the test.
    std::string const joined = R"("phase":4,"rdid":1,"entry":1,"gp":"蒼","grk":2,"girk":4,"irk":1000,"result_flg":0)";
    auto* menu = Open(joined);
    ASSERT_NE(menu, nullptr);
    auto* dialog = world.OpenedDialog<RaidRankingRewardDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->CurrentPanel(), 1);
    // The rank is written without a separator, as "1000", unlike the score on the reception.
    EXPECT_EQ(Shown(dialog->score_RankText), "1000");
    // The close button appears only on the last page, so page 3 has to be reached before the
    // dialog can be closed by the player.
    world.Tap("NextButton");
    world.Tap("NextButton");
    EXPECT_EQ(dialog->CurrentPanel(), 3);
    EXPECT_EQ(Shown(dialog->group_RankText), "2");
    // Counted before the close, so the checks below measure only the confirmations this test
    // causes.
    auto const sent = Posted("RaidResultConfirm");
    // The confirmation needs a reply of its own, queued before the tap that sends it.
    world.transport.Script(platform::http::FakeReply::Ok(Data::Testing::PlayerWorld::Answer("")));
    world.Tap("CloseButton");
    // Waits for the dialog to go and for the input to return, so the confirmation has had its
    // answer before the reception is opened again.
    ASSERT_TRUE(world.RunUntil([&] { return world.Gone<RaidRankingRewardDialog>() && MenuController::IsUIEnable(); }));
    EXPECT_EQ(Posted("RaidResultConfirm"), sent + 1);

    // Confirmed: the next visit opens nothing.
    Open(R"("phase":4,"rdid":1,"entry":1,"result_flg":1)");
    // Gives a late dialog time to appear; a check made at once could pass too early.
    world.Frames(10);
    EXPECT_EQ(world.Find<RaidRankingRewardDialog>(), nullptr);
    EXPECT_EQ(Posted("RaidResultConfirm"), sent + 1);

    // Not joined: the message, whose close confirms too.
    Open(R"("phase":4,"rdid":1,"entry":0,"result_flg":0)");
    auto* message = world.OpenedDialog<MessageDialog>();
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(Shown(message->textMessage), std::string(Data::DBTexts::STR_RAID_NOENTRY_RESULT));
    world.transport.Script(platform::http::FakeReply::Ok(Data::Testing::PlayerWorld::Answer("")));
    world.Tap("ButtonPositive");
    ASSERT_TRUE(world.RunUntil([&] { return world.Gone<MessageDialog>() && MenuController::IsUIEnable(); }));
    EXPECT_EQ(Posted("RaidResultConfirm"), sent + 2);
}

// A forced close, as when the screen is taken away, must leave the result unconfirmed so the
// player is shown it again on the next visit.
TEST_F(RaidReceptionTest, AForcedCloseOfTheRewardDialogConfirmsNothing)
{
    Open(R"("phase":4,"rdid":1,"entry":1,"result_flg":0)");
    auto* dialog = world.OpenedDialog<RaidRankingRewardDialog>();
    ASSERT_NE(dialog, nullptr);
    auto const sent = Posted("RaidResultConfirm");
    dialog->OnForceClose();
    // A request sent by mistake might go out a few frames later, so the count is taken after a
    // wait. No reply is scripted because none should be needed.
    world.Frames(10);
    EXPECT_EQ(Posted("RaidResultConfirm"), sent);
}

// Tests the dialog on its own, opened with chosen data and page, without the reception deciding
// when it appears.
class RaidRankingRewardDialogTest : public RaidReceptionTest {
protected:
    RaidRankingRewardDialog* OpenDialog(std::shared_ptr<Data::RaidInfoResponse> info, int page)
    {
        RaidRankingRewardDialog::Open(std::make_shared<RaidRankingRewardDialogData>(std::move(info), page));
        return world.OpenedDialog<RaidRankingRewardDialog>();
    }
    // Fetches the raid state through the player's normal request, so the keys are parsed as in the
    // game and not set by hand. The reply is queued first, and the callback tells when the state
    // may be read.
    std::shared_ptr<Data::RaidInfoResponse> Info(std::string const& keys)
    {
        world.transport.Script(platform::http::FakeReply::Ok(Data::Testing::PlayerWorld::Answer(keys)));
        bool done = false;
        world.User().RequestRaidInfo([&] { done = true; });
        EXPECT_TRUE(world.RunUntil([&] { return done; }));
        return world.User().RaidInfo;
    }
};

TEST_F(RaidRankingRewardDialogTest, PagesButtonsAndRanks)
{
    struct Case {
        int asked;
        int page;
        bool previous, next, close;
    };
    // Pages run from 1 to 3, and a number outside that range opens page 1, as 7, 0 and -2 show.
    // Page 1 has no way back, page 3 no way on, and only page 3 can be closed.
    Case const cases[] = { { 1, 1, false, true, false }, { 2, 2, true, true, false }, { 3, 3, true, false, true }, { 7, 1, false, true, false },
        { 0, 1, false, true, false }, { -2, 1, false, true, false } };
    // Holds a real rank, a negative one and a zero. The last two are no standing and read "- ",
    // with the space kept.
    auto info = Info(R"("phase":4,"rdid":1,"entry":1,"irk":12345,"girk":-3,"grk":0,"gp":"<b>蒼")");
    for (auto const& c : cases) {
        SCOPED_TRACE(c.asked);
        auto* dialog = OpenDialog(info, c.asked);
        ASSERT_NE(dialog, nullptr);
        // A tap on the background must not close the dialog, as that would skip pages the player
        // has not seen.
        EXPECT_FALSE(dialog->IsEnableBgClose());
        EXPECT_EQ(dialog->CurrentPanel(), c.page);
        EXPECT_EQ(Visible(dialog->previewButton), c.previous);
        EXPECT_EQ(Visible(dialog->nextButton), c.next);
        EXPECT_EQ(Visible(dialog->closeButton), c.close);
        EXPECT_EQ(Visible(dialog->scorePanel), c.page == 1);
        EXPECT_EQ(Visible(dialog->groupScorePanel), c.page == 2);
        EXPECT_EQ(Visible(dialog->groupPanel), c.page == 3);
        // Read with GetText because the texts of all three pages are filled at opening, whichever
        // page is visible.
        EXPECT_EQ(dialog->score_RankText->GetText(), "12345");
        EXPECT_EQ(dialog->groupScore_RankText->GetText(), "- ");
        EXPECT_EQ(dialog->group_RankText->GetText(), "- ");
        EXPECT_EQ(dialog->group_GroupNameText->GetText(), StringExtensions::EscapeRichText("<b>蒼"));
        EXPECT_EQ(dialog->groupScore_GroupNameText->GetText(), StringExtensions::EscapeRichText("<b>蒼"));
        // The old dialog has to be gone before the next case opens one, otherwise OpenedDialog
        // could return the wrong one.
        dialog->Close(true);
        ASSERT_TRUE(world.RunUntil([&] { return world.Gone<RaidRankingRewardDialog>(); }));
    }
    // Without the raid state: one empty page with its close button.
    auto* dialog = OpenDialog(nullptr, 2);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(Visible(dialog->emptyLabel));
    EXPECT_TRUE(Visible(dialog->closeButton));
    EXPECT_FALSE(Visible(dialog->scorePanel) || Visible(dialog->nextButton) || Visible(dialog->previewButton));
}

TEST_F(RaidRankingRewardDialogTest, RowsKeepTheServersOrderAndAMissingRewardKeepsItsPlace)
{
    // Rewards 501 and 502 point at items 16 and 17. Reward 999 in the answer below is left out of
    // the tables on purpose.
    world.AddLinked(world.Tables().ItemDatas, R"({"item_id":16,"name":"BP回復薬","type":1})");
    world.AddLinked(world.Tables().ItemDatas, R"({"item_id":17,"name":"宝玉","type":1})");
    world.AddLinked(world.Tables().RewardDatas, R"({"reward_id":501,"reward_type":4,"reward_target_id":16})");
    world.AddLinked(world.Tables().RewardDatas, R"({"reward_id":502,"reward_type":4,"reward_target_id":17})");
    // The ids come as 502, 999, 501, which is neither rising nor falling, so any sorting of the
    // rows would show.
    auto info = Info(R"("phase":4,"rdid":1,"entry":1,"rwls":[{"rwid":502,"rwcnt":1200},{"rwid":999,"rwcnt":1},{"rwid":501,"rwcnt":3}],"girwls":[])");
    auto* dialog = OpenDialog(info, 1);
    ASSERT_NE(dialog, nullptr);
    // The list needs a moment to build its row views before they can be searched by name.
    world.Frames(2);
    // Finds a row by its object name, which ends in its index from 0. "(no row)" keeps a missing
    // row apart from one that is there with empty texts.
    auto texts = [&](std::string const& row, char const* part) {
        for (auto* cell : world.engine.FindObjectsOfType<RaidRankingRewardResultCellView>()) {
            if (cell->Object().Name() == row)
                return std::string(part) == "name" ? cell->itemNameText->GetText() : cell->itemCountText->GetText();
        }
        return std::string("(no row)");
    };
    EXPECT_EQ(texts("Normal_0", "name"), "宝玉");
    EXPECT_EQ(texts("Normal_0", "count"), "x1,200");
    // An empty name and not "(no row)" proves that the unknown reward 999 still takes up row 1, so
    // 501 stays in row 2.
    EXPECT_EQ(texts("Normal_1", "name"), "");
    EXPECT_EQ(texts("Normal_2", "name"), "BP回復薬");
    // The row without reward data keeps its full height of 150, so the rows after it do not move
    // up.
    EXPECT_EQ(dialog->scoreRankingScrollController->source.GetCellViewSize(1), 150.0f);
    // The empty list of page 2 shows its empty view.
    world.Tap("NextButton");
    EXPECT_TRUE(Visible(dialog->groupScoreRankingScrollController->source.emptyView));
    EXPECT_FALSE(Visible(dialog->groupScoreRankingScrollController->source.view));
}

// Tests the raid button on home by itself, drawn from a badge record instead of a RaidInfo answer.
class RaidHomeButtonTest : public ::testing::Test {
protected:
    // Works like the raid state helper above: queue the reply, request, wait for the callback,
    // then take the parsed record from the user.
    std::shared_ptr<Data::BadgeInfo> Badge(std::string const& keys)
    {
        world.transport.Script(platform::http::FakeReply::Ok(Data::Testing::PlayerWorld::Answer(keys)));
        bool done = false;
        world.User().RequestBadgeInfo([&] { done = true; });
        EXPECT_TRUE(world.RunUntil([&] { return done; }));
        return world.User().BadgeInfo;
    }

    RaidWorld world;
};

// Several rules can fit one badge, so the cases also pin down which one wins.
TEST_F(RaidHomeButtonTest, TheFirstMatchingRuleDrawsTheFace)
{
    struct Case {
        char const* name;
        char const* keys; // none: no badge record
        bool shown;
        std::string phase;
        bool time;
        char const* label;
        char const* remain;
        bool ticking;
    };
    // The own boss wins over a coming group boss: with e_sec 3930 and spw_sec 90 the face shows
    // the escape time, 1 hour, 5 minutes and 30 seconds. The stored case ignores its spw_sec of
    // 90, and the result shows even to a player who has not joined.
    Case const cases[] = {
        { "live, not joined", R"("raid_phase":2,"raid_entry":0)", true, "<color=white>レイド\n参加登録</color>", false, "", "", false },
        { "own boss", R"("raid_phase":2,"raid_entry":1,"irbid":7,"e_sec":3930,"spw_sec":90)", true, "<color=red><size=80%>レイドボス</size>\n出現中!!</color>", true, "逃亡まで", "01:05:30", true },
        { "group spawns", R"("raid_phase":2,"raid_entry":1,"spw_sec":90)", true, "<color=white>レイドボス</color>", true, "出現まで", "01:30", true },
        { "group spawned", R"("raid_phase":2,"raid_entry":1,"grbid":9)", true, "<color=red><size=80%>レイドボス</size>\n出現中!!</color>", false, "", "", false },
        { "preparing", R"("raid_phase":2,"raid_entry":1)", true, "<color=white><size=80%>レイドボス</size>\n出現待機中</color>", false, "", "", false },
        { "stored", R"("raid_phase":3,"raid_entry":1,"spw_sec":90)", true, "<color=white>集計中</color>", false, "", "", false },
        { "result", R"("raid_phase":4,"raid_entry":0)", true, "<color=white>結果発表中</color>", false, "", "", false },
        { "none", R"("raid_phase":1)", false, "", false, "", "", false },
        { "no badge", nullptr, false, "", false, "", "", false },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        // The whole home template is instantiated, since the button lives inside it and its parts
        // should be found in the real layout.
        auto* home = PartTemplate::Instantiate(world.engine, HomeMenu::TemplatePath, world.controller->goOverlayMenuRoot.Get());
        ASSERT_NE(home, nullptr);
        auto* button = platform::assets::TemplateBinding::Find(home, HomeMenu::Bind::MenuButtonRaid);
        ASSERT_NE(button, nullptr);
        auto& face = RaidHomeButtonController::On(*button);
        // A part renamed in the template would otherwise only show up as a text that silently
        // stays unset.
        for (auto part : RaidHomeButtonController::Bind::All)
            EXPECT_NE(platform::assets::TemplateBinding::Find(button, part), nullptr) << part;
        // A null badge is passed on as it is; the button has to hide itself just as it does for
        // phase 1.
        RaidHomeButtonFace().Setup(*button, c.keys ? Badge(c.keys) : nullptr);
        EXPECT_EQ(button->ActiveSelf(), c.shown);
        EXPECT_EQ(face.IsTimerRunning(), c.ticking);
        // A hidden button has no face worth comparing, but its home still has to be destroyed
        // before the next case.
        if (!c.shown) {
            world.engine.Destroy(*home);
            continue;
        }
        EXPECT_EQ(face.phaseText->GetText(), c.phase);
        EXPECT_EQ(Visible(face.remainTimeView), c.time);
        if (c.time) {
            EXPECT_EQ(face.remainTimeLabelText->GetText(), c.label);
            EXPECT_EQ(face.remainTimeText->GetText(), c.remain);
        }
        world.engine.Destroy(*home);
        world.Frames(1);
    }
}

TEST_F(RaidHomeButtonTest, TheSpawnCountdownTurnsRedAtZeroAndStops)
{
    auto* home = PartTemplate::Instantiate(world.engine, HomeMenu::TemplatePath, world.controller->goOverlayMenuRoot.Get());
    ASSERT_NE(home, nullptr);
    auto* button = platform::assets::TemplateBinding::Find(home, HomeMenu::Bind::MenuButtonRaid);
    ASSERT_NE(button, nullptr);
    // No group boss is named yet, so the red face at the end can come only from the countdown
    // running out.
    RaidHomeButtonFace().Setup(*button, Badge(R"("raid_phase":2,"raid_entry":1,"spw_sec":90)"));
    auto& face = RaidHomeButtonController::On(*button);
    // After 89 of the 90 seconds one is left, so the text reads "00:01" and the timer must still
    // be running.
    for (int s = 0; s < 89; ++s)
        world.engine.Step(1.0f);
    EXPECT_EQ(face.remainTimeText->GetText(), "00:01");
    EXPECT_TRUE(face.IsTimerRunning());
    // The last second brings the count to zero. The two extra frames let the face redraw itself,
    // with no new badge from the server.
    world.engine.Step(1.0f);
    world.Frames(2);
    EXPECT_EQ(face.phaseText->GetText(), "<color=red><size=80%>レイドボス</size>\n出現中!!</color>");
    EXPECT_FALSE(Visible(face.remainTimeView));
    EXPECT_FALSE(face.IsTimerRunning());
}

}
}

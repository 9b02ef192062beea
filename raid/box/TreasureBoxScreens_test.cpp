// The box screen through the touch routing: its slots by state, the confirm
// dialog's buttons, opening now by gems or key, the footer's countdown, the
// slot limit and deleting; the result screen's effect, merge and back road.

#include "data/DB.h"
#include "data/LoginInfo.h"
#include "data/master/ItemData.h"
#include "data/master/TreasureBoxData.h"
#include "data/player/FavoriteIconInfo.h"
#include "data/player/ItemInfo.h"
#include "data/player/ReceiveInfo.h"
#include "data/player/ShopGetReceiveInfo.h"
#include "data/player/SpawnRaidBossInfo.h"
#include "data/player/TreasureBoxInfo.h"
#include "data/player/TreasureBoxResultLink.h"
#include "data/player/User.h"
#include "data/player/UnitInfo.h"
#include "data/player/UserInfo.h"
#include "foundation/RecordJson.h"
#include "platform/engine/GameService.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "raid/boss/RaidBossMenu.h"
#include "raid/box/TreasureBoxConfirmDialog.h"
#include "raid/box/TreasureBoxInfoPanel.h"
#include "raid/box/TreasureBoxMenu.h"
#include "raid/box/TreasureBoxResultMenu.h"
#include "raid/spawn/RaidSpawnConfirmDialog.h"
#include "raid/spawn/RaidSpawnResultDialog.h"
#include "raid/testing/RaidWorld.h"
#include "screens/parts/MenuFooter.h"
#include "screens/parts/ReceiveResultIcon.h"
#include "screens/parts/ScreenViews.h"
#include "ui/MenuController.h"
#include "ui/MessageDialog.h"
#include "ui/WebViewDialog.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Brenmar::Menu {
namespace {

using Data::Testing::PlayerWorld;
using Testing::RaidWorld;

constexpr char const* Unseen = "";

// A held box: its id, master and seconds until it opens (none: locked).
struct Held {
    std::int64_t ttid;
    std::int32_t tid;
    // A negative number sets the opening time in the past, which makes the box ready: -10 means it
    // became ready ten seconds ago. A locked box is nullopt, not 0, as 0 would be a time that has
    // just come.
    std::optional<int> opensIn;
};

// The base of the fixtures here. The constructor fills the master tables, Open brings up the box
// screen on scripted server answers, and the small helpers read slots, dialogs and posted requests
// from the one world. Helpers that use ASSERT return void, as gtest demands, and a failed ASSERT
// leaves the helper but not the test that called it.
class TreasureBoxScreensTest : public ::testing::Test {
protected:
    TreasureBoxScreensTest()
    {
        auto& t = world.Tables();
        // The tests below count on these numbers: 5 gems is the full price of a locked box, item 6
        // is its key, and 10800 seconds reads as 03:00:00. The url is the help page expected on a
        // first visit.
        world.Add(t.TreasureBoxDatas, R"({"treasure_box_id":1,"name":"銅の宝箱","cost":5,"cost_item_id":6,"time":10800,)"
                                      R"("asset_id":"TreasureBox_Icon_Bronze","url":"/html/help/treasurebox.html"})");
        world.Add(t.TreasureBoxDatas, R"({"treasure_box_id":3,"name":"金の宝箱","cost":18,"cost_item_id":9,"time":600,"asset_id":"TreasureBox_Icon_Gold"})");
        world.Add(t.ItemDatas, R"({"item_id":6,"name":"銅の鍵"})");
        world.Add(t.ItemDatas, R"({"item_id":40,"name":"スタミナ回復薬"})");
        // Ten gems cover the full price of 5. A test about too few gems sets its own number before
        // it opens the screen.
        world.profile->free_pt = 10;
        ReceiveResultIcon::RegisterTemplate(world.engine);
    }

    // Counts from the clock of Data::DB, not the system clock, so that a box's opening time and
    // the game's own idea of now agree. Negative seconds give a time already past.
    static std::string At(int seconds) { return Data::DB::GetTimeNow().AddSeconds(static_cast<double>(seconds)).ToString(); }
    // Builds just the "ls" member without outer braces, because PlayerWorld::Answer puts it into a
    // whole reply. The comma goes before each box but the first, so no boxes at all still give a
    // valid "ls":[].
    static std::string List(std::vector<Held> const& boxes)
    {
        std::string text = R"("ls":[)";
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            auto const& box = boxes[i];
            text += (i ? "," : "") + std::string(R"({"ttid":)") + std::to_string(box.ttid) + R"(,"tid":)" + std::to_string(box.tid) + R"(,"ot":")"
                + (box.opensIn ? At(*box.opensIn) : std::string()) + R"(","dcid":0})";
        }
        return text + "]";
    }
    // Pushes the box screen with the server's list and raid state.
    void Open(std::vector<Held> const& boxes, std::string const& raid = R"("phase":1)")
    {
        // The two replies are queued in the order in which the screen takes them, the box list and
        // then the raid state. Swapped, each request would be answered with the other's data.
        world.transport.Script(platform::http::FakeReply::Ok(PlayerWorld::Answer(List(boxes))));
        world.transport.Script(platform::http::FakeReply::Ok(PlayerWorld::Answer(raid)));
        TreasureBoxMenu::StartMenu();
        // Being the current menu is not enough: the test may tap once the UI is enabled, and no
        // scripted reply may be left over, or it would answer a later request of the test.
        ASSERT_TRUE(world.RunUntil([&] { return Menu() && MenuController::IsUIEnable() && world.transport.ScriptedLeft() == 0; }))
            << "the box screen opened";
        world.Frames(5);
    }
    std::string Dump() const
    {
        // Text for a failed assertion: the requests sent and the log. gtest evaluates what is
        // streamed after an assertion when that assertion fails, so a passing test does not pay
        // for it.
        std::string text;
        for (auto const& post : world.transport.Posted())
            text += "posted " + post.url + " " + post.body + "\n";
        for (auto const& line : world.engine.Log().Lines())
            text += line.text + "\n";
        return text;
    }
    // Null while another screen is the current one. The tests rely on that, both to wait for the
    // box screen and to see that the player has come back to it.
    TreasureBoxMenu* Menu() const { return dynamic_cast<TreasureBoxMenu*>(world.controller->GetCurrentMenu()); }
    // Needs the box screen to be current. Slots count from 0, and at() throws for a slot that was
    // not built. Fetch the panel again after the slots are rebuilt, as the old reference belongs
    // to an old slot.
    TreasureBoxInfoPanel& Panel(std::size_t i) const { return *Menu()->treasureBoxInfoPanels.at(i).Get(); }
    // The touch path of a part of one slot: Slot(1, "LockingPanel/StartUnlockButton") gives
    // "Slot1/TreasureBoxInfoPanel/LockingPanel/StartUnlockButton". The slot number keeps equal
    // button names in different slots apart.
    static std::string Slot(std::size_t i, std::string_view path) { return "Slot" + std::to_string(i) + "/TreasureBoxInfoPanel/" + std::string(path); }
    // True if the object and its parents are active, so a panel inside a hidden one counts as
    // hidden. An empty reference counts as hidden too.
    static bool Shown(platform::engine::Ref<platform::engine::SceneObject> const& object) { return object && object->ActiveInHierarchy(); }
    static std::string TextOf(platform::engine::Ref<platform::ui::Text> const& text) { return ScreenViews::TextOf(text); }
    TreasureBoxConfirmDialog* Confirm() { return world.OpenedDialog<TreasureBoxConfirmDialog>(); }
    std::size_t OpenBoxes() const { return world.Posted("OpenBox"); }
    // Replaces the whole item list, so other items held before are gone. With 0 the key's record
    // stays in the list with a count of zero.
    void SetKeys(int count)
    {
        world.User().ItemInfoList = *Data::DataElementUtil::GetDataElements<Data::ItemInfo>(R"([{"iid":6,"cnt":)" + std::to_string(count) + "}]");
    }

    RaidWorld world;
};

// The slot's pictures, state panels and delete panel by status and delete mode.
TEST_F(TreasureBoxScreensTest, ASlotShowsItsBoxsStateAndTheDeletePanelOnlyOnABoxNotYetOpen)
{
    // One box for each state: slot 0 is locked, slot 1 has an hour to go, slot 2 has been ready
    // for ten seconds.
    Open({ { 1, 1, std::nullopt }, { 2, 1, 3600 }, { 3, 1, -10 } });
    struct Case {
        std::size_t slot;
        bool deleteMode;
        bool closed, open, locking, unlocking, unlocked, unlockedButton, deletePanel;
    };
    // Delete mode hides the state panels of the two closed boxes and lays the delete panel over
    // them. The ready box keeps its picture and unlocked panel and loses just its button.
    Case const cases[] = {
        { 0, false, true, false, true, false, false, true, false },
        { 1, false, true, false, false, true, false, true, false },
        { 2, false, false, true, false, false, true, true, false },
        { 0, true, true, false, false, false, false, false, true },
        { 1, true, true, false, false, false, false, false, true },
        { 2, true, false, true, false, false, true, false, false },
    };
    for (auto const& c : cases) {
        // Sets the mode for each row, so no row depends on the one before it. The panel is fetched
        // after this, so it is the one that stands in the new mode.
        Menu()->SetEnableDeleteMode(c.deleteMode);
        auto& panel = Panel(c.slot);
        auto const what = "slot " + std::to_string(c.slot) + (c.deleteMode ? " in delete mode" : "");
        EXPECT_EQ(panel.imageTreasureBox->IsEnabled(), c.closed) << what;
        EXPECT_EQ(panel.imageTreasureBoxOpen->IsEnabled(), c.open) << what;
        EXPECT_EQ(Shown(panel.goLockingPanel), c.locking) << what;
        EXPECT_EQ(Shown(panel.goUnlockingPanel), c.unlocking) << what;
        EXPECT_EQ(Shown(panel.goUnlockedPanel), c.unlocked) << what;
        // Reads the button's own flag and not its visibility: for slot 0 outside delete mode the
        // button is expected on while the unlocked panel is hidden.
        EXPECT_EQ(panel.goUnlockedButton->ActiveSelf(), c.unlockedButton) << what;
        EXPECT_EQ(Shown(panel.goDeletePanel), c.deletePanel) << what;
        EXPECT_EQ(panel.buttonInfo->IsInteractable(), !c.deletePanel) << what << ": the delete panel lies over the info button";
    }
    // 10800 seconds in the master row make three hours. The last row above left delete mode on, so
    // this reads the text whether or not its panel is in view.
    EXPECT_EQ(TextOf(Panel(0).textNeedTime), "所要時間 03:00:00");
    EXPECT_EQ(ScreenViews::SpriteOf(Panel(0).imageTreasureBox), "TreasureBox_Icon_Bronze");
    EXPECT_EQ(ScreenViews::SpriteOf(Panel(0).imageTreasureBoxOpen), "TreasureBox_Icon_Bronze_open");
}

TEST_F(TreasureBoxScreensTest, TheConfirmDialogsButtonsFollowCostKeyAndCancel)
{
    Open({});
    struct Case {
        char const* what;
        TreasureBoxConfirmDialogData data;
        bool gem, key, positive, cancel;
        char const* cost;
        char const* keyCost;
        char const* positiveText;
        // Null skips the picture check. Key item 9 expects "none", the answer for an image without
        // a sprite: an unknown key still gets its button and price, but no picture.
        char const* keySprite;
    };
    // The number after the message is the gem cost. Above 0 it brings the gem button, and a cancel
    // button even where the flag behind it is false. At 0 the positive button shows instead,
    // reading はい when that flag adds a cancel button and 閉じる when it does not.
    Case const cases[] = {
        { "gems without a key or cancel", { "解錠しますか?", 3, false }, true, false, false, true, "×3で解錠", "", "", nullptr },
        { "gems and the bronze key", { "解錠しますか?", 7, true, true, 6 }, true, true, false, true, "×7で解錠", "×1で解錠", "", "Item_Icon_KeyBronze" },
        { "a key the pictures do not know", { "解錠しますか?", 7, true, true, 9 }, true, true, false, true, "×7で解錠", "×1で解錠", "", "none" },
        { "a question", { "解錠を開始しますか?", 0, true }, false, false, true, true, "", "", "はい", nullptr },
        { "a message", { "所持鍵数が不足しています。", 0, false }, false, false, true, false, "", "", "閉じる", nullptr },
    };
    for (auto const& c : cases) {
        TreasureBoxConfirmDialog::Open(std::make_shared<TreasureBoxConfirmDialogData>(c.data));
        auto* dialog = Confirm();
        ASSERT_NE(dialog, nullptr) << c.what;
        EXPECT_EQ(Shown(dialog->goUseGemButton), c.gem) << c.what;
        EXPECT_EQ(Shown(dialog->goUseKeyButton), c.key) << c.what;
        EXPECT_EQ(Shown(dialog->goPositiveButton), c.positive) << c.what;
        EXPECT_EQ(Shown(dialog->goCancelButton), c.cancel) << c.what;
        EXPECT_EQ(TextOf(dialog->textMessage), c.data.Message) << c.what;
        if (c.gem) {
            EXPECT_EQ(TextOf(dialog->textCost), c.cost) << c.what;
        }
        if (c.key) {
            EXPECT_EQ(TextOf(dialog->textKeyCost), c.keyCost) << c.what;
        }
        if (c.positive) {
            EXPECT_EQ(TextOf(dialog->textPositiveButton), c.positiveText) << c.what;
        }
        if (c.keySprite) {
            EXPECT_EQ(ScreenViews::SpriteOf(dialog->keyImage), c.keySprite) << c.what;
        }
        // The dialog has to be gone before the next row opens its own, or Confirm could find the
        // old one and check it against the wrong row.
        dialog->Close(true);
        ASSERT_TRUE(world.Gone<TreasureBoxConfirmDialog>()) << c.what;
    }
}

struct OpenNow {
    char const* what;
    int gems;
    int keys;
    char const* button;
    // The "op" number expected in the OpenBox request, 1 for gems and 2 for the key. Without a
    // value the way must send nothing.
    std::optional<int> op;
    // The refusal expected in a second dialog. Null together with an empty op means that the
    // dialog just closes.
    char const* message;
};

class TreasureBoxOpenNowTest : public TreasureBoxScreensTest, public ::testing::WithParamInterface<OpenNow> { };

// Tapping start on a locked box while another unlocks offers gems or key.
TEST_P(TreasureBoxOpenNowTest, OpeningNowSpendsGemsOrAKeyOnlyWhenThePlayerHasThem)
{
    auto const& c = GetParam();
    world.profile->free_pt = c.gems;
    SetKeys(c.keys);
    Open({ { 1, 1, 3600 }, { 2, 1, std::nullopt } });
    // Drops the requests made while the screen opened, so that the counts and bodies read below
    // belong to the taps.
    world.transport.ClearPosted();
    world.Tap(Slot(1, "LockingPanel/StartUnlockButton"));
    ASSERT_NE(Confirm(), nullptr);
    EXPECT_EQ(TextOf(Confirm()->textMessage), TreasureBoxInfoPanel::OpenNowMessage);
    EXPECT_EQ(TextOf(Confirm()->textCost), "×5で解錠") << "a locked box costs its full price";
    // The tap on the button sends the request, so its answer must be waiting by then. Ways that
    // send nothing get no answer, as it would stay in the queue.
    if (c.op)
        world.ScriptAppInfoFirst(PlayerWorld::Answer(R"("receive":{},"iid":6,"cnt":0,"free_pt":5,"paid_pt":0,"misls":[])"));
    world.Tap(std::string("TreasureBoxConfirmContents/") + c.button);
    if (c.op) {
        ASSERT_TRUE(world.RunUntil([&] { return dynamic_cast<TreasureBoxResultMenu*>(world.controller->GetCurrentMenu()); }))
            << "the result screen opens; " << Dump();
        EXPECT_EQ(OpenBoxes(), 1u);
        // The closing brace is part of the search, so the number must match in full: without it,
        // an op of 1 would also be found in 10 or 12. The id 2 shows that the tapped slot's box
        // was sent, not the one unlocking in slot 0.
        EXPECT_NE(world.LastBody().find("\"ttid\":2,\"op\":" + std::to_string(*c.op) + "}"), std::string::npos) << world.LastBody();
        EXPECT_EQ(world.User().GetTreasureBoxInfo(Data::TransactionId(2)), nullptr) << "the opened box leaves the list";
        return;
    }
    // Gives a request sent by mistake ten frames to show up. Counting straight after the tap could
    // miss it.
    world.Frames(10);
    EXPECT_EQ(OpenBoxes(), 0u) << "nothing is sent";
    if (c.message) {
        ASSERT_NE(Confirm(), nullptr);
        EXPECT_EQ(TextOf(Confirm()->textMessage), c.message);
        world.Tap("TreasureBoxConfirmContents/ButtonPositive");
        ASSERT_TRUE(world.Gone<TreasureBoxConfirmDialog>());
    } else {
        EXPECT_TRUE(world.Gone<TreasureBoxConfirmDialog>());
    }
    // Counted a second time because the refusal's own button was tapped since, and closing a
    // refusal must not open the box either.
    EXPECT_EQ(OpenBoxes(), 0u) << "a message sends nothing";
}

// The price is 5, so 10 gems are enough and 4 are not. The key way has no gems, which shows that a
// key alone will do, and the cancel way has both, so nothing is sent by choice and not for want of
// means. The names drop "Button" and add the index, as in UseGem0 and UseGem1, because gtest needs
// them to be unique.
INSTANTIATE_TEST_SUITE_P(Ways, TreasureBoxOpenNowTest,
    ::testing::Values(OpenNow { "enough gems", 10, 0, "ButtonUseGem", 1, nullptr },
        OpenNow { "too few gems", 4, 0, "ButtonUseGem", std::nullopt, TreasureBoxInfoPanel::NoGemMessage },
        OpenNow { "a key", 0, 1, "ButtonUseKey", 2, nullptr }, OpenNow { "cancel", 10, 1, "ButtonCancel", std::nullopt, nullptr }),
    [](auto const& info) { return std::string(info.param.button).substr(6) + std::to_string(info.index); });

TEST_F(TreasureBoxScreensTest, ABoxThatBecameReadyOrAKeySpentMeanwhileIsRefused)
{
    SetKeys(1);
    Open({ { 1, 1, 3600 } });
    auto& panel = Panel(0);
    // Ages the record beneath a panel already on screen, as if the time had run out while the
    // dialog was open. Setup must follow, since it takes the new opening time into the record's
    // state.
    panel.treasureBoxInfo->ot = At(-1);
    panel.treasureBoxInfo->Setup();
    EXPECT_FALSE(panel.CanOpneTreasureBoxByGem());
    ASSERT_NE(Confirm(), nullptr);
    EXPECT_EQ(TextOf(Confirm()->textMessage), TreasureBoxInfoPanel::AlreadyReadyMessage);
    Confirm()->Close(true);
    ASSERT_TRUE(world.Gone<TreasureBoxConfirmDialog>());
    SetKeys(0);
    // The box is still past its opening time here, yet the missing key is what the player is told.
    // For the key way the key count therefore decides before the box's time could.
    EXPECT_FALSE(panel.CanOpneTreasureBoxByKey());
    ASSERT_NE(Confirm(), nullptr);
    EXPECT_EQ(TextOf(Confirm()->textMessage), TreasureBoxInfoPanel::NoKeyMessage);
    EXPECT_EQ(OpenBoxes(), 0u);
}

// The footer counts the unlocking slot down with its falling gem cost.
TEST_F(TreasureBoxScreensTest, TheFooterCountsTheUnlockingSlotDown)
{
    // 20 * 60 + 1 is 1201 seconds, one second above a price step: 3 gems now, and 2 once 1200
    // seconds or fewer are left. Both prices fit one gem for each ten minutes begun.
    Open({ { 1, 1, std::nullopt }, { 2, 1, 20 * 60 + 1 } });
    auto& panel = Panel(1);
    EXPECT_EQ(MenuFooter::GetUpdateBoxPanel(), &panel) << "the unlocking slot registered";
    EXPECT_EQ(TextOf(panel.textCost), "×3で解錠") << "20 min 1 s left";
    auto const before = TextOf(panel.textRemainTime);
    EXPECT_TRUE(before.starts_with("残り時間 20:0")) << before;
    // Two seconds take the 1201 down to about 1199, across the step. The frames after it let the
    // footer pass the new time to the slot.
    world.engine.Step(2.0f);
    world.Frames(2);
    EXPECT_EQ(TextOf(panel.textCost), "×2で解錠") << "20 min left at most";
    EXPECT_NE(TextOf(panel.textRemainTime), before);
    // Leaving unregisters the slot without a refresh.
    world.engine.Destroy(panel.Object());
    // The slot is being destroyed, so panel must not be used from here on. That is why the next
    // check compares with null.
    world.Frames(1);
    EXPECT_EQ(MenuFooter::GetUpdateBoxPanel(), nullptr);
}

TEST_F(TreasureBoxScreensTest, ASlotWhoseUnlockEndsOpensWhenTheFooterSaysSo)
{
    Open({ { 1, 1, 3 } });
    auto& panel = Panel(0);
    ASSERT_EQ(MenuFooter::GetUpdateBoxPanel(), &panel);
    // Four seconds run past the three the box had left. No new answer is scripted, so the slot has
    // to turn over from the countdown alone.
    world.engine.Step(4.0f);
    world.Frames(3);
    EXPECT_EQ(MenuFooter::GetUpdateBoxPanel(), nullptr) << "the footer's end unregistered it";
    EXPECT_TRUE(panel.imageTreasureBoxOpen->IsEnabled());
    EXPECT_TRUE(Shown(panel.goUnlockedPanel));
}

TEST_F(TreasureBoxScreensTest, SevenBoxesFillSixSlotsAndALogLine)
{
    // One box more than there are slots. The seventh gets no panel, and the log line is what tells
    // of it.
    std::vector<Held> boxes;
    for (int i = 1; i <= 7; ++i)
        boxes.push_back({ i, 1, std::nullopt });
    Open(boxes);
    EXPECT_EQ(Menu()->treasureBoxInfoPanels.size(), 6u);
    EXPECT_TRUE(world.Logged("7 boxes for 6 slots"));
}

TEST_F(TreasureBoxScreensTest, DeletingABoxRebuildsTheSlots)
{
    Open({ { 1, 1, std::nullopt }, { 2, 3, -5 } });
    world.Tap("EnableDeleteBoxButton");
    world.Frames(2);
    EXPECT_FALSE(Shown(Panel(1).goDeletePanel)) << "an open box cannot be thrown away";
    world.Tap(Slot(0, "DeletePanel/DeleteBoxButton"));
    auto* message = world.OpenedDialog<MessageDialog>();
    ASSERT_NE(message, nullptr);
    // The answer is queued first because Close(false) is the player's yes and leads to the
    // DeleteBox request. Elsewhere Close(true) dismisses a dialog without acting on it.
    world.ScriptAppInfoFirst(PlayerWorld::Answer(""));
    message->Close(false);
    ASSERT_TRUE(world.RunUntil([&] { return Menu()->treasureBoxInfoPanels.size() == 1u; })) << "the slots were rebuilt";
    EXPECT_EQ(world.Posted("DeleteBox"), 1u);
    // The second box has moved up from slot 1 to slot 0. Slots are numbered by place in the list,
    // so a slot number does not stay with its box.
    EXPECT_EQ(Panel(0).treasureBoxInfo->Transaction(), 2);
    EXPECT_TRUE(Shown(Menu()->goDeleteModePanel)) << "the mode stays on";
}

struct Announcement {
    char const* raid;
    bool shown;
};

class TreasureBoxAnnounceTest : public TreasureBoxScreensTest, public ::testing::WithParamInterface<Announcement> { };

TEST_P(TreasureBoxAnnounceTest, TheOwnBossIsAnnouncedWhileTheRaidIsLive)
{
    Open({}, GetParam().raid);
    EXPECT_EQ(Shown(Menu()->goRaidAnnounceArea), GetParam().shown);
    if (GetParam().shown) {
        // 95 seconds are 01:35. Matching "01:3" leaves room for up to five seconds to pass before
        // the text is read.
        EXPECT_TRUE(TextOf(Menu()->textEscapeTime).starts_with("01:3")) << TextOf(Menu()->textEscapeTime);
        EXPECT_EQ(TextOf(Menu()->textAnnouncePop), "出現中!!");
    }
}

// The first row meets the three conditions: phase 2, a boss id other than 0, and seconds left.
// Each later row breaks one of them, and that alone must hide the announcement.
INSTANTIATE_TEST_SUITE_P(Raid, TreasureBoxAnnounceTest,
    ::testing::Values(Announcement { R"("phase":2,"irbid":55,"ichid":112,"e_sec":95)", true },
        Announcement { R"("phase":2,"irbid":55,"ichid":112,"e_sec":0)", false },
        Announcement { R"("phase":3,"irbid":55,"ichid":112,"e_sec":95)", false },
        Announcement { R"("phase":2,"irbid":0,"e_sec":95)", false }));

struct FirstVisit {
    char const* what;
    bool seen;
    bool listFails;
    bool page;
};

class TreasureBoxFirstVisitTest : public TreasureBoxScreensTest, public ::testing::WithParamInterface<FirstVisit> { };

// The help page opens once, for a trigger unseen and a preparation that succeeded.
TEST_P(TreasureBoxFirstVisitTest, TheHelpPageOpensOnTheFirstVisitOnly)
{
    // The screen is started by hand and not through Open, because the list reply may be a failing
    // one, and because a failed preparation need not take both replies, which Open insists on.
    auto const& c = GetParam();
    auto login = std::make_shared<Data::LoginInfo>();
    login->player_id = PlayerWorld::PlayerId;
    // The list holds the triggers already seen. Left empty, the box trigger still counts as due.
    if (c.seen)
        login->tutols = { static_cast<std::uint32_t>(Data::TutorialTriggerId::TreasureBox) };
    world.db.loginInfo = login;
    if (c.listFails)
        world.transport.Script(platform::http::FakeReply::Ok(R"({"result":1,"server_time":"2026/12/26 10:00:00"})"));
    else
        world.transport.Script(platform::http::FakeReply::Ok(PlayerWorld::Answer(List({}))));
    world.transport.Script(platform::http::FakeReply::Ok(PlayerWorld::Answer(R"("phase":1)")));
    TreasureBoxMenu::StartMenu();
    ASSERT_TRUE(world.RunUntil([&] { return Menu() && MenuController::IsUIEnable(); }));
    // Gives a page that should stay away the time to appear, so that finding none means something.
    world.Frames(10);
    auto* help = world.Find<WebViewDialog>();
    ASSERT_EQ(help != nullptr, c.page);
    if (!c.page)
        return;
    ASSERT_NE(world.OpenedDialog<WebViewDialog>(), nullptr);
    // Compares the end of the address, as the master row holds just the path and the server's part
    // comes before it.
    EXPECT_TRUE(help->dialogData->Url.ends_with("/html/help/treasurebox.html"));
    world.ScriptAppInfoFirst(PlayerWorld::Ok);
    world.Tap("ButtonClose");
    world.RunRequests();
    EXPECT_EQ(world.Posted("TutorialUpdate"), 1u);
    // The login record is the same shared object that the DB holds, so the change made after the
    // TutorialUpdate answer shows here. A later visit then opens no page.
    EXPECT_FALSE(login->IsShowTutorial(Data::TutorialTriggerId::TreasureBox));
}

INSTANTIATE_TEST_SUITE_P(Visits, TreasureBoxFirstVisitTest,
    ::testing::Values(FirstVisit { "first", false, false, true }, FirstVisit { "seen", true, false, false },
        FirstVisit { "failed", false, true, false }),
    [](auto const& info) { return std::string(info.param.what); });

class TreasureBoxResultTest : public TreasureBoxScreensTest {
protected:
    TreasureBoxResultMenu* Result() const { return dynamic_cast<TreasureBoxResultMenu*>(world.controller->GetCurrentMenu()); }
    // The count is the new total and not the gain: a player who held 2 gets 5 more and ends with
    // 7.
    static std::shared_ptr<Data::ReceiveInfo> Items()
    {
        auto receive = std::make_shared<Data::ReceiveInfo>();
        receive->item = *Data::DataElementUtil::GetDataElements<Data::ItemInfo>(R"([{"iid":40,"cnt":7}])", {}, false);
        return receive;
    }
    void Show(std::shared_ptr<Data::SpawnRaidBossInfo> spawn = nullptr)
    {
        // The box screen goes first so that the result screen has one beneath it to go back to.
        Open({});
        // Worked out before the call because spawn is moved there. C++ does not fix the order in
        // which arguments are evaluated, so asking inside the call could look at a pointer already
        // emptied.
        bool const isSpawn = Data::SpawnRaidBossInfo::IsSpawn(spawn);
        TreasureBoxResultMenu::StartMenu(Data::DB::GetTreasureBoxData(1), Items(), std::move(spawn), isSpawn, "TreasureBoxMenu");
        ASSERT_TRUE(world.RunUntil([&] { return Result() && Shown(Result()->goBackButton); })) << "the back button shows after the effect";
    }
};

TEST_F(TreasureBoxResultTest, TheRewardsAreMergedOnceAndTheBackButtonWaitsForTheEffect)
{
    world.User().ItemInfoList = *Data::DataElementUtil::GetDataElements<Data::ItemInfo>(R"([{"iid":40,"cnt":2}])");
    Open({});
    TreasureBoxResultMenu::StartMenu(Data::DB::GetTreasureBoxData(1), Items(), nullptr, false, "TreasureBoxMenu");
    // Waits just for the screen and not for the back button, so the checks below run while the
    // effect is still under way. The icon and the merge are already there by then.
    ASSERT_TRUE(world.RunUntil([&] { return Result() != nullptr; }));
    world.Frames(2);
    EXPECT_FALSE(Shown(Result()->goBackButton)) << "not before the effect has played";
    ASSERT_EQ(Result()->receiveIcons.size(), 1u);
    // 7 in the answer less the 2 held makes 5. Had the icon been made after the merge, it would
    // have compared 7 with 7 and shown no gain.
    EXPECT_EQ(Result()->receiveIcons[0]->Count, 5) << "measured before the merge";
    EXPECT_EQ(world.User().GetItemCount(40), 7);
    ASSERT_TRUE(world.RunUntil([&] { return Shown(Result()->goBackButton); }));
    EXPECT_FLOAT_EQ(Result()->canvasReceiveResultIcon->Alpha(), 1.0f);
    EXPECT_EQ(world.User().GetItemCount(40), 7) << "merged once";
}

// Units, equipment, skills, items, in that order; a card not owned before is
// new and one at its top rank shows so, told before the one merge.
TEST_F(TreasureBoxResultTest, TheIconsComeInKindOrderAndTellNewAndTopRankCards)
{
    auto& t = world.Tables();
    for (auto rank : { 1, 2, 3 })
        world.Add(t.RankDatas, "{\"rank_id\":" + std::to_string(rank) + "}");
    world.AddLinked(t.UnitDatas, R"({"unit_id":1002,"name":"弓使い","icon_id":"Unit_Icon_1002","rarity":1})");
    world.AddLinked(t.UnitDatas, R"({"unit_id":1003,"name":"盾騎士","icon_id":"Unit_Icon_1003","rarity":2})");
    world.AddLinked(t.SkillDatas, R"({"skill_id":2001,"name":"炎の剣","asset_icon_id":"Skill_Icon_2001","rarity":2})");
    world.AddLinked(t.EquipDatas, R"({"equip_id":3001,"name":"鉄の盾","asset_id":"Equip_Icon_3001","rarity":4})");
    // Ranks 1 to 3 exist for each card, so 3 is the top. The unit held at rank 3 can then show the
    // mark, while the cards received at rank 1 are below it.
    for (auto rank : { 1, 2, 3 }) {
        for (auto unit : { 1002, 1003 })
            world.AddLinked(t.UnitRankDatas,
                "{\"unit_id\":" + std::to_string(unit) + ",\"skill_id\":2001,\"rank\":" + std::to_string(rank) + ",\"next_rank_exp\":1}");
        world.AddLinked(t.SkillRankDatas, "{\"skill_id\":2001,\"rank\":" + std::to_string(rank) + ",\"next_rank_exp\":1}");
        world.AddLinked(t.EquipRankDatas, "{\"equip_id\":3001,\"rank\":" + std::to_string(rank) + ",\"next_rank_exp\":1}");
    }
    auto held = std::make_shared<Data::UnitInfo>(Json::ReadText<Data::UnitInfo>(R"({"tuid":1502,"uid":1002,"rk":3,"cnt":1})"));
    held->AllSetup();
    world.User().UnitInfoList = { held };
    Open({});
    // The kinds stand here in another order than on screen, so the order checked below must come
    // from the menu. Unit 1502 is the one already held, and 1600 is new.
    auto receipt = std::make_shared<Data::ReceiveInfo>(Json::ReadText<Data::ReceiveInfo>(
        R"({"item":[{"iid":40,"cnt":7}],"skill":[{"tsid":1800,"sid":2001,"rk":1,"cnt":1}],"unit":[{"tuid":1600,"uid":1003,"rk":1,"cnt":1},)"
        R"({"tuid":1502,"uid":1002,"rk":3,"cnt":1}],"equip":[{"twid":1900,"wid":3001,"rk":1,"cnt":1}]})"));
    TreasureBoxResultMenu::StartMenu(Data::DB::GetTreasureBoxData(1), receipt, nullptr, false, "TreasureBoxMenu");
    ASSERT_TRUE(world.RunUntil([&] { return Result() && Shown(Result()->goBackButton); }));
    auto const& icons = Result()->receiveIcons;
    ASSERT_EQ(icons.size(), 5u);
    std::vector<std::string> names;
    for (auto const& icon : icons)
        names.push_back(icon->Name);
    EXPECT_EQ(names, (std::vector<std::string> { "盾騎士", "弓使い", "鉄の盾", "炎の剣", "スタミナ回復薬" }));
    // Each in its own place, in reading order: none lies over another's button.
    std::set<std::pair<float, float>> places;
    for (std::size_t i = 0; i < icons.size(); ++i) {
        EXPECT_EQ(icons[i]->Object().Name(), "Reward_" + std::to_string(i));
        auto const* rect = icons[i]->Object().GetComponent<platform::ui::RectTransform>();
        ASSERT_NE(rect, nullptr);
        places.insert({ rect->AnchoredPosition().x, rect->AnchoredPosition().y });
    }
    // A set keeps equal pairs once, so two icons in the same place would leave fewer places than
    // icons.
    EXPECT_EQ(places.size(), icons.size());
    EXPECT_TRUE(Shown(icons[0]->goNewText)) << "not owned before the merge";
    EXPECT_TRUE(Shown(icons[1]->goMaxRank)) << "already at its top rank";
    EXPECT_NE(world.User().GetUnitInfo(Data::TransactionId(1600)), nullptr) << "merged";
}

TEST_F(TreasureBoxResultTest, AMissingEffectStillShowsTheBackButton)
{
    world.Tables();
    // No effect belongs to this asset name. The screen has to log that and go on to the rewards,
    // since without the back button the player could not leave.
    world.Add(world.Tables().TreasureBoxDatas, R"({"treasure_box_id":8,"name":"謎の箱","asset_id":"TreasureBox_Icon_Nothing"})");
    Open({});
    TreasureBoxResultMenu::StartMenu(Data::DB::GetTreasureBoxData(8), Items(), nullptr, false, "TreasureBoxMenu");
    ASSERT_TRUE(world.RunUntil([&] { return Result() && Shown(Result()->goBackButton); })) << "never stranded";
    EXPECT_TRUE(world.Logged("no box effect"));
}

TEST_F(TreasureBoxResultTest, BackWithoutASpawnGoesOneScreenBack)
{
    Show();
    world.Tap("BackButton");
    EXPECT_TRUE(world.RunUntil([&] { return Menu() != nullptr; }));
}

class TreasureBoxSpawnTest : public TreasureBoxResultTest, public ::testing::WithParamInterface<bool> { };

TEST_P(TreasureBoxSpawnTest, ASpawnLeadsThroughItsDialogsToTheBossOrBack)
{
    bool const ok = GetParam();
    // The OK way ends on the raid boss screen, so the raid screens must be in place before the
    // button is tapped.
    world.InstallRaidDestinations();
    auto spawn = std::make_shared<Data::SpawnRaidBossInfo>();
    spawn->rbid = 77;
    spawn->chid = 112;
    spawn->e_sec = 3600;
    spawn->rdnm = "炎の竜";
    ASSERT_TRUE(spawn->Validation());
    Show(spawn);
    world.Tap("BackButton");
    ASSERT_NE(world.OpenedDialog<RaidSpawnResultDialog>(), nullptr);
    auto* confirm = world.OpenedDialog<RaidSpawnConfirmDialog>();
    ASSERT_NE(confirm, nullptr) << "the announcement follows the effect";
    EXPECT_EQ(TextOf(confirm->textBossName), "「炎の竜」");
    // 3600 seconds were left at the answer, and the time spent on the screens since has been taken
    // off. "59:5" accepts from one to ten seconds of it.
    EXPECT_TRUE(TextOf(confirm->textEscapeTime).starts_with("59:5")) << "the countdown since the answer: " << TextOf(confirm->textEscapeTime);
    world.Tap(ok ? "RaidSpawnConfirmContents/ButtonOK" : "RaidSpawnConfirmContents/ButtonCancel");
    if (ok) {
        // The controller is asked for anew in each round and may be null while screens change. The
        // id 77 is the spawn's rbid, which shows that this boss was opened and not another.
        EXPECT_TRUE(world.RunUntil([&] {
            auto* controller = MenuController::Instance();
            auto* boss = controller ? dynamic_cast<RaidBossMenu*>(controller->GetCurrentMenu()) : nullptr;
            return boss && boss->RaidBossUniqueId == 77 && !boss->IsGroupRaid;
        })) << "the spawned boss's screen, as an own boss";
    } else {
        EXPECT_TRUE(world.RunUntil([&] { return Menu() != nullptr; })) << "back to the box screen";
    }
}

INSTANTIATE_TEST_SUITE_P(Announcement, TreasureBoxSpawnTest, ::testing::Values(false, true),
    [](auto const& info) { return info.param ? std::string("OK") : std::string("Cancel"); });

// The shops' road: the exchange merges nothing, the result screen once.
TEST_F(TreasureBoxResultTest, TheShopsExchangedBoxIsMergedOnceByTheResultScreen)
{
    world.User().ItemInfoList = *Data::DataElementUtil::GetDataElements<Data::ItemInfo>(R"([{"iid":40,"cnt":2}])");
    Open({});
    auto exchange = std::make_shared<Data::ShopGetReceiveInfo>();
    exchange->ils = *Data::DataElementUtil::GetDataElements<Data::ItemInfo>(R"([{"iid":40,"cnt":7}])", {}, false);
    exchange->cls = *Data::DataElementUtil::GetDataElements<Data::FavoriteIconInfo>(R"([{"tiid":3,"iid":1}])", {}, false);
    // Goes through the installed service, as the shops do, and not straight to the menu. This also
    // covers the step that turns the shop's receipt into the one the result screen uses.
    auto* link = platform::engine::InstalledService<Data::TreasureBoxResultLink>();
    ASSERT_NE(link, nullptr);
    link->StartMenu(Data::DB::GetTreasureBoxData(1), exchange, nullptr, false, "ShopMenu");
    ASSERT_TRUE(world.RunUntil([&] { return Result() && Shown(Result()->goBackButton); }));
    EXPECT_EQ(Result()->backMenuName, "ShopMenu");
    EXPECT_EQ(world.User().GetItemCount(40), 7);
    // The receipt also held a favorite icon in cls. It must not reach the result screen's receipt,
    // or that screen would deal with it as well.
    EXPECT_FALSE(Result()->receiveInfo->GetFavoriteIconInfos().has_value()) << "the icons are the shop's";
}

}
}

// The BP gauge on the stepped device clock and its recovery dialog as the
// player meets it: opened from the gauge, a potion chosen and used through
// the touch routing, the gauge redrawn and its owner told.

#include "data/master/ItemData.h"
#include "data/player/ItemInfo.h"
#include "data/player/User.h"
#include "data/player/UserInfo.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "raid/RaidView.h"
#include "raid/parts/RaidRecoveryStaminaDialog.h"
#include "raid/parts/RaidStaminaPanel.h"
#include "raid/testing/RaidWorld.h"
#include "screens/quest/StaminaRecoveryItemInfoPanel.h"
#include "ui/MessageDialog.h"

#include <gtest/gtest.h>

namespace Brenmar::Menu {
namespace {

using Testing::RaidWorld;

// What the player would see: a text under an inactive parent counts as hidden even when its own
// object is on.
std::string TextOf(platform::engine::Ref<platform::ui::Text> const& text)
{
    if (!text)
        return "(none)";
    return text->Object().ActiveInHierarchy() ? text->GetText() : "(hidden)";
}

// Counts images visible in the whole hierarchy; unset references add nothing.
template<typename T>
int ShownCount(std::vector<platform::engine::Ref<T>> const& images)
{
    int shown = 0;
    for (auto const& image : images)
        shown += image && image->Object().ActiveInHierarchy() ? 1 : 0;
    return shown;
}

// Gives the player three of the raid potion, item 16, and counts the owner's notifications in
// updates.
class RaidStaminaTest : public ::testing::Test {
protected:
    RaidStaminaTest()
    {
        world.AddLinked(world.Tables().ItemDatas, R"({"item_id":16,"name":"BP回復薬","detail":"BPを1回復します。","type":1})");
        auto potion = std::make_shared<Data::ItemInfo>(16, 3);
        potion->LazySetup();
        world.User().ItemInfoList.push_back(potion);
    }

    // BP and seconds to full as the server sent them, then the gauge set up.
    RaidStaminaPanel& Panel(std::int32_t bp, std::int32_t secondsToFull)
    {
        world.profile->rdst = bp;
        world.profile->rdst_sec = secondsToFull;
        // Setup runs after both raw fields are written and before the panel's first draw reads the
        // record.
        world.profile->Setup();
        auto* panel = RaidStaminaPanel::Create(world.engine, *world.controller->goOverlayMenuRoot);
        EXPECT_NE(panel, nullptr);
        // The first draw happens inside Setup, so a stale value already raises updates before a
        // test's first check.
        panel->Setup([this] { ++updates; });
        return *panel;
    }

    RaidWorld world;
    int updates = 0;
};

TEST_F(RaidStaminaTest, TheGaugeShowsBpAndTheTimeToTheNextPoint)
{
    struct Case {
        std::int32_t secondsToFull;
        std::int32_t bp;
        char const* text;
        bool timer;
    };
    // A point takes 1800 s, and every period begun is a point still missing: 3601 s begins a third
    // period, so 5 - 3 = 2 points, and 3601 % 1800 = 1 reads 00:01.
    Case const cases[] = {
        { 1799, 4, "<size=28>回復まで</size> 29:59", true },
        { 3600, 3, "<size=28>回復まで</size> 00:00", true }, // an exact multiple reads 00:00, as it always has
        { 3601, 2, "<size=28>回復まで</size> 00:01", true },
        { 7199, 1, "<size=28>回復まで</size> 29:59", true },
        { 12000, 0, "<size=28>回復まで</size> 20:00", true }, // past 9000 s: 0, never below
        { 0, 5, "(hidden)", false },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.secondsToFull);
        // Sent as already computed: the gauge has nothing to tell its owner.
        updates = 0;
        auto& panel = Panel(c.bp, c.secondsToFull);
        EXPECT_EQ(world.profile->RaidStamina(), c.bp);
        EXPECT_EQ(ShownCount(panel.pointImages), c.bp);
        EXPECT_EQ(TextOf(panel.recoveryTimeText), c.text);
        EXPECT_EQ(panel.IsTimerRunning(), c.timer);
        EXPECT_EQ(updates, 0) << "unchanged BP: the owner is not told";
        // Each case makes its own panel; a former one left alive would keep its timer and go on
        // drawing from the shared profile.
        world.engine.Destroy(panel.Object());
        world.Frames(1);
    }
}

TEST_F(RaidStaminaTest, TheLastSecondFillsTheGaugeAndStopsTheTimer)
{
    // The server's BP is one point stale: the first redraw writes 4 and says so.
    auto& panel = Panel(3, 2);
    // Two seconds fall within one period, so one point is missing and the stored 3 becomes 4.
    EXPECT_EQ(world.profile->RaidStamina(), 4);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(TextOf(panel.recoveryTimeText), "<size=28>回復まで</size> 00:02");
    EXPECT_EQ(RaidView::Describe(world.engine), std::vector<std::string> { "raid BP: 4 of 5, 回復まで 00:02" });
    // One step of TimerSeconds resumes the routine once; 1 s still means one missing point, so no
    // change is reported.
    world.engine.Step(1.0f);
    EXPECT_EQ(TextOf(panel.recoveryTimeText), "<size=28>回復まで</size> 00:01");
    EXPECT_EQ(updates, 1) << "still 4";
    // At 0 s UpdateMaxStamina writes the full value, reports it and hides the countdown, and the
    // false result ends the routine.
    world.engine.Step(1.0f);
    EXPECT_EQ(world.profile->RaidStamina(), 5);
    EXPECT_EQ(ShownCount(panel.pointImages), 5);
    EXPECT_EQ(TextOf(panel.recoveryTimeText), "(hidden)");
    EXPECT_FALSE(panel.IsTimerRunning());
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(RaidView::Describe(world.engine), std::vector<std::string> { "raid BP: 5 of 5, full" });
}

// `look` says "full" only of a full gauge: one below the maximum without its
// countdown (the event is over) does not recover.
TEST_F(RaidStaminaTest, TheViewTellsAGaugeWithoutCountdownFromAFullOne)
{
    auto& panel = Panel(2, 7200);
    ASSERT_TRUE(panel.recoveryTimeText);
    // Hidden by hand, because a gauge with time remaining shows its countdown.
    panel.recoveryTimeText->Object().SetActive(false);
    // Counted from the images, as 7200 s is four whole periods and the first draw can lower the 2
    // that were sent.
    auto const shown = ShownCount(panel.pointImages);
    ASSERT_LT(shown, 5);
    EXPECT_EQ(RaidView::Describe(world.engine), std::vector<std::string> { "raid BP: " + std::to_string(shown) + " of 5, not recovering" });
}

TEST_F(RaidStaminaTest, TheRecoveryDialogShowsBpBeforeAndAfterTheChosenCount)
{
    struct Case {
        std::int32_t bp;
        char const* before;
        int images;
    };
    Case const cases[] = { { 5, "<color=red>5</color>", 5 }, { 2, "2", 2 }, { 0, "0", 0 } };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.bp);
        world.profile->rdst = c.bp;
        // Opened without a callback or gauge: only the dialog's own numbers are checked here.
        RaidRecoveryStaminaDialog::OpenDialog();
        auto* dialog = world.OpenedDialog<RaidRecoveryStaminaDialog>();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(TextOf(dialog->textBeforeBp), c.before);
        EXPECT_EQ(ShownCount(dialog->imgBps), c.images);
        ASSERT_EQ(dialog->rows.size(), 1u) << "one row per raid potion";
        EXPECT_TRUE(dialog->rows[0]->IsRaidRecovery());
        EXPECT_EQ(TextOf(dialog->textAfterBp), "<color=#4169E1>" + std::to_string(c.bp) + "</color>") << "nothing chosen yet";
        // At 5 there is no room to add, so nothing is chosen; from 2, two taps read 4 and one step
        // back reads 3.
        if (c.bp < 5) {
            world.Tap("StaminaRecoveryItemInfoPanel_0/ButtonNext");
            world.Tap("StaminaRecoveryItemInfoPanel_0/ButtonNext");
            EXPECT_EQ(TextOf(dialog->textAfterBp), "<color=#4169E1>" + std::to_string(c.bp + 2) + "</color>");
            world.Tap("StaminaRecoveryItemInfoPanel_0/ButtonBack");
            EXPECT_EQ(TextOf(dialog->textAfterBp), "<color=#4169E1>" + std::to_string(c.bp + 1) + "</color>");
        }
        // Closed before the next case, so OpenedDialog finds the new dialog and not this one.
        world.Tap("ButtonCancel");
        ASSERT_TRUE(world.Gone<RaidRecoveryStaminaDialog>());
    }
}

TEST_F(RaidStaminaTest, AUseFromTheGaugeClosesConfirmedRedrawsAndTellsTheOwnerButACancelDoesNeither)
{
    // 2700 s begins two periods, which agrees with the 3 sent, so the gauge opens without a
    // notification and later counts come from the dialog.
    auto& panel = Panel(3, 2700);
    ASSERT_EQ(updates, 0);

    world.Tap("RaidStaminaRecoveryButton");
    ASSERT_NE(world.OpenedDialog<RaidRecoveryStaminaDialog>(), nullptr);
    world.Tap("ButtonCancel");
    ASSERT_TRUE(world.Gone<RaidRecoveryStaminaDialog>());
    EXPECT_EQ(updates, 0) << "a cancel neither redraws nor tells";
    EXPECT_EQ(world.Posted("RaidStRecovery"), 0u);

    world.Tap("RaidStaminaRecoveryButton");
    ASSERT_NE(world.OpenedDialog<RaidRecoveryStaminaDialog>(), nullptr);
    world.Tap("StaminaRecoveryItemInfoPanel_0/ButtonNext");
    world.Tap("StaminaRecoveryItemInfoPanel_0/ButtonNext");
    // The answer leaves 1 of 3 potions after two are used and raises 3 BP to 5 with no time
    // remaining.
    world.transport.Script(platform::http::FakeReply::Ok(RaidWorld::Answer(R"("rdst":5,"rdst_sec":0,"ils":[{"iid":16,"cnt":1}])")));
    world.Tap("StaminaRecoveryItemInfoPanel_0/ButtonItemUse");
    world.RunRequests();
    ASSERT_TRUE(world.Gone<RaidRecoveryStaminaDialog>());
    EXPECT_EQ(world.Posted("RaidStRecovery"), 1u);
    EXPECT_NE(world.LastBody().find(R"("iid":16,"cnt":2)"), std::string::npos) << world.LastBody();
    EXPECT_EQ(world.User().GetItemCount(16), 1);
    EXPECT_EQ(ShownCount(panel.pointImages), 5) << "the gauge redraws from the answer";
    EXPECT_EQ(TextOf(panel.recoveryTimeText), "(hidden)");
    // The record arrives full, so the redraw has no change to report; the one notification is the
    // panel's own after the confirmed dialog.
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(world.Find<MessageDialog>(), nullptr) << "two chosen, two used: nothing to tell";
}

// Already full on the server (code 12): the player is told so, and the
// dialog still closes as confirmed for its opener to redraw.
TEST_F(RaidStaminaTest, AUseThatFindsBpFullIsToldAndStillCloses)
{
    auto& panel = Panel(4, 1000);
    world.Tap("RaidStaminaRecoveryButton");
    ASSERT_NE(world.OpenedDialog<RaidRecoveryStaminaDialog>(), nullptr);
    world.Tap("StaminaRecoveryItemInfoPanel_0/ButtonNext");
    // Swaps the one character at index 10, the answer's code, for 12; the position depends on the
    // exact start of the text RaidWorld::Answer builds.
    world.transport.Script(platform::http::FakeReply::Ok(RaidWorld::Answer("").replace(10, 1, "12")));
    world.Tap("StaminaRecoveryItemInfoPanel_0/ButtonItemUse");
    world.RunRequests();
    ASSERT_TRUE(world.Gone<RaidRecoveryStaminaDialog>());
    auto* told = world.OpenedDialog<MessageDialog>();
    ASSERT_NE(told, nullptr);
    EXPECT_EQ(told->dialogData->Message, Data::UserInfo::RaidStaminaAlreadyFullText);
    // The refused use takes no potion, and 1000 s still means 4 points, so the redraw changes
    // nothing and the one update comes from the confirmed close.
    EXPECT_EQ(world.User().GetItemCount(16), 3);
    EXPECT_EQ(ShownCount(panel.pointImages), 4);
    EXPECT_EQ(updates, 1) << "closed as confirmed: the owner redraws";
}

}
}

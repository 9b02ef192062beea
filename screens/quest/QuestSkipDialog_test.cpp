// The quest skip's confirmation as the player meets it: the gem and stamina
// lines, OK only without a shortage, the stamina line following stamina as
// it comes back, the stamina button, and the panel's closing handler (the
// refill and back, the information dialog on a cancel, the period check
// and the skip operation on a confirmation).

#include "screens/quest/QuestSkipDialog.h"

#include "data/DBTexts.h"
#include "data/master/QuestChapterData.h"
#include "data/player/QuestChapterInfo.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "screens/other/testing/OtherWorld.h"
#include "screens/quest/QuestInfoDialog.h"
#include "screens/quest/QuestPanelLayout.h"
#include "screens/quest/QuestSelectInfoPanel.h"
#include "screens/quest/RecoveryStaminaDialog.h"
#include "ui/MessageDialog.h"

#include <gtest/gtest.h>

namespace Brenmar::Menu {
namespace {

using Testing::OtherWorld;

// Opens the dialog by itself, without the quest panel, so that each case chooses the cost and the
// closing handler.
class QuestSkipDialogTest : public ::testing::Test {
protected:
    QuestSkipDialogTest()
    {
        // The refill and information dialogs are registered too, because the panel cases derived
        // from this fixture open them.
        QuestSkipDialog::RegisterScene(world.engine);
        RecoveryStaminaDialog::RegisterScene(world.engine);
        QuestInfoDialog::RegisterScene(world.engine);
        world.profile->max_st = 20;
        world.profile->st = 17;
        // A full gauge in 3 points of 180 s: no point comes back during a case unless it steps for it.
        world.profile->st_sec = 540;
        world.profile->Setup();
    }

    // Only the stamina cost is a parameter. The gem price is fixed by DBTexts, so cases vary the
    // gems owned instead.
    QuestSkipDialog* Open(std::int32_t cost, std::function<void(QuestSkipDialog*)> onClosed = {})
    {
        QuestSkipDialog::Open(std::make_shared<QuestSkipDialogData>("はじまりの森", cost), false, {}, {}, std::move(onClosed));
        return world.OpenedDialog<QuestSkipDialog>();
    }
    // The dialog shows the sum of both kinds: 2 paid and 1 free read as 3.
    void SetGems(std::int32_t paid, std::int32_t free)
    {
        world.profile->paid_pt = paid;
        world.profile->free_pt = free;
    }
    // Keeps the remaining time in step with the stamina at 180 seconds for each missing point: 5
    // of 20 gives 15 * 180 = 2700, and a full gauge gives 0. The 20 repeats max_st from the
    // constructor and has to change with it.
    void SetStamina(std::int32_t stamina)
    {
        world.profile->st = stamina;
        world.profile->st_sec = (20 - stamina) * 180;
        world.profile->Setup();
    }
    // A missing label gives a text that no case expects, so the test fails with a readable
    // mismatch instead of a null access.
    static std::string TextOf(platform::engine::Ref<platform::ui::Text> const& text) { return text ? text->GetText() : "(none)"; }
    // Lets a loop open a new dialog for its next case. A failed ASSERT here leaves only this
    // helper; the calling test goes on.
    void Close()
    {
        world.controller->OnForceCloseDialogs();
        ASSERT_TRUE(world.Gone<QuestSkipDialog>());
    }

    OtherWorld world;
};

TEST_F(QuestSkipDialogTest, GemsAndStaminaBeforeAndAfterWithOkOnlyWithoutAShortage)
{
    // The rows work from a gem price of 5: 1,004 gems leave 999, so the separator goes as well.
    // "exactly enough" sits on the limit for gems and stamina alike, where a remainder of zero
    // must keep OK enabled. The two shortage rows each lack one resource only, which shows that
    // either is enough to disable OK.
    struct Case {
        char const* name;
        std::int32_t paid, free, stamina, cost;
        char const* gemsBefore;
        char const* gemsAfter;
        char const* staminaAfter;
        bool shortDia, shortStamina;
    } const cases[] = {
        { "three gems", 2, 1, 17, 6, "3個", "-2個", "11", true, false },
        { "thousands", 4, 1000, 17, 6, "1,004個", "999個", "11", false, false },
        { "exactly enough", 0, 5, 12, 12, "5個", "0個", "0", false, false },
        { "one stamina short", 0, 350, 5, 6, "350個", "345個", "-1", false, true },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        SetGems(c.paid, c.free);
        SetStamina(c.stamina);
        auto* dialog = Open(c.cost);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(TextOf(dialog->chapterNameText), "はじまりの森");
        EXPECT_EQ(TextOf(dialog->beforeDiaCountText), c.gemsBefore);
        EXPECT_EQ(TextOf(dialog->afterDiaCountText), c.gemsAfter);
        EXPECT_EQ(TextOf(dialog->beforeStaminaText), std::to_string(c.stamina));
        EXPECT_EQ(TextOf(dialog->afterStaminaText), c.staminaAfter);
        EXPECT_EQ(dialog->shortageDia, c.shortDia);
        EXPECT_EQ(dialog->shortageStamina, c.shortStamina);
        EXPECT_EQ(dialog->afterDiaCountText->GetColor(), c.shortDia ? dialog->shortageColor : dialog->normalColor);
        EXPECT_EQ(dialog->afterStaminaText->GetColor(), c.shortStamina ? dialog->shortageColor : dialog->normalColor);
        EXPECT_EQ(dialog->okButton->IsInteractable(), !c.shortDia && !c.shortStamina);
        Close();
    }
}

// Stamina coming back while the dialog is open enables OK within a second.
TEST_F(QuestSkipDialogTest, TheStaminaLineFollowsStaminaAsItComesBack)
{
    // One short of the cost of 6, so a single point coming back is enough to enable OK.
    SetStamina(5);
    auto* dialog = Open(6);
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->okButton->IsInteractable());
    // A point comes back now: the dialog shows it at its next refresh, within a second.
    world.profile->st_sec = 14 * 180;
    // 14 missing points out of 20 make the stamina 6, which the cost then brings to exactly 0.
    world.profile->Setup();
    // Changing the profile does not touch the label; the old figure stands until the routine's
    // next pass.
    EXPECT_EQ(TextOf(dialog->afterStaminaText), "-1");
    // Has to carry the routine past its one-second wait, or the old figures would still be showing
    // below.
    world.Frames(31);
    EXPECT_EQ(TextOf(dialog->beforeStaminaText), "6");
    EXPECT_EQ(TextOf(dialog->afterStaminaText), "0");
    EXPECT_TRUE(dialog->okButton->IsInteractable());
}

TEST_F(QuestSkipDialogTest, TheStaminaButtonAtFullSaysSoAndOtherwiseAsksForTheRefill)
{
    SetStamina(20);
    std::vector<std::string> closed;
    // Both conditions are tested together, so a plain cancel, or the flag without a cancel, is
    // recorded as "other" and fails the last comparison.
    auto* dialog = Open(6, [&](QuestSkipDialog* d) { closed.push_back(d->IsCanceled() && d->ShowStaminaDialog ? "stamina" : "other"); });
    ASSERT_NE(dialog, nullptr);
    world.Tap("ButtonAddStamina");
    auto* message = world.OpenedDialog<MessageDialog>();
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->textMessage->GetText(), "スタミナが最大です");
    EXPECT_NE(world.Find<QuestSkipDialog>(), nullptr) << "the skip dialog stays";
    world.Tap("ButtonPositive");
    ASSERT_TRUE(world.Gone<MessageDialog>());
    // Still empty: neither the tap at full stamina nor dismissing the message has closed the skip
    // dialog.
    EXPECT_TRUE(closed.empty());

    // The same dialog is still open. The tap handler reads the profile when tapped, so lowering
    // the stamina here is enough to take the other branch.
    SetStamina(10);
    world.Tap("ButtonAddStamina");
    ASSERT_TRUE(world.Gone<QuestSkipDialog>());
    EXPECT_EQ(closed, (std::vector<std::string> { "stamina" }));
}

// The panel's side: the dialog opened for a cleared chapter, and each way it closes.
class QuestSkipPanelTest : public QuestSkipDialogTest {
protected:
    QuestSkipPanelTest()
    {
        panel = QuestPanelLayout::Build(world.engine, *world.controller->goMenuContentRoot);
        // The callback only records the chapter's id, with 0 for a null chapter, so a case can
        // check what would be skipped.
        panel->Setup([this](std::shared_ptr<Data::QuestChapterData> chapter) { skipped.push_back(chapter ? chapter->ChapterId() : 0); }, {});
        chapter = std::make_shared<Data::QuestChapterInfo>();
        chapter->chid = 101;
        chapter->SetChapterResult(Data::ChapterResult::Clear);
        world.Add(world.Tables().QuestChapterDatas, R"({"chapter_id":101,"name":"はじまりの森","cost":6,"skip":1})");
        world.Add(world.Tables().QuestChapterDatas, R"({"chapter_id":201,"name":"冬の森","cost":6,"skip":1,"chapter_type":2,)"
                                                    R"("start_datetime":"2026/12/01 00:00:00","end_datetime":"2026/12/02 00:00:00"})");
        chapter->LazySetup();
        // The selection and the flag below start out set, so that the confirmed case can show both
        // being cleared.
        panel->SelectChapterInfo = chapter;
        panel->IsQuestInfoDialog = true;
        // 350 gems cover the price, and the 17 stamina from the base fixture cover the cost of 6,
        // so OK starts out enabled unless a case lowers the stamina.
        SetGems(0, 350);
    }

    QuestSelectInfoPanel* panel { nullptr };
    std::shared_ptr<Data::QuestChapterInfo> chapter;
    std::vector<std::int32_t> skipped;
};

TEST_F(QuestSkipPanelTest, ConfirmedInsideThePeriodSkipsAndClearsTheSelection)
{
    panel->OnOpenQuestSkip(chapter);
    auto* dialog = world.OpenedDialog<QuestSkipDialog>();
    ASSERT_NE(dialog, nullptr);
    // 17 - 6 = 11 shows that the cost came from the chapter's row, since this case passes none
    // itself.
    EXPECT_EQ(TextOf(dialog->afterStaminaText), "11");
    world.Tap("QuestSkipContents/ButtonOK");
    ASSERT_TRUE(world.Gone<QuestSkipDialog>());
    EXPECT_EQ(skipped, (std::vector<std::int32_t> { 101 }));
    EXPECT_EQ(panel->SelectChapterInfo, nullptr);
    EXPECT_FALSE(panel->IsQuestInfoDialog);
}

// Chapter 201 is the row with a start and an end. The dialog still opens for it; the period is
// checked on confirmation, and the test world's clock has to lie outside it.
TEST_F(QuestSkipPanelTest, ConfirmedAfterThePeriodSaysSoAndSendsNothing)
{
    auto late = std::make_shared<Data::QuestChapterInfo>();
    late->chid = 201;
    late->SetChapterResult(Data::ChapterResult::Clear);
    late->LazySetup();
    // Rules out missing chapter data first, so that the message below can be put down to the
    // period.
    ASSERT_NE(late->QuestChapterData(), nullptr);
    panel->OnOpenQuestSkip(late);
    ASSERT_NE(world.OpenedDialog<QuestSkipDialog>(), nullptr);
    world.Tap("QuestSkipContents/ButtonOK");
    auto* message = world.OpenedDialog<MessageDialog>();
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->textMessage->GetText(), Data::DBTexts::STR_QUEST_ISINTIMELIMIT);
    EXPECT_TRUE(skipped.empty());
}

// The cancel button leaves ShowStaminaDialog false, which is what separates this route from the
// refill.
TEST_F(QuestSkipPanelTest, ACancelReopensTheInformationDialogOfTheSameChapter)
{
    panel->OnOpenQuestSkip(chapter);
    ASSERT_NE(world.OpenedDialog<QuestSkipDialog>(), nullptr);
    world.Tap("QuestSkipContents/ButtonCancel");
    ASSERT_TRUE(world.Gone<QuestSkipDialog>());
    auto* information = world.OpenedDialog<QuestInfoDialog>();
    ASSERT_NE(information, nullptr);
    EXPECT_EQ(information->dialogData->Name, "はじまりの森");
    EXPECT_TRUE(skipped.empty());
}

// The refill from the skip dialog: the skip dialog comes back however the
// refill closes, with the stamina as it then stands.
TEST_F(QuestSkipPanelTest, TheRefillReopensTheSkipDialogHoweverItCloses)
{
    world.OwnItem(2, 3);
    world.AddLinked(world.Tables().ItemDatas, R"({"item_id":2,"name":"スタミナ回復薬S","type":1,"recovery_value":10})");
    for (bool used : { false, true }) {
        SCOPED_TRACE(used ? "after a use" : "closed");
        // 4 is below the maximum, so the stamina button leads to the refill and not to the message
        // about a full gauge. Setting it on each pass also undoes the other pass's result.
        SetStamina(4);
        panel->OnOpenQuestSkip(chapter);
        ASSERT_NE(world.OpenedDialog<QuestSkipDialog>(), nullptr);
        world.Tap("ButtonAddStamina");
        ASSERT_NE(world.OpenedDialog<RecoveryStaminaDialog>(), nullptr);
        if (used) {
            // Scripted before the tap, so the answer is ready when the request runs. Its stamina
            // of 14 is 4 plus the item's 10, and 1080 seconds are the 6 points still missing at
            // 180 each.
            world.ScriptAppInfoFirst(OtherWorld::Answer(R"("free_pt":350,"paid_pt":0,"st":14,"st_sec":1080,"ils":[{"iid":2,"cnt":2}])"));
            // Row 0 is the recovery item, because the gem row is placed after the items.
            world.Tap("StaminaRecoveryItemInfoPanel_0/ButtonItemUse");
            world.RunRequests();
        } else {
            world.Tap("RecoveryStaminaContents/ButtonClose");
        }
        ASSERT_TRUE(world.Gone<RecoveryStaminaDialog>());
        auto* again = world.OpenedDialog<QuestSkipDialog>();
        ASSERT_NE(again, nullptr) << "the skip dialog again";
        // The reopened dialog reads the profile afresh: 14 after the answer, or the untouched 4
        // when the refill was just closed.
        EXPECT_EQ(TextOf(again->beforeStaminaText), used ? "14" : "4");
        world.Tap("QuestSkipContents/ButtonCancel");
        ASSERT_TRUE(world.Gone<QuestSkipDialog>());
    }
}

}
}

// The stamina refill as the player meets it from the header: a row per
// potion in the item table's order and the gems' row last, what each row
// allows, a use through the touch routing, and the raid mode's stepper
// against a fake of the raid's BP dialog.

#include "screens/quest/RecoveryStaminaDialog.h"

#include "data/player/User.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "screens/home/HomeDestinations.h"
#include "screens/other/testing/OtherWorld.h"
#include "screens/quest/IRaidRecoveryStaminaDialog.h"
#include "screens/quest/StaminaRecoveryItemInfoPanel.h"

#include <gtest/gtest.h>

namespace Brenmar::Menu {
namespace {

using Testing::OtherWorld;

// Stands in for the raid's BP dialog by recording the counts a row reports, in the order they
// arrive, so a test can compare the whole sequence and not just the last value.
class FakeRaidDialog : public IRaidRecoveryStaminaDialog {
public:
    void UpdateAfterBp(std::int32_t count) override { shown.push_back(count); }
    std::vector<std::int32_t> shown;
};

// An unbound text reads as "(none)", so a missing part shows up as a readable mismatch and not as
// a null dereference.
std::string TextOf(platform::engine::Ref<platform::ui::Text> const& text) { return text ? text->GetText() : "(none)"; }
bool Usable(platform::engine::Ref<platform::ui::Button> const& button) { return button && button->IsInteractable(); }
// Looks at the whole parent chain, so a button under a hidden parent counts as not shown. An
// unbound button gives false too, so only a true result proves that the button was found.
bool Shown(platform::engine::Ref<platform::ui::Button> const& button) { return button && button->Object().ActiveInHierarchy(); }

class RecoveryStaminaDialogTest : public ::testing::Test {
protected:
    // The scene is registered before any test opens the dialog. The potions and the starting
    // profile set here are shared by all the tests, which then add only the owned counts and gems
    // they need.
    RecoveryStaminaDialogTest()
    {
        RecoveryStaminaDialog::RegisterScene(world.engine);
        auto& items = world.Tables().ItemDatas;
        // Out of id order in the table: the rows follow the table.
        world.AddLinked(items, R"({"item_id":3,"name":"スタミナ回復薬M","detail":"スタミナを30回復します。","asset_id":"Item_Icon_StaminaM","type":1,"recovery_value":30})");
        world.AddLinked(items, R"({"item_id":2,"name":"スタミナ回復薬S","detail":"スタミナを10回復します。","asset_id":"Item_Icon_StaminaS","type":1,"recovery_value":10})");
        world.AddLinked(items, R"({"item_id":4,"name":"スタミナ回復薬L","detail":"全回復します。","asset_id":"","type":1,"recovery_value":999})");
        // Has the same type as the stamina potions, yet the refill is expected to give it no row:
        // four table entries lead to three potion rows and the gems' row. It must stay the last
        // entry, because the raid test fetches it with back().
        world.AddLinked(items, R"({"item_id":16,"name":"BP回復薬","type":1})");
        world.profile->st = 7;
        world.profile->max_st = 20;
    }

    // Each close appends its cancel flag to closedCanceled, so the vector's length also tells how
    // many closes there were. It covers only dialogs opened through here.
    RecoveryStaminaDialog* Open()
    {
        RecoveryStaminaDialog::OpenDialog([this](RecoveryStaminaDialog* dialog) { closedCanceled.push_back(dialog->IsCanceled()); });
        return world.OpenedDialog<RecoveryStaminaDialog>();
    }
    StaminaRecoveryItemInfoPanel& Row(RecoveryStaminaDialog& dialog, std::size_t index) { return *dialog.rows.at(index); }

    OtherWorld world;
    std::vector<bool> closedCanceled;
};

TEST_F(RecoveryStaminaDialogTest, RowsFollowTheItemTableWithTheGemRowLastAndAllowWhatIsOwned)
{
    // The three counts cover an ordinary stock, an empty one that must disable the use button, and
    // one large enough to need digit grouping.
    world.OwnItem(2, 12);
    world.OwnItem(3, 0);
    world.OwnItem(4, 2000000);
    world.profile->free_pt = 9;
    world.profile->paid_pt = 0;
    auto* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    // An assertion and not an expectation, because the loop below reads rows 0 to 3 by index.
    ASSERT_EQ(dialog->rows.size(), 4u);
    struct Expected {
        std::int32_t itemId;
        char const* name;
        char const* count;
        char const* cost;
        bool usable;
        bool icon;
    } const expected[] = {
        { 3, "スタミナ回復薬M", "所持数: 0", "1個使用", false, true },
        { 2, "スタミナ回復薬S", "所持数: 12", "1個使用", true, true },
        { 4, "スタミナ回復薬L", "所持数: 2,000,000", "1個使用", true, true },
        { 0, "ダイヤ", "所持数: 9", "10個使用", false, false },
    };
    // Checks each row against the table above, where index 3 is the gems' row: item id 0, the gem
    // picture in place of the item icon, and disabled with 9 gems against a cost of 10.
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        auto& row = Row(*dialog, i);
        EXPECT_EQ(row.itemId, expected[i].itemId);
        EXPECT_EQ(TextOf(row.textName), expected[i].name);
        EXPECT_EQ(TextOf(row.textCount), expected[i].count);
        EXPECT_EQ(TextOf(row.textCost), expected[i].cost);
        EXPECT_EQ(Usable(row.buttonItemUse), expected[i].usable);
        EXPECT_EQ(row.imageIcon->Object().ActiveSelf(), expected[i].icon);
        EXPECT_EQ(row.imageGem->Object().ActiveSelf(), !expected[i].icon);
        EXPECT_FALSE(Shown(row.buttonBack)) << "no stepper outside the raid";
        EXPECT_FALSE(Shown(row.buttonNext));
    }
    // The text names the full maximum of 20, not the 13 that are missing at a stamina of 7.
    EXPECT_EQ(TextOf(Row(*dialog, 3).textDescritpion), "スタミナを20回復します");
    EXPECT_EQ(Row(*dialog, 2).maxItemCost, 5) << "at most five at once, however many are owned";

    // The fade runs over FadeSeconds, so frames have to pass before the alpha can be read as full.
    world.Frames(30);
    EXPECT_FLOAT_EQ(dialog->canvasScrollView->Alpha(), 1.0f) << "the list fades in once opened";
}

TEST_F(RecoveryStaminaDialogTest, TheGemRowNeedsTenGems)
{
    for (int gems : { 9, 10 }) {
        SCOPED_TRACE(gems);
        // One gem is paid and the rest are free: 8 + 1 stays short of the price and 9 + 1 meets
        // it, which shows that both kinds count towards the ten.
        world.profile->free_pt = gems - 1;
        world.profile->paid_pt = 1;
        auto* dialog = Open();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(Usable(Row(*dialog, 3).buttonItemUse), gems >= 10);
        // The gem row decides its button while it is being set up, so the dialog is closed and
        // opened anew for each amount.
        world.Tap("RecoveryStaminaContents/ButtonClose");
        ASSERT_TRUE(world.Gone<RecoveryStaminaDialog>());
    }
    EXPECT_EQ(closedCanceled, (std::vector<bool> { true, true })) << "closed without a use is a cancel";
}

// From the header as the player taps it: a use sends that potion's count 1,
// takes the answer's stamina and counts, and closes with cancel cleared.
TEST_F(RecoveryStaminaDialogTest, AUseFromTheHeaderSendsThePotionAndClosesNotCanceled)
{
    world.engine.Services().Emplace<MenuDestinations, HomeDestinations>();
    world.OwnItem(2, 12);
    MenuHeader::Show();
    world.Frames(1);
    world.Tap("ButtonStamina");
    auto* dialog = world.OpenedDialog<RecoveryStaminaDialog>();
    ASSERT_NE(dialog, nullptr);
    // The header opened this dialog and not Open(), so the recording callback is put on the dialog
    // directly, before the use that closes it.
    dialog->onClosed = [this](RecoveryStaminaDialog* closed) { closedCanceled.push_back(closed->IsCanceled()); };
    // Scripted before the tap so that it is ready when the request runs. The numbers fit one
    // potion of 10: stamina 7 becomes 17 and the stock of 12 becomes 11.
    world.ScriptAppInfoFirst(OtherWorld::Answer(R"("free_pt":1300,"paid_pt":50,"st":17,"st_sec":540,"ils":[{"iid":2,"cnt":11}])"));
    // Row names count from 0 in table order 3, 2, 4, so the suffix 1 is item 2.
    world.Tap("StaminaRecoveryItemInfoPanel_1/ButtonItemUse");
    world.RunRequests();
    ASSERT_TRUE(world.Gone<RecoveryStaminaDialog>());
    EXPECT_NE(world.LastBody().find(R"("scnt":1,"miid":3,"mcnt":0)"), std::string::npos) << world.LastBody();
    EXPECT_EQ(world.profile->Stamina(), 17);
    EXPECT_EQ(world.User().GetItemCount(2), 11);
    EXPECT_EQ(closedCanceled, (std::vector<bool> { false }));
}

// A failed use: the standard error dialog, and the refill stays open.
TEST_F(RecoveryStaminaDialogTest, AFailedUseLeavesTheDialogOpenAndNothingChanged)
{
    world.OwnItem(2, 3);
    auto* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    // The answer carries a result code but no stamina or item counts, so the checks below expect
    // the values set before the tap.
    world.ScriptAppInfoFirst(R"({"result":12,"server_time":"2026/12/26 10:00:00","ver":"1.0.24","next_ver":"1.0.24"})");
    world.Tap("StaminaRecoveryItemInfoPanel_1/ButtonItemUse");
    world.RunRequests();
    EXPECT_NE(world.Find<RecoveryStaminaDialog>(), nullptr);
    EXPECT_EQ(world.profile->Stamina(), 7);
    EXPECT_EQ(world.User().GetItemCount(2), 3);
    // Still empty means that the close callback has not run at all, which a lookup of the dialog
    // alone would not show.
    EXPECT_TRUE(closedCanceled.empty());
}

// Raid mode: the stepper moves within min(5, missing BP, owned), each shown
// count goes to the raid dialog, and BP above its maximum allows nothing.
TEST_F(RecoveryStaminaDialogTest, RaidModeStepsWithinMissingBpAndOwnedPotions)
{
    struct Case {
        std::int32_t bp;
        std::int32_t owned;
        // The raid maximum is 5. BP 1 misses 4 but only 2 potions are owned, so 2; BP 4 misses 1,
        // so 1; BP 5 misses none; BP 6 would give -1 and must count as 0; BP 0 with 9 owned
        // reaches 5.
        std::int32_t max;
    } const cases[] = { { 1, 2, 2 }, { 4, 9, 1 }, { 5, 9, 0 }, { 6, 9, 0 }, { 0, 9, 5 } };
    auto const potion = world.Tables().ItemDatas.back();
    for (auto const& c : cases) {
        SCOPED_TRACE("BP " + std::to_string(c.bp) + " with " + std::to_string(c.owned));
        world.profile->rdst = c.bp;
        // Drops the stock of the previous case, so that only this case's count is owned.
        world.User().ItemInfoList.clear();
        world.OwnItem(16, c.owned);
        auto* row = StaminaRecoveryItemInfoPanel::Create(world.engine, *world.controller->goOverlayMenuRoot);
        ASSERT_NE(row, nullptr);
        // The row keeps a plain pointer to this local, so the row has to be destroyed before the
        // loop body ends.
        FakeRaidDialog raid;
        row->SetupItem(*potion, {}, &raid);
        EXPECT_EQ(row->maxItemCost, c.max);
        EXPECT_EQ(row->nowItemCost, 0);
        EXPECT_TRUE(Shown(row->buttonBack));
        EXPECT_FALSE(Usable(row->buttonItemUse)) << "nothing chosen yet";
        EXPECT_FALSE(Usable(row->buttonBack));
        EXPECT_EQ(Usable(row->buttonNext), c.max > 0);
        // Begins with 0 because SetupItem itself reports the first count. With a maximum of 2 the
        // full sequence is 0, 1, 2 and then 1 after the step back.
        std::vector<std::int32_t> expected { 0 };
        for (std::int32_t i = 0; i < c.max; ++i) {
            row->OnNextButtonTapped();
            expected.push_back(i + 1);
        }
        EXPECT_FALSE(Usable(row->buttonNext)) << "stops at the maximum";
        EXPECT_EQ(Usable(row->buttonItemUse), c.max > 0);
        EXPECT_EQ(TextOf(row->textCost), std::to_string(c.max) + "個使用");
        // With a maximum of 0 no step is made in either direction, so the initial 0 stays the only
        // report.
        if (c.max > 0) {
            row->OnBackButtonTapped();
            expected.push_back(c.max - 1);
        }
        EXPECT_EQ(raid.shown, expected) << "every shown count goes to the raid dialog";
        world.engine.Destroy(row->Object());
        world.Frames(1);
    }
}

}
}

/*
 * Opens the enhancement dialog on one item with a chosen rank and number of spare copies, then
 * checks the texts and button states it shows. The fixture fills the master tables of a test
 * world, Open builds the item and the dialog, and Read takes a snapshot that a test compares in
 * one step. Taps go through the world by button name, so the dialog's own handlers run between two
 * snapshots. The expected counters follow from the cost rows: reaching a rank from rank 1 takes
 * the sum of the costs of the ranks below it, so 2, 5, 10 and 18 copies.
 */
#include "screens/edit/EnhanceInfoDialog.h"

#include "data/master/EquipData.h"
#include "data/master/EquipRankData.h"
#include "data/master/SpecialAbilityData.h"
#include "data/player/EquipInfo.h"
#include "foundation/RecordJson.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "screens/edit/testing/EditWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Brenmar::Menu {
namespace {

// An item whose rows cost 2, 3, 5, 8 and 0 copies from rank 1 to 5; its
// ability adds 10 × the rank.
class EnhanceInfoDialogTest : public ::testing::Test {
protected:
    EnhanceInfoDialogTest()
    {
        world.AddLinked(world.Tables().SpecialAbilityDatas, R"({"special_ability_id":7,"name":"近攻+{0}","ability_type":101,"effect_value":10})");
        world.AddLinked(world.Tables().EquipDatas, R"({"equip_id":3,"name":"炎の加護","ability_id":7,"rarity":1})");
        int rank = 1;
        for (int cost : { 2, 3, 5, 8, 0 }) {
            // The rows get the ids 31 to 35, and effect_rate equals the rank, so rank 4 describes
            // an effect of 10 × 4 = 40.
            world.AddLinked(world.Tables().EquipRankDatas, R"({"equip_rank_id":)" + std::to_string(30 + rank) + R"(,"equip_id":3,"rank":)"
                    + std::to_string(rank) + R"(,"effect_rate":)" + std::to_string(rank) + R"(,"next_rank_exp":)" + std::to_string(cost) + "}");
            ++rank;
        }
    }
    // The item itself counts as one copy, so cnt is spare + 1: Open(1, 10) stores 11 and the
    // counter shows 10.
    EnhanceInfoDialog* Open(int rank, int spare, std::function<void()> onEnhance = {})
    {
        auto equip = std::make_shared<Data::EquipInfo>(Json::ReadText<Data::EquipInfo>(
            R"({"twid":9,"wid":3,"rk":)" + std::to_string(rank) + R"(,"cnt":)" + std::to_string(spare + 1) + "}"));
        equip->LazySetup();
        EnhanceInfoDialog::Open(std::make_shared<EnhanceInfoDialogData>(equip, std::move(onEnhance), false));
        return world.OpenedDialog<EnhanceInfoDialog>();
    }
    // Blue marks a rank the copies reach, red a rank or a counter beyond them.
    static std::string Blue(std::string const& text) { return "<color=#4169E1>" + text + "</color>"; }
    static std::string Red(std::string const& text) { return "<color=red>" + text + "</color>"; }
    // Expected values are written by position, so the order of these fields must match the order
    // in Read.
    struct Shown {
        std::string level, count, button;
        bool enhance, back, next, max;
        bool operator==(Shown const&) const = default;
    };
    static Shown Read(EnhanceInfoDialog const& d)
    {
        return { d.textLvCheck->GetText(), d.textCardCount->GetText(), d.textBtnEnhance->GetText(), d.btnEnhance->IsInteractable(),
            d.btnLvBack->IsInteractable(), d.btnLvNext->IsInteractable(), d.btnLvMax->IsInteractable() };
    }

    Testing::EditWorld world;
};

TEST_F(EnhanceInfoDialogTest, TooFewCopiesPreviewTheNextRankInRedWithTheButtonOff)
{
    // Rank 2 costs 2 copies and only one is spare. Back is off too, because the next rank is
    // already the lowest one to preview.
    auto* dialog = Open(1, 1);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->showRank, 2);
    EXPECT_EQ(Read(*dialog), (Shown { "Lv.1 → " + Red("Lv.2"), Red("1/2"), "強化", false, false, true, true }));
    EXPECT_EQ(dialog->iconName->GetText(), "炎の加護");
}

// The copies reach rank 4: the dialog opens there; back steps to the next
// rank only, and past the reach the counter turns red.
TEST_F(EnhanceInfoDialogTest, EnoughCopiesOpenOnTheRankTheyReachAndPagingStaysInRange)
{
    // 2 + 3 + 5 = 10 copies pay for rank 4 exactly.
    auto* dialog = Open(1, 10);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(Read(*dialog), (Shown { "Lv.1 → " + Blue("Lv.4"), "10/10", "Lv.4に強化", true, true, true, true }));
    EXPECT_NE(dialog->textAbilityDescription->GetText().find(Blue("40")), std::string::npos) << dialog->textAbilityDescription->GetText();
    world.Tap("ButtonLvBack");
    // The counter follows the rank shown, 2 + 3 = 5, while the button keeps naming the rank the
    // copies reach.
    EXPECT_EQ(Read(*dialog), (Shown { "Lv.1 → " + Blue("Lv.3"), "10/5", "Lv.4に強化", true, true, true, true }));
    world.Tap("ButtonLvBack");
    EXPECT_EQ(dialog->showRank, 2);
    EXPECT_FALSE(dialog->btnLvBack->IsInteractable()) << "never below the next rank";
    // Three steps from rank 2 end on rank 5, which takes 2 + 3 + 5 + 8 = 18 copies; next and max
    // have nowhere left to go.
    world.Tap("ButtonLvNext");
    world.Tap("ButtonLvNext");
    world.Tap("ButtonLvNext");
    EXPECT_EQ(Read(*dialog), (Shown { "Lv.1 → " + Red("Lv.5 (Max)"), Red("10/18"), "Lv.4に強化", true, true, false, false }));
}

TEST_F(EnhanceInfoDialogTest, CopiesForTheLastRankSayMaxAndTheConfirmationRunsTheEnhancement)
{
    int enhanced = 0;
    auto* dialog = Open(1, 18, [&] { ++enhanced; });
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->textBtnEnhance->GetText(), "Lv.5(Max)に強化");
    world.Tap("ButtonEnhance");
    EXPECT_EQ(enhanced, 1);
    EXPECT_TRUE(world.Gone<EnhanceInfoDialog>());
}

TEST_F(EnhanceInfoDialogTest, AtTheLastRankTheLevelButtonsAreOffAndNoCountIsShown)
{
    auto* dialog = Open(5, 3);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(Read(*dialog), (Shown { "Lv.5 (Max)", "ー", "強化", false, false, false, false }));
}

// A rank without its row shows empty texts, never a missing row's values.
TEST_F(EnhanceInfoDialogTest, ARankWithoutItsRowShowsEmptyTexts)
{
    auto* dialog = Open(1, 1);
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->textAbilityDescription->GetText().empty());
    // Paging stops at rank 5, so the rank is set directly and the texts are redrawn by hand.
    dialog->showRank = 9;
    dialog->UpdateDescription();
    EXPECT_EQ(dialog->textAbilityDescription->GetText(), "");
    EXPECT_EQ(dialog->textCardCount->GetText(), "ー");
    EXPECT_TRUE(world.Logged("no rank row at rank 9"));
}

}
}

/*
 * Drives the menu and the item list through a test world: it opens a screen, runs frames until the
 * controller shows it and accepts input, then taps or calls a handler and checks what came up. The
 * item list's fixture builds on the menu's and replaces the player's items before each of its
 * tests. Sounds, dialogs and opened pages are recorded by the shared world, so a test clears what
 * it is about to check.
 */
#include "screens/other/OtherMenu.h"

#include "data/DBTexts.h"
#include "platform/ui/Text.h"
#include "screens/other/ItemListMenu.h"
#include "screens/other/OptionDialog.h"
#include "screens/other/testing/OtherWorld.h"
#include "screens/transfer/BackupCodeOutputDialog.h"
#include "screens/parts/CardIconCommonInfoDialog.h"
#include "screens/parts/CardItemIcon.h"
#include "ui/WebViewDialog.h"

#include <gtest/gtest.h>

namespace Brenmar::Menu {
namespace {

class OtherMenuTest : public ::testing::Test {
protected:
    void OpenOtherMenu()
    {
        OtherMenu::StartMenu();
        // Opening takes frames, so both the screen's type and the enabled input are waited for. A
        // failed ASSERT returns from this helper, not from the test that called it.
        ASSERT_TRUE(world.RunUntil([&] { return Current<OtherMenu>() && MenuController::IsUIEnable(); })) << "the other menu did not open";
        world.Frames(3);
    }
    template<typename T>
    T* Current() const
    {
        // Null when another screen or none is current, which lets the same call serve as a wait
        // condition and as a check.
        return dynamic_cast<T*>(world.controller->GetCurrentMenu());
    }

    Testing::OtherWorld world;
};

TEST_F(OtherMenuTest, TheScreenHasTheHeaderAndNoFooter)
{
    OpenOtherMenu();
    auto* menu = Current<OtherMenu>();
    EXPECT_EQ(menu->ScreenName(), "メニュー");
    EXPECT_FALSE(menu->HasMenuFooter());
    EXPECT_TRUE(menu->HasMenuHeader());
}

// Each entry as the player taps it: the tap sound, then what it opens.
TEST_F(OtherMenuTest, EachEntryOpensItsPageScreenOrDialog)
{
    struct Case {
        char const* button;
        std::string page; // the web view's address; empty for no page
        char const* dialog;
    };
    // The paths are spelled out instead of calling the menu's own address functions, so two
    // swapped rows in its table would fail here.
    Case const cases[] = {
        { "MenuButtonTermsOfService", Data::DBTexts::WebPage("/html/terms/index.html"), nullptr },
        { "MenuButtonCredit", Data::DBTexts::WebPage("/html/credit/index.html"), nullptr },
        { "MenuButtonContact", Data::DBTexts::WebPage("/html/ask/index.html"), nullptr },
        { "MenuButtonHelp", Data::DBTexts::WebPage("/html/help/index.html"), nullptr },
        { "MenuButtonPrivacy", Data::DBTexts::WebPage("/html/privacy/index.html"), nullptr },
        { "MenuButtonPlayerInformation", "", OptionDialog::ClassName },
        { "MenuButtonBackupCodeOutput", "", BackupCodeOutputDialog::ClassName },
    };
    OpenOtherMenu();
    for (auto const& c : cases) {
        SCOPED_TRACE(c.button);
        // Without this, the tap sound of the row before would satisfy the check below.
        world.ClearSounds();
        world.Tap(c.button);
        EXPECT_TRUE(world.SoundPlayed("Audio_Se_Tap"));
        if (!c.page.empty()) {
            auto* page = world.OpenedDialog<WebViewDialog>();
            // An ASSERT, because the next checks read through both pointers.
            ASSERT_TRUE(page && page->dialogData);
            EXPECT_EQ(page->dialogData->Url, c.page);
            EXPECT_FALSE(page->dialogData->IsIgnoreTime);
        } else {
            // The dialog has to be found and fully opened; its object's name then tells which of
            // the two it is.
            ASSERT_TRUE(world.RunUntil([&] { return world.Find<DialogCore>() && world.Find<DialogCore>()->IsOpened(); })) << c.dialog << " did not open";
            EXPECT_EQ(world.Find<DialogCore>()->Object().Name(), c.dialog);
        }
        // Closed before the next row, which would otherwise find this dialog still there.
        world.controller->OnForceCloseDialogs();
        ASSERT_TRUE(world.Gone<DialogCore>());
        EXPECT_NE(Current<OtherMenu>(), nullptr) << "the menu stays";
    }

    // Comes last because it replaces the current screen, and the rows above need the menu's
    // buttons.
    world.Tap("MenuButtonItemListMenu");
    ASSERT_TRUE(world.RunUntil([&] { return Current<ItemListMenu>() && MenuController::IsUIEnable(); }));
    EXPECT_EQ(Current<ItemListMenu>()->ScreenName(), "アイテム一覧");
}

TEST_F(OtherMenuTest, ALabelOutsideTheTableOnlyPlaysTheTapSound)
{
    OpenOtherMenu();
    world.ClearSounds();
    // Called directly, since no button carries this label.
    Current<OtherMenu>()->OnMenuButtonTapped("Shop");
    // Gives a dialog or page opened by mistake time to appear before its absence is checked.
    world.Frames(10);
    EXPECT_TRUE(world.SoundPlayed("Audio_Se_Tap"));
    EXPECT_EQ(world.Find<DialogCore>(), nullptr);
    EXPECT_NE(Current<OtherMenu>(), nullptr);
    EXPECT_TRUE(world.opened.empty());
}

class ItemListMenuTest : public OtherMenuTest {
protected:
    ItemListMenuTest()
    {
        // The fixture player's items, out of order: 6 and 7 are costumes.
        world.User().ItemInfoList.clear();
        // Pairs of item id and type. Item 77, owned below, gets no record here.
        for (auto [id, type] : { std::pair { 16, 1 }, { 7, 2 }, { 2, 1 }, { 6, 2 }, { 1, 1 }, { 9, 1 }, { 3, 1 }, { 4, 1 }, { 20, 1 } })
            world.AddLinked(world.Tables().ItemDatas,
                R"({"item_id":)" + std::to_string(id) + R"(,"type":)" + std::to_string(type) + R"(,"asset_id":"Item_)" + std::to_string(id) + R"("})");
        // Pairs of item id and count. Of these ten, 6 and 7 go as costumes, 77 for its missing
        // record and 20 for its count of 0, which leaves six.
        for (auto [id, count] : { std::pair { 16, 4 }, { 7, 1 }, { 2, 3 }, { 6, 1 }, { 1, 1250 }, { 9, 2 }, { 3, 2 }, { 4, 1 }, { 20, 0 }, { 77, 5 } })
            world.OwnItem(id, count);
    }
    // Reads the icons in child order, so comparing the result also checks the sorting. Each entry
    // pairs the object's name with the item id and the count text.
    std::vector<std::pair<std::string, std::string>> Shown()
    {
        std::vector<std::pair<std::string, std::string>> shown;
        for (auto* child : Current<ItemListMenu>()->goIconRoot->Children()) {
            auto* icon = child->GetComponent<CardItemIcon>();
            // A child already marked for destruction can still be in the list and is not counted
            // as shown.
            if (icon && !child->IsDestroying())
                shown.emplace_back(child->Name(), std::to_string(icon->ItemInfo->ItemId()) + " " + icon->textCount->GetText());
        }
        return shown;
    }
};

// Costumes, an item without a master record and one with nothing left are
// left out; the rest ascend by id with their counts.
TEST_F(ItemListMenuTest, OwnedItemsWithoutCostumesAscendWithTheirCounts)
{
    ItemListMenu::StartMenu({});
    ASSERT_TRUE(world.RunUntil([&] { return Current<ItemListMenu>() && MenuController::IsUIEnable(); }));
    // The number in the name is the position, not the item id: item 9 is the fifth shown and so
    // CardItemIcon_4.
    std::vector<std::pair<std::string, std::string>> const expected {
        { "CardItemIcon_0", "1 ×1,250" },
        { "CardItemIcon_1", "2 ×3" },
        { "CardItemIcon_2", "3 ×2" },
        { "CardItemIcon_3", "4 ×1" },
        { "CardItemIcon_4", "9 ×2" },
        { "CardItemIcon_5", "16 ×4" },
    };
    EXPECT_EQ(Shown(), expected);
    EXPECT_TRUE(world.Logged("item 77 has no master record"));
    EXPECT_TRUE(world.Logged("item 20 has a count of 0"));

    // A long press shows the item's detail.
    auto* icon = Current<ItemListMenu>()->goIconRoot->Children().at(1)->GetComponent<CardItemIcon>();
    // The icon at index 1 is item 2. Its handler is called directly instead of holding a touch for
    // some frames.
    icon->OnIconPressed();
    auto* detail = world.OpenedDialog<CardIconCommonInfoDialog>();
    ASSERT_NE(detail, nullptr);
}

}
}

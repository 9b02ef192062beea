/*
 * Drives the equipment screen by button name in a prepared world and checks the slots, the
 * summary, the requests posted and the hero's record. The hero starts with 30001 and 30002 in the
 * slots, with 30003 as a spare in the list. Open starts the screen and sets menu, which the other
 * helpers read, so it must come first in each test and again after each leave.
 */
#include "screens/edit/EditEquipMenu.h"

#include "platform/engine/SceneObject.h"
#include "platform/http/FakeTransport.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "screens/edit/EditWardaneController.h"
#include "screens/edit/EnhanceEquipIcon.h"
#include "screens/edit/EquipInfoPanel.h"
#include "screens/edit/SimpleParameter.h"
#include "screens/edit/testing/GearWorld.h"
#include "screens/parts/CardEquipIcon.h"
#include "ui/MenuController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace Brenmar::Menu {
namespace {

using Ids = std::pair<std::int64_t, std::int64_t>;

class EditEquipMenuTest : public ::testing::Test {
protected:
    // Null while another screen is current, because the cast fails; this lets the tests wait for
    // the screen and see whether it stayed.
    EditEquipMenu* Current() const
    {
        auto* controller = MenuController::Instance();
        return controller ? dynamic_cast<EditEquipMenu*>(controller->GetCurrentMenu()) : nullptr;
    }
    void Open()
    {
        EditEquipMenu::StartMenu();
        // The menu can be current before input is enabled, and OnCardIconTapped ignores taps until
        // then, so both conditions are awaited.
        ASSERT_TRUE(world.RunUntil([&] { return Current() && MenuController::IsUIEnable(); })) << "the equipment screen did not open";
        menu = Current();
    }
    std::pair<std::int64_t, std::int64_t> Slots() const
    {
        // Reads the ids that leaving would send, not the icons shown, so an id kept for an item
        // that is not owned appears here too.
        return { menu->editEquipInfoPanel1->TransactionId(), menu->editEquipInfoPanel2->TransactionId() };
    }
    // A missing text object reads as "<missing>", which a failure message can tell apart from an
    // empty text.
    static std::string TextOf(platform::engine::Ref<platform::ui::Text> const& text) { return text ? text->GetText() : "<missing>"; }
    static std::string Panel(EquipInfoPanel const& panel) { return TextOf(panel.textName) + " / " + TextOf(panel.textDescritpion); }
    std::string Selected() const { return menu->selectCardIcon ? menu->selectCardIcon->Object().Name() : "none"; }
    // The physical attack the summary shows with what the items add.
    std::string Attack()
    {
        // Frames run before the texts are read, so calling this helper also advances the world. A
        // hidden difference text is reported as "-".
        world.Frames(20);
        auto const& part = menu->simpleParameter->uiParts[1];
        return TextOf(part.textStatus) + " " + (part.textDiffStatus->Object().ActiveSelf() ? TextOf(part.textDiffStatus) : "-");
    }

    Testing::GearWorld world;
    // Points at the open screen and is not owned; Open sets it again for each new one.
    EditEquipMenu* menu { nullptr };
};

// Each of the two items adds 10 to the hero's 120, hence 140 (+20). The tab of the open screen is
// the only one that cannot be pressed.
TEST_F(EditEquipMenuTest, OpeningShowsTheHerosItemsTheSummaryAndTheList)
{
    Open();
    EXPECT_EQ(Panel(*menu->editEquipInfoPanel1), "炎の加護 / 近攻+10");
    EXPECT_EQ(Panel(*menu->editEquipInfoPanel2), "水の加護 / 近攻+10");
    EXPECT_EQ(Attack(), "140 (+20)") << "the hero's 120 with the two items";
    EXPECT_TRUE(menu->InfoUrl().ends_with("/html/help/equip.html")) << menu->InfoUrl();
    std::vector<std::string> order;
    for (auto const& entry : menu->enhanceEquipIcons)
        order.push_back(entry->EquipIcon->Object().Name());
    EXPECT_EQ(order, (std::vector<std::string> { "Entry_30003", "Entry_30002", "Entry_30001" })) << "by rarity, then id, both descending";
    for (auto const& tab : EditWardaneController::Instance()->tabButtons)
        EXPECT_EQ(tab.button->IsInteractable(), tab.type != EditWardaneController::TabType::Equipment);
}

// One row per case, through the touch routing: the slots after the taps,
// the selection, whether the summary was drawn again, and the tap sounds.
TEST_F(EditEquipMenuTest, TwoTapsFillSwapMoveAndEmptyTheSlots)
{
    // The expected values describe the state after the last tap, before the row is cleaned up.
    struct Case {
        char const* name;
        std::vector<char const*> taps;
        std::pair<std::int64_t, std::int64_t> slots;
        char const* selected;
        char const* attack;
        std::size_t sounds;
    };
    // One item left in the slots gives 120 + 10, shown as 130 (+10); two give 140 (+20) whichever
    // they are. In the row that puts slot 2's item into slot 1, the item leaves slot 2, so the ids
    // end as (30002, 0) and the attack drops to 130.
    for (auto const& c : std::vector<Case> {
             { "one tap selects", { "EquipSlot1" }, { 30001, 30002 }, "EquipSlot1", "140 (+20)", 1 },
             { "a slot twice empties it", { "EquipSlot1", "EquipSlot1" }, { 0, 30002 }, "none", "130 (+10)", 2 },
             { "an entry twice does nothing", { "Entry_30003", "Entry_30003" }, { 30001, 30002 }, "none", "140 (+20)", 2 },
             { "the two slots swap", { "EquipSlot1", "EquipSlot2" }, { 30002, 30001 }, "none", "140 (+20)", 2 },
             { "slot then entry", { "EquipSlot1", "Entry_30003" }, { 30003, 30002 }, "none", "140 (+20)", 2 },
             { "entry then slot", { "Entry_30003", "EquipSlot2" }, { 30001, 30003 }, "none", "140 (+20)", 2 },
             { "slot 2's item into slot 1", { "EquipSlot1", "Entry_30002" }, { 30002, 0 }, "none", "130 (+10)", 2 },
             { "slot 1's item onto slot 2", { "Entry_30001", "EquipSlot2" }, { 0, 30001 }, "none", "130 (+10)", 2 },
             { "entry then another entry", { "Entry_30003", "Entry_30001" }, { 30001, 30002 }, "Entry_30001", "140 (+20)", 2 },
         }) {
        SCOPED_TRACE(c.name);
        Open();
        // Cleared after opening, so only the sounds of this row's taps are counted.
        world.ClearSounds();
        for (auto const* tap : c.taps)
            world.Tap(tap);
        EXPECT_EQ(Slots(), c.slots);
        EXPECT_EQ(Selected(), c.selected);
        EXPECT_EQ(Attack(), c.attack);
        EXPECT_EQ(world.TapSounds(), c.sounds);
        // Tapping the selected icon again drops the selection. When that icon is a slot this also
        // empties it, as in the first row, so the slots are refilled only afterwards.
        if (menu->selectCardIcon)
            menu->OnCardIconTapped(menu->selectCardIcon.Get());
        // Leaving without saving: the hero's record is put back for the next row.
        menu->editEquipInfoPanel1->UpdateCardIcon(world.User().EquipInfoList[0]);
        menu->editEquipInfoPanel2->UpdateCardIcon(world.User().EquipInfoList[1]);
        ASSERT_TRUE(world.LeaveByTab());
    }
}

// The swap exchanges the two ids that are sent, though the summary is not
// drawn again; undoing every change sends nothing; both emptied sends 0, 0.
TEST_F(EditEquipMenuTest, LeavingSendsTheSlotsOnlyWhenOneDiffers)
{
    // A null sent means that no request may go out; after is the hero's record once the screen has
    // left.
    struct Case {
        char const* name;
        std::int64_t stored1;
        std::vector<char const*> taps;
        char const* sent;
        std::pair<std::int64_t, std::int64_t> after;
    };
    // Four taps make two swaps: (30001, 30002) becomes (30002, 30001) and then returns, so nothing
    // differs at the end. In the last row slot 1 is empty but keeps 39999, and the swap carries
    // that id to slot 2.
    for (auto const& c : std::vector<Case> {
             { "unchanged", 30001, {}, nullptr, { 30001, 30002 } },
             { "swapped and swapped back", 30001, { "EquipSlot1", "EquipSlot2", "EquipSlot2", "EquipSlot1" }, nullptr, { 30001, 30002 } },
             { "swapped", 30001, { "EquipSlot1", "EquipSlot2" }, R"("wid":30002,"aid":30001)", { 30002, 30001 } },
             { "both emptied", 30002, { "EquipSlot1", "EquipSlot1", "EquipSlot2", "EquipSlot2" }, R"("wid":0,"aid":0)", { 0, 0 } },
             { "a stored id naming no owned item is kept", 39999, {}, nullptr, { 39999, 30002 } },
             { "and goes with the swap", 39999, { "EquipSlot2", "EquipSlot1" }, R"("wid":30002,"aid":39999)", { 30002, 39999 } },
         }) {
        SCOPED_TRACE(c.name);
        // The record is set before Open because OnLoaded copies it into the slots; a later change
        // would not reach them.
        world.hero->weaid = c.stored1;
        world.hero->armid = 30002;
        if (c.stored1 == 30002)
            world.hero->weaid = 30001;
        // The count of posted requests is checked per row, so those of earlier rows are dropped.
        world.transport.ClearPosted();
        Open();
        for (auto const* tap : c.taps)
            world.Tap(tap);
        // A reply is prepared only for rows that should send.
        if (c.sent)
            world.ScriptAppInfoFirst(Data::Testing::PlayerWorld::Ok);
        ASSERT_TRUE(world.LeaveByTab()) << "the screen left";
        EXPECT_EQ(world.Posted("EquipEdit"), c.sent ? 1u : 0u);
        if (c.sent) {
            // Slot 1 travels as wid and slot 2 as aid, so the fragment checks the order of the ids
            // as well as their values.
            EXPECT_NE(world.LastBody().find(c.sent), std::string::npos) << world.LastBody();
        }
        EXPECT_EQ(std::pair(world.hero->weaid, world.hero->armid), c.after);
    }
}

// A refused save keeps the screen, the slots as edited and the hero's record;
// the next leave sends again.
TEST_F(EditEquipMenuTest, ARefusedSaveKeepsTheScreenAndTheEdit)
{
    Open();
    world.Tap("EquipSlot1");
    world.Tap("Entry_30003");
    world.ScriptAppInfoFirst(R"({"result":28,"server_time":"2026/12/26 10:00:00","ver":"1.0.24","next_ver":"1.0.24"})");
    // The tab is tapped directly and the requests are run by hand, because LeaveByTab is used
    // where the leave should succeed.
    world.Tap("ButtonTabWardane");
    world.RunRequests();
    world.Frames(30);
    EXPECT_EQ(Current(), menu) << "the change of screen is abandoned";
    // The record still has the old pair while the slots keep the edit, which shows that the hero
    // is updated only after an accepted save.
    EXPECT_EQ(std::pair(world.hero->weaid, world.hero->armid), Ids(30001, 30002));
    EXPECT_EQ(Slots(), Ids(30003, 30002));
    // The road's error dialog is a recorder here; the real one's opening lets the stack go.
    MenuController::Instance()->SetChangeLock(false);
    MenuController::Instance()->SetTouchBlocker(false);
    world.ScriptAppInfoFirst(Data::Testing::PlayerWorld::Ok);
    ASSERT_TRUE(world.LeaveByTab());
    // The refused request and the repeated one both count.
    EXPECT_EQ(world.Posted("EquipEdit"), 2u);
    EXPECT_EQ(std::pair(world.hero->weaid, world.hero->armid), Ids(30003, 30002));
}

// An item whose master row is missing: the slot's texts stay empty with a
// log line, and the slot still sends that item's id.
TEST_F(EditEquipMenuTest, AnItemWithoutMasterRowKeepsItsSlot)
{
    // The item is in the owned list, so it is a different case from a stored id that names no
    // owned item: the record exists and only its master data is missing.
    auto lost = Testing::GearWorld::Owned<Data::EquipInfo>(3999);
    world.User().EquipInfoList.push_back(lost);
    world.hero->armid = lost->twid;
    Open();
    EXPECT_EQ(Panel(*menu->editEquipInfoPanel2), " / ");
    EXPECT_TRUE(world.Logged("equipment 3999 has no master row"));
    EXPECT_EQ(Slots(), Ids(30001, lost->twid));
    ASSERT_TRUE(world.LeaveByTab());
    EXPECT_EQ(world.Posted("EquipEdit"), 0u) << "nothing changed";
}

// A rank-up from an entry redraws the slot holding that item, and the summary.
TEST_F(EditEquipMenuTest, ARankUpRedrawsTheSlotHoldingTheItem)
{
    Open();
    // A separate object stands for the record after the rank-up, so the slot can be matched only
    // by its wid, 3002. AllSetup follows the change of rk so that it works from the new rank.
    auto ranked = Testing::GearWorld::Owned<Data::EquipInfo>(3002);
    ranked->rk = 2;
    ranked->AllSetup();
    auto const& entry = *std::find_if(menu->enhanceEquipIcons.begin(), menu->enhanceEquipIcons.end(),
        [](auto const& e) { return e->EquipInfo->twid == 30002; });
    ASSERT_TRUE(entry->onEnhahced);
    entry->onEnhahced(ranked);
    EXPECT_EQ(Panel(*menu->editEquipInfoPanel2), "水の加護 / 近攻+20");
    EXPECT_EQ(Panel(*menu->editEquipInfoPanel1), "炎の加護 / 近攻+10");
    // The hero's 120 plus 10 from slot 1 and 20 from the ranked item in slot 2 gives 150 (+30).
    EXPECT_EQ(Attack(), "150 (+30)");
}

}
}

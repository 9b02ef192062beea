/*
 * Drives the party editing screen through real taps in a simulated world and checks what the
 * player would see, what the editing copy holds and what is sent. PartyWorld supplies units and
 * decks and reads three views of a deck: Copy for the menu's edited ids, Held for the player's own
 * record and Shown for the icons. Most tests set up the world first, then call Open, tap by object
 * name and compare those views. EditPartySaving adds leaving to the hero screen, where a server
 * answer has to be scripted before Leave runs the requests. The last test runs the leave step
 * alone, on a plain component with no menu open.
 */
#include "screens/edit/EditPartyMenu.h"
#include "screens/edit/EditLeaveSave.h"

#include "data/DataElementUtil.h"
#include "data/LoginInfo.h"
#include "data/master/UnitData.h"
#include "data/player/DeckInfo.h"
#include "data/player/UnitInfo.h"
#include "data/player/User.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/edit/EditWardaneMenu.h"
#include "screens/edit/EnhanceUnitIcon.h"
#include "screens/edit/SimpleParameter.h"
#include "screens/edit/testing/EditWorld.h"
#include "screens/parts/CardUnitIcon.h"
#include "screens/parts/MenuFooter.h"
#include "net/ErrorDialogHost.h"
#include "ui/MenuController.h"
#include "ui/WebViewDialog.h"
#include "ui/MessageDialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>
#include <vector>

namespace Brenmar::Menu {
namespace {

using Slots = std::array<std::int64_t, 4>;

// Four owned units of three rarities; deck 1 holds 10001 and 10002, deck 2
// 10003, deck 3 is empty.
class PartyWorld : public Testing::EditWorld {
public:
    // Units 1002 and 1003 share rarity 2, so a sort by rarity alone cannot settle their order.
    // Unit 10005 is in no deck, which makes it the one to place without moving anything else.
    PartyWorld()
    {
        auto& world = *this;
        auto& t = world.Tables();
        for (auto const* row : { R"({"unit_id":1001,"name":"アレン","rarity":1})", R"({"unit_id":1002,"name":"ミーナ","rarity":2})",
                 R"({"unit_id":1003,"name":"ガルド","rarity":2})", R"({"unit_id":1005,"name":"セラ","rarity":3})" })
            world.AddLinked(t.UnitDatas, row);
        // The lists are replaced whole, then LazySetup runs on each unit, after the master rows it
        // may be matched with are in the tables.
        auto& user = world.User();
        user.UnitInfoList = *Data::DataElementUtil::GetDataElements<Data::UnitInfo>(R"([{"tuid":10001,"uid":1001,"rk":1,"cnt":1},
            {"tuid":10002,"uid":1002,"rk":1,"cnt":1},{"tuid":10003,"uid":1003,"rk":1,"cnt":1},{"tuid":10005,"uid":1005,"rk":1,"cnt":3}])");
        for (auto const& unit : user.UnitInfoList)
            unit->LazySetup();
        user.DeckInfos = *Data::DataElementUtil::GetDataElements<Data::DeckInfo>(
            R"([{"no":1,"m1":10001,"m2":10002},{"no":2,"m1":10003},{"no":3}])");
    }

    // Null while no controller exists or another screen is current. The readers below use the
    // result without a check, so they may be called only after Open has succeeded.
    EditPartyMenu* Menu() const
    {
        auto* controller = MenuController::Instance();
        return controller ? dynamic_cast<EditPartyMenu*>(controller->GetCurrentMenu()) : nullptr;
    }
    void Open()
    {
        EditPartyMenu::StartMenu();
        // Both conditions are needed: the menu becoming current does not yet mean that the UI
        // takes input, and the tests tap right after this.
        ASSERT_TRUE(RunUntil([&] { return Menu() && MenuController::IsUIEnable(); })) << "the party screen did not open";
    }
    // Ids as edited on screen. Deck indexes count from 0, so deck 3 is index 2, and an index past
    // the last deck throws.
    Slots Copy(std::size_t deck = 0) const
    {
        auto const& copy = *Menu()->editDeckInfos.at(deck);
        return { copy.m1, copy.m2, copy.m3, copy.m4 };
    }
    // Ids in the player's own record, which should differ from Copy between an edit and a
    // successful save.
    Slots Held(std::size_t deck = 0)
    {
        auto const& held = *User().DeckInfos.at(deck);
        return { held.m1, held.m2, held.m3, held.m4 };
    }
    // The unit id each slot icon shows, 0 for an empty one.
    Slots Shown() const
    {
        Slots shown {};
        for (std::size_t i = 0; i < 4; ++i) {
            auto* icon = Menu()->deckCardUnitIcons[i].Get();
            // A missing icon object gives -1, so it cannot pass for an empty slot, which gives 0.
            shown[i] = icon && icon->OwnedInfo ? icon->OwnedInfo->UnitId() : -1;
            if (icon && !icon->OwnedInfo)
                shown[i] = 0;
        }
        return shown;
    }
    // "none", "Slot<n>" or "Entry_<unit id>", checked against the marker.
    std::string Selection() const
    {
        // Besides naming the selection, this checks that the three pieces of selection state
        // agree, so each call is also a test of them.
        auto* menu = Menu();
        auto* selected = menu->selectCardIcon.Get();
        auto* marker = menu->goSelectPanel.Get();
        if (!selected) {
            EXPECT_EQ(menu->selectDeckIndex, -1);
            EXPECT_EQ(marker->Parent(), menu->selectIconSaveRoot.Get()) << "the marker is parked";
            return "none";
        }
        EXPECT_EQ(marker->Parent(), &selected->Object()) << "the marker sits on the selected icon";
        EXPECT_EQ(marker->SiblingIndex(), 0u);
        // The index is the digit after the four letters of "Slot": "Slot2" gives 2. A selected
        // list entry has no slot index and must leave it at -1.
        EXPECT_EQ(menu->selectDeckIndex, menu->IsEditUnitIcon(selected) ? std::stoi(selected->Object().Name().substr(4)) : -1);
        return selected->Object().Name();
    }
    // The table test plants a word in this text to find out whether a tap rewrites the summary.
    platform::ui::Text& SummaryHp() const { return *Menu()->simpleParameter->uiParts.at(0).textStatus; }
};

class EditPartyMenuTest : public ::testing::Test {
protected:
    // The test framework builds a new fixture for each test, so edits and stored preferences do
    // not carry over.
    PartyWorld world;
};

// The taps on the list's entries and the slots go through the touch routing.
TEST(EditPartyTwoTaps, EditingFollowsTheTable)
{
    // One row of the table: the taps in order, then the state expected after the last of them.
    struct Case {
        char const* what;
        std::vector<char const*> taps;
        Slots copy;
        Slots shown;
        char const* selectionAfter;
        // Whether the last tap rewrites the summary, which is not the same as whether the deck
        // changed: an empty slot tapped twice rewrites it, while a swap of two slots, which keeps
        // the same units, does not.
        bool refreshed;
    };
    Slots const unchanged { 10001, 10002, 0, 0 };
    Slots const shownAtFirst { 1001, 1002, 0, 0 };
    // A unit stands in one slot at most. From { 10001, 10002, 0, 0 }, Slot0 then Entry_1002 gives
    // { 10002, 0, 0, 0 }: the unit leaves slot 1, and 10001 drops out of the deck instead of
    // changing places. Two slots do trade contents, so Slot0 then Slot2 gives { 0, 10002, 10001, 0
    // }.
    std::vector<Case> const cases {
        { "none + a slot selects it", { "Slot1" }, unchanged, shownAtFirst, "Slot1", false },
        { "none + an entry selects it", { "Entry_1003" }, unchanged, shownAtFirst, "Entry_1003", false },
        { "an entry twice only deselects", { "Entry_1003", "Entry_1003" }, unchanged, shownAtFirst, "none", false },
        { "an occupied slot twice empties it", { "Slot1", "Slot1" }, { 10001, 0, 0, 0 }, { 1001, 0, 0, 0 }, "none", true },
        { "an empty slot twice stays empty", { "Slot2", "Slot2" }, unchanged, shownAtFirst, "none", true },
        { "slot + other slot swaps", { "Slot0", "Slot2" }, { 0, 10002, 10001, 0 }, { 0, 1002, 1001, 0 }, "none", false },
        { "slot + entry in another slot moves it", { "Slot0", "Entry_1002" }, { 10002, 0, 0, 0 }, { 1002, 0, 0, 0 }, "none", true },
        { "entry + slot places it", { "Entry_1003", "Slot2" }, { 10001, 10002, 10003, 0 }, { 1001, 1002, 1003, 0 }, "none", true },
        { "entry in a slot + another slot moves it", { "Entry_1001", "Slot3" }, { 0, 10002, 0, 10001 }, { 0, 1002, 0, 1001 }, "none", true },
        { "entry + the slot holding it changes nothing", { "Entry_1002", "Slot1" }, unchanged, shownAtFirst, "none", true },
        { "entry + other entry selects the other", { "Entry_1003", "Entry_1005" }, unchanged, shownAtFirst, "Entry_1005", false },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.what);
        // A world of its own for each row, since every row expects to start from the untouched
        // deck 1.
        PartyWorld world;
        world.Open();
        for (std::size_t i = 0; i < c.taps.size(); ++i) {
            // The word is planted just before the last tap, so a rewrite caused by an earlier tap
            // does not count. The 30 frames let updates still running from those taps finish
            // first.
            if (i + 1 == c.taps.size()) {
                world.Frames(30);
                world.SummaryHp().SetText("stale");
            }
            // Cleared before each tap, so a sound left from the previous one cannot satisfy the
            // check.
            world.ClearSounds();
            world.Tap(c.taps[i]);
            EXPECT_TRUE(world.SoundPlayed("Audio_Se_Tap")) << "every tap sounds";
        }
        // Half a second passes before the state is read, so that a summary update which comes some
        // frames after the tap is seen too.
        world.engine.Step(0.5f);
        EXPECT_EQ(world.Copy(), c.copy);
        EXPECT_EQ(world.Shown(), c.shown);
        EXPECT_EQ(world.Selection(), c.selectionAfter);
        EXPECT_EQ(world.SummaryHp().GetText() != "stale", c.refreshed);
        EXPECT_EQ(world.Held(), unchanged) << "nothing reaches the player's decks while editing";
        EXPECT_EQ(world.Posted("DeckEdit"), 0u) << "nothing is sent while editing";
    }
}

TEST_F(EditPartyMenuTest, OpeningShowsTheCurrentDeckItsButtonsAndTheFooterMark)
{
    // Set before opening, because the screen picks its first deck from this index. Index 1 is deck
    // 2, whose only unit is 10003.
    world.User().UpdateCurrentDeckIndex(1);
    world.Open();
    auto* menu = world.Menu();
    EXPECT_EQ(world.Shown(), (Slots { 1003, 0, 0, 0 }));
    std::vector<std::string> labels;
    std::vector<bool> interactable;
    for (auto const& button : menu->deckSelectButtons) {
        labels.push_back(button.textDeckName->GetText());
        interactable.push_back(button.button->Interactable());
    }
    EXPECT_EQ(labels, (std::vector<std::string> { "1", "2", "3" }));
    EXPECT_EQ(interactable, (std::vector<bool> { true, false, true })) << "the shown deck's button is not";
    EXPECT_EQ(MenuFooter::Instance()->SelectedType(), FooterMenuType::EditParty);
    EXPECT_EQ(world.SummaryHp().GetText(), "23,456");
    EXPECT_EQ(menu->InfoUrl().ends_with("/html/help/organization.html"), true);
}

TEST_F(EditPartyMenuTest, ADeckSwitchKeepsTheEditsAndStoresTheIndexAtOnce)
{
    // The unit goes into the last slot of deck 1, then the view moves to the empty deck 3 and
    // back. The edit must survive although its icons were redrawn for another deck in between.
    world.Open();
    world.Tap("Entry_1005");
    world.Tap("Slot3");
    world.Tap("ButtonDeck3");
    // The stored index counts from 0, so the third button stores 2. The default of -1 would show
    // that nothing was written.
    EXPECT_EQ(world.preferences.GetInt("DECK_INDEX", -1), 2) << "stored at the switch, not at leave time";
    EXPECT_EQ(world.Shown(), (Slots { 0, 0, 0, 0 }));
    world.Tap("ButtonDeck1");
    EXPECT_EQ(world.Shown(), (Slots { 1001, 1002, 0, 1005 })) << "the edit lives in deck 1's copy";
    EXPECT_EQ(world.Copy(), (Slots { 10001, 10002, 0, 10005 }));
}

TEST_F(EditPartyMenuTest, ASlotNamingAnUnownedUnitShowsEmptyAndKeepsItsId)
{
    // Put into the record before opening, so the editing copy takes the unknown id over from
    // there.
    world.User().DeckInfos[0]->m3 = 99999;
    world.Open();
    EXPECT_TRUE(world.Logged("names unit 99999 that the player does not own"));
    EXPECT_EQ(world.Shown(), (Slots { 1001, 1002, 0, 0 }));
    // An occupied slot tapped twice is emptied, but here the icon shows no unit, so the second tap
    // only deselects and 99999 stays in the copy.
    world.Tap("Slot2");
    world.Tap("Slot2");
    EXPECT_EQ(world.Copy(), (Slots { 10001, 10002, 99999, 0 })) << "tapping it twice does not clear the id";
    world.Tap("Slot2");
    world.Tap("Slot3");
    EXPECT_EQ(world.Copy(), (Slots { 10001, 10002, 0, 99999 })) << "a swap moves the id with the slot";
    world.Tap("Entry_1005");
    world.Tap("Slot3");
    EXPECT_EQ(world.Copy(), (Slots { 10001, 10002, 0, 10005 })) << "a unit put there replaces it";
}

TEST_F(EditPartyMenuTest, ARankUpRedrawsTheSlotWithThatUnit)
{
    world.Open();
    // Index 1 is unit 10002, which deck 1 holds in slot 1, so that is the icon that has to change.
    auto ranked = world.User().UnitInfoList[1];
    // The rank is set by hand and OnEnhanced is called directly, so the redraw is tested without
    // the rank-up dialog or a request.
    ranked->rk = 3;
    world.Menu()->OnEnhanced(ranked);
    auto* slot = world.Menu()->deckCardUnitIcons[1].Get();
    EXPECT_EQ(slot->OwnedInfo, ranked);
    EXPECT_EQ(slot->textRank->GetText(), "3");
}

// The list shows the units by rarity, then unit id, both descending, in
// its entries, the order of their objects and their places; a rank-up sorts again.
TEST_F(EditPartyMenuTest, TheListOrderIsRarityThenUnitIdBothDescending)
{
    world.Open();
    auto* menu = world.Menu();
    // Returns the entry names in list order, after checking that the child objects under the list
    // root stand in that same order.
    auto order = [&] {
        std::vector<std::string> entries, objects;
        for (auto const& entry : menu->enhanceUnitIcons)
            entries.push_back(entry->Object().Name());
        for (auto* child : menu->goEnhanceUnitIconRoot->Children())
            objects.push_back(child->Name());
        EXPECT_EQ(objects, entries) << "the objects stand in the sorted order";
        return entries;
    };
    // Rarities 3, 2, 2, 1. Between the two units of rarity 2, the higher unit id 1003 comes first.
    std::vector<std::string> const sorted { "Entry_1005", "Entry_1003", "Entry_1002", "Entry_1001" };
    EXPECT_EQ(order(), sorted);
    auto* first = menu->enhanceUnitIcons[0]->Object().GetComponent<platform::ui::RectTransform>();
    auto* second = menu->enhanceUnitIcons[1]->Object().GetComponent<platform::ui::RectTransform>();
    EXPECT_LT(first->AnchoredPosition().x, second->AnchoredPosition().x) << "left to right";

    // A rank-up hands the entry the answer's card, a record of its own.
    auto& ranked = *menu->enhanceUnitIcons[3];
    // Entry 3 is unit 1001, which deck 1 shows in slot 0. The copy is a different object from the
    // one the slot holds, so the slot must recognise the unit by its id and then take the new
    // record over. Changing the old record in place would not test that.
    auto answered = std::make_shared<Data::UnitInfo>(*ranked.UnitInfo);
    answered->rk = 2;
    ranked.UnitInfo = answered;
    menu->OnEnhanced(answered);
    // A rank-up changes neither rarity nor unit id, so sorting again must give the same order.
    EXPECT_EQ(order(), sorted);
    EXPECT_EQ(world.Shown(), (Slots { 1001, 1002, 0, 0 }));
    EXPECT_EQ(menu->deckCardUnitIcons[0]->OwnedInfo, answered) << "the slot shows the ranked-up card";
    EXPECT_EQ(menu->deckCardUnitIcons[0]->textRank->GetText(), "2");
}

// Two decks and a unit whose master row is missing: the decks that exist
// are edited, the third button is hidden, and the unit's entry shows empty
// with a log line.
TEST_F(EditPartyMenuTest, FewerDecksAndAMissingMasterRowAreShownAsTheyAre)
{
    // Removes deck 3, which leaves two decks for three buttons.
    world.User().DeckInfos.pop_back();
    // Unit id 1009 has no row in the master table. LazySetup has to be called here because the
    // constructor ran it only on its own four units.
    world.User().UnitInfoList.push_back(Data::DataElementUtil::GetDataElement<Data::UnitInfo>(R"({"tuid":10009,"uid":1009,"rk":1,"cnt":1})"));
    world.User().UnitInfoList.back()->LazySetup();
    world.Open();
    auto* menu = world.Menu();
    EXPECT_FALSE(menu->deckSelectButtons[2].button->Object().ActiveSelf());
    EXPECT_TRUE(world.Logged("EditPartyMenu: the player has 2 decks"));
    EXPECT_TRUE(world.Logged("EditPartyMenu: unit 10009 names unit id 1009, which the unit table lacks"));
    // 1009 is the highest unit id in the list, so last place shows that rarity is compared first
    // and that a missing rarity ranks below 1.
    EXPECT_EQ(menu->enhanceUnitIcons.back()->Object().Name(), "Entry_1009") << "no rarity: last";
    // Deck 2 is still editable: its one unit, 10003, is selected and then removed by the second
    // tap on the same slot.
    world.Tap("ButtonDeck2");
    world.Tap("Slot0");
    world.Tap("Slot0");
    EXPECT_EQ(world.Copy(1), (Slots { 0, 0, 0, 0 }));
}

TEST_F(EditPartyMenuTest, APlayerWithoutUnitsHasNoListAndCanStillEmptyAndSwapSlots)
{
    // The decks still name 10001 and 10002, which now match no owned unit, so the slots have ids
    // but nothing to show.
    world.User().UnitInfoList.clear();
    world.Open();
    EXPECT_TRUE(world.Menu()->enhanceUnitIcons.empty());
    EXPECT_TRUE(world.Menu()->goEnhanceUnitIconRoot->Children().empty());
    world.Tap("Slot0");
    world.Tap("Slot2");
    EXPECT_EQ(world.Copy(), (Slots { 0, 10002, 10001, 0 })) << "the ids move though no icon shows a unit";
}

TEST_F(EditPartyMenuTest, TheFirstVisitPageOpensUntilItsTriggerIsRecorded)
{
    // The login record already has another trigger, Enhance, so the page must depend on its own
    // trigger and not on the list being empty.
    auto login = std::make_shared<Data::LoginInfo>();
    login->player_id = Data::Testing::PlayerWorld::PlayerId;
    login->tutols = { static_cast<std::uint32_t>(Data::TutorialTriggerId::Enhance) };
    world.db.loginInfo = login;
    // One visit: opens the party screen, closes the help page if it came up, and goes on to the
    // hero screen so that the next visit really opens the party screen again. Returns whether the
    // help page was there.
    auto visit = [&](char const* answer) {
        world.transport.ClearPosted();
        world.Open();
        auto* help = world.Find<WebViewDialog>();
        if (help && world.OpenedDialog<WebViewDialog>()) {
            EXPECT_TRUE(help->dialogData->Url.ends_with("/html/help/organization.html"));
            // The answer is scripted before the tap, since closing the page is what sends the
            // TutorialUpdate request.
            world.ScriptAppInfoFirst(answer);
            world.Tap("ButtonClose");
            world.RunRequests();
            EXPECT_EQ(world.Posted("TutorialUpdate"), 1u);
        }
        EditWardaneMenu::StartMenu();
        EXPECT_TRUE(world.RunUntil([&] { return dynamic_cast<EditWardaneMenu*>(MenuController::Instance()->GetCurrentMenu()) && MenuController::IsUIEnable(); }));
        return help != nullptr;
    };
    // The character at offset 10 of the answer becomes 22, a refusal, so the trigger is not
    // recorded and the second visit shows the page again. That visit is answered with Ok, and the
    // third one stays without the page. The temporary string lives until visit returns, so the
    // pointer is valid throughout the call.
    EXPECT_TRUE(visit(world.Answer("").replace(10, 1, "22").c_str())) << "the first visit";
    EXPECT_TRUE(visit(world.Ok)) << "recording the trigger failed: again";
    EXPECT_FALSE(visit(world.Ok)) << "recorded";
    EXPECT_FALSE(login->IsShowTutorial(Data::TutorialTriggerId::EditUnit));
}

// Leaving through the real stack: to the hero screen, which is registered in this world.
class EditPartySaving : public EditPartyMenuTest {
protected:
    // The standard error dialog as the first scene opens it, so an abandoned change is let go when it has opened.
    class MessageHost : public ErrorDialogHost {
    public:
        // The callback is passed on to the dialog's close, so whoever reported the error is told
        // only after the player has dismissed it. It may be empty.
        void OpenMessageDialog(std::string const& text, std::function<void()> onClosed) override
        {
            MessageDialog::Open(std::make_shared<MessageDialog::DialogData>(text), false, {}, {}, [onClosed](MessageDialog*) {
                if (onClosed)
                    onClosed();
            });
        }
    };
    // Registered under the interface type before any test body runs, so error reports during a
    // save find this host.
    EditPartySaving() { world.engine.Services().Emplace<ErrorDialogHost, MessageHost>(); }

    // Starting the other menu begins the leave, running the requests delivers the scripted answer,
    // and the 30 frames let the change of screen finish or be abandoned. Only then do Left and
    // Held give a settled result.
    void Leave()
    {
        EditWardaneMenu::StartMenu();
        world.RunRequests();
        world.Frames(30);
    }
    bool Left() const { return dynamic_cast<EditWardaneMenu*>(MenuController::Instance()->GetCurrentMenu()) != nullptr; }
    // Counts every DeckEdit since the world was made, so a second attempt raises it to 2.
    std::size_t DeckEdits() const { return world.Posted("DeckEdit"); }
};

TEST_F(EditPartySaving, NothingIsSentWithoutAnEditOrWhenItWasUndone)
{
    // The same swap done twice restores the ids. Zero requests means that the decision to save
    // compares contents and does not depend on whether something was tapped.
    world.Open();
    world.Tap("Slot0");
    world.Tap("Slot1");
    world.Tap("Slot0");
    world.Tap("Slot1");
    EXPECT_EQ(world.Copy(), world.Held()) << "swapped and swapped back";
    Leave();
    EXPECT_TRUE(Left());
    EXPECT_EQ(DeckEdits(), 0u);
}

TEST_F(EditPartySaving, ASwapAloneSendsAllThreeDecksOnce)
{
    world.Open();
    world.Tap("Slot0");
    world.Tap("Slot1");
    // Scripted before Leave, which sends the request and handles its answer in one go.
    world.ScriptAppInfoFirst(world.Ok);
    Leave();
    EXPECT_TRUE(Left());
    ASSERT_EQ(DeckEdits(), 1u) << "the summary did not change, the slots did";
    // Only deck 1 was edited, yet decks 2 and 3 are in the body as well, with 0 for each empty
    // slot.
    EXPECT_NE(world.LastBody().find(R"("tdls":[{"no":1,"m1":10002,"m2":10001,"m3":0,"m4":0},{"no":2,"m1":10003,"m2":0,"m3":0,"m4":0},{"no":3,)"),
        std::string::npos)
        << world.LastBody();
    EXPECT_EQ(world.Held(), (Slots { 10002, 10001, 0, 0 })) << "taken once the server agreed";
}

TEST_F(EditPartySaving, DecksOneAndThreeEditedGoInOneRequest)
{
    // Two separate edits: slot 1 of deck 1 is emptied, and 10005 goes into slot 0 of deck 3. Deck
    // 2 travels along unchanged.
    world.Open();
    world.Tap("Slot1");
    world.Tap("Slot1");
    world.Tap("ButtonDeck3");
    world.Tap("Entry_1005");
    world.Tap("Slot0");
    world.ScriptAppInfoFirst(world.Ok);
    Leave();
    ASSERT_EQ(DeckEdits(), 1u);
    EXPECT_NE(world.LastBody().find(R"({"no":1,"m1":10001,"m2":0,"m3":0,"m4":0},{"no":2,"m1":10003,"m2":0,"m3":0,"m4":0},{"no":3,"m1":10005,)"),
        std::string::npos)
        << world.LastBody();
    EXPECT_EQ(world.Held(2), (Slots { 10005, 0, 0, 0 }));
}

TEST_F(EditPartySaving, ARefusedEditKeepsTheScreenAndTheDecksAndIsSentAgain)
{
    world.Open();
    world.Tap("Slot1");
    world.Tap("Slot1");
    // 22 (a count limit) reports and does not return to the title.
    world.ScriptAppInfoFirst(world.Answer("").replace(10, 1, "22"));
    Leave();
    EXPECT_EQ(DeckEdits(), 1u);
    EXPECT_FALSE(Left()) << "the change of screen is abandoned";
    EXPECT_EQ(world.Held(), (Slots { 10001, 10002, 0, 0 })) << "the player's decks are unchanged";
    EXPECT_EQ(world.Copy(), (Slots { 10001, 0, 0, 0 })) << "the edit is kept";
    auto* dialog = world.OpenedDialog<MessageDialog>();
    ASSERT_NE(dialog, nullptr) << "the standard error dialog reports it";
    EXPECT_NE(dialog->textMessage->GetText().find("回数制限エラーです。"), std::string::npos) << dialog->textMessage->GetText();
    // The dialog has to be closed before the second attempt, because the first change of screen is
    // let go through it.
    world.Tap("ButtonPositive");
    ASSERT_TRUE(world.Gone<MessageDialog>());

    // The edit is not made again: the second leave sends what the copy kept after the refusal.
    world.ScriptAppInfoFirst(world.Ok);
    Leave();
    EXPECT_EQ(DeckEdits(), 2u) << "the next leave sends again";
    EXPECT_TRUE(Left());
    EXPECT_EQ(world.Held(), (Slots { 10001, 0, 0, 0 }));
}

// The leave step around a save that raises: logged, the change abandoned,
// and a message opened so the screen stack lets go of its touch lock.
TEST_F(EditPartySaving, ASaveThatRaisesAbandonsTheChange)
{
    // A routine needs a component to run on, and this test opens no menu that could serve.
    auto& owner = world.engine.CreateObject("Owner").AddComponent<platform::engine::Component>();
    // Held by shared pointer in the tests below, so the routine and the test can both reach it
    // whichever ends first.
    struct Outcome {
        bool abandoned = false;
        bool finished = false;
    };
    auto run = [&](EditLeaveSave::Save save) {
        auto outcome = std::make_shared<Outcome>();
        // The lambda captures nothing and takes its values as parameters, because a coroutine
        // copies its parameters into its own frame, while captures would be gone once the lambda
        // object is destroyed.
        auto routine = [](EditLeaveSave::Save step, std::shared_ptr<Outcome> out) -> platform::engine::Routine {
            auto leave = EditLeaveSave::Run(EditPartyMenu::ClassName, EditPartyMenu::SaveFailedText, std::move(step), [out] { out->abandoned = true; });
            co_await leave;
            out->finished = true;
        };
        owner.StartRoutine(routine(std::move(save), outcome));
        // Three frames are enough here, since these steps throw or answer as soon as they are
        // called.
        world.Frames(3);
        return *outcome;
    };
    // An exception counts as a failed save: the abandon action runs, the exception's text goes to
    // the log, and the routine still comes to its end.
    auto raised = run([](auto, auto) { throw std::runtime_error("no room for the copies"); });
    EXPECT_TRUE(raised.finished);
    EXPECT_TRUE(raised.abandoned);
    EXPECT_TRUE(world.Logged("EditPartyMenu: the change was not saved: no room for the copies"));
    auto* message = world.OpenedDialog<MessageDialog>();
    ASSERT_NE(message, nullptr) << "a raised error is reported on screen";
    EXPECT_EQ(message->textMessage->GetText(), EditPartyMenu::SaveFailedText);

    // Calling the first action at once must finish the step without the abandon action.
    auto completed = run([](MenuBase::Action done, auto) { done(); });
    EXPECT_TRUE(completed.finished);
    EXPECT_FALSE(completed.abandoned);

    // The third run keeps only the failure action and calls it later, as a server answer would. It
    // is declared here because the routine writes to it through a pointer.
    MenuBase::Action answer;
    auto outcome = std::make_shared<Outcome>();
    owner.StartRoutine([](std::shared_ptr<Outcome> out, MenuBase::Action* later) -> platform::engine::Routine {
        auto leave = EditLeaveSave::Run(EditPartyMenu::ClassName, EditPartyMenu::SaveFailedText, [later](MenuBase::Action, MenuBase::Action failed) { *later = std::move(failed); },
            [out] { out->abandoned = true; });
        co_await leave;
        out->finished = true;
    }(outcome, &answer));
    world.Frames(5);
    EXPECT_FALSE(outcome->finished) << "the step waits for the answer";
    // The late failure ends the wait. The routine finishes in the frames after it, not inside this
    // call.
    answer();
    world.Frames(2);
    EXPECT_TRUE(outcome->finished);
    EXPECT_TRUE(outcome->abandoned);
}

}
}

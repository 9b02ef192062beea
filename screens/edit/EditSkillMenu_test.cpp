#include "screens/edit/EditSkillMenu.h"

#include "platform/engine/SceneObject.h"
#include "platform/http/FakeTransport.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "screens/edit/EnhanceSkillIcon.h"
#include "screens/edit/EditWardaneController.h"
#include "screens/edit/testing/GearWorld.h"
#include "screens/parts/CardSkillIcon.h"
#include "ui/MenuController.h"
#include "ui/MessageDialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace Brenmar::Menu {
namespace {

using platform::http::FakeReply;

class EditSkillMenuTest : public ::testing::Test {
protected:
    EditSkillMenu* Current() const
    {
        auto* controller = MenuController::Instance();
        return controller ? dynamic_cast<EditSkillMenu*>(controller->GetCurrentMenu()) : nullptr;
    }
    void Open()
    {
        EditSkillMenu::StartMenu();
        ASSERT_TRUE(world.RunUntil([&] { return Current() && MenuController::IsUIEnable(); })) << "the skill screen did not open";
        menu = Current();
    }
    CardSkillIcon* Icon(std::string const& name) const
    {
        for (auto* icon : world.engine.FindObjectsOfType<CardSkillIcon>()) {
            if (icon->Object().Name() == name)
                return icon;
        }
        return nullptr;
    }
    std::string Selected() const { return menu->selectSkillIcon ? menu->selectSkillIcon->Object().Name() : "none"; }
    static std::string TextOf(platform::engine::Ref<platform::ui::Text> const& text) { return text ? text->GetText() : "<missing>"; }
    std::string Slot() const
    {
        auto const& time = menu->textEditSkillActiveTime;
        return TextOf(menu->textEditSkillName) + " / " + TextOf(menu->textEditSkillDetail) + " / "
            + (time && time->Object().ActiveSelf() ? time->GetText() : "-");
    }

    Testing::GearWorld world;
    EditSkillMenu* menu { nullptr };
};

TEST_F(EditSkillMenuTest, OpeningShowsTheHerosSkillWithItsChargeTime)
{
    Open();
    EXPECT_EQ(Slot(), "斬撃 / 敵に100のダメージ / 10秒");
    EXPECT_EQ(menu->TransactionId(), 20001);
    EXPECT_TRUE(menu->InfoUrl().ends_with("/html/help/skill.html")) << menu->InfoUrl();
    ASSERT_NE(EditWardaneController::Instance(), nullptr);
    EXPECT_EQ(EditWardaneController::Instance()->Object().Parent(), menu->topObjectRoot.Get());
    for (auto const& tab : EditWardaneController::Instance()->tabButtons)
        EXPECT_EQ(tab.button->IsInteractable(), tab.type != EditWardaneController::TabType::Skill);
}

// The list holds every owned skill once, by rarity then id, both descending.
TEST_F(EditSkillMenuTest, TheListIsSortedByRarityThenId)
{
    auto& skills = world.User().SkillInfoList;
    skills.push_back(Testing::GearWorld::Owned<Data::SkillInfo>(2004)); // no master row: listed last, empty
    Open();
    std::vector<std::string> order;
    for (auto const& entry : menu->enhanceSkillIcons)
        order.push_back(entry->SkillIcon->Object().Name());
    EXPECT_EQ(order, (std::vector<std::string> { "Entry_20003", "Entry_20002", "Entry_20001", "Entry_20004" }));
    std::vector<std::string> children;
    for (auto* child : menu->goEnhanceSkillIconRoot->Children())
        children.push_back(child->GetComponent<EnhanceSkillIcon>()->SkillIcon->Object().Name());
    EXPECT_EQ(children, order) << "the entries stand in that order under their parent";
}

// Ranking up the slot's skill from its entry redraws the slot at the new rank.
TEST_F(EditSkillMenuTest, ARankUpOfTheSlotsSkillRedrawsTheSlot)
{
    Open();
    auto ranked = Testing::GearWorld::Owned<Data::SkillInfo>(2001);
    ranked->rk = 2;
    ranked->AllSetup();
    auto const& entry = *std::find_if(menu->enhanceSkillIcons.begin(), menu->enhanceSkillIcons.end(),
        [](auto const& e) { return e->SkillInfo->tsid == 20001; });
    ASSERT_TRUE(entry->onEnhanced);
    entry->onEnhanced(ranked);
    EXPECT_EQ(Slot(), "斬撃 / 敵に150のダメージ / 9秒");
    auto other = Testing::GearWorld::Owned<Data::SkillInfo>(2002);
    other->rk = 1;
    entry->onEnhanced(other);
    EXPECT_EQ(Slot(), "斬撃 / 敵に150のダメージ / 9秒") << "another skill's rank-up leaves the slot";
}

// Records the masters do not fully cover: an empty text with a log line, the
// slot still holding (and sending) the record; a long list built once.
TEST_F(EditSkillMenuTest, BrokenRecordsAndALongListShowWhatTheyCan)
{
    auto& skills = world.User().SkillInfoList;
    auto noRow = Testing::GearWorld::Owned<Data::SkillInfo>(2003);
    noRow->tsid = 29001;
    noRow->rk = 7;
    noRow->AllSetup();
    auto noMaster = Testing::GearWorld::Owned<Data::SkillInfo>(2999);
    skills.push_back(noRow);
    skills.push_back(noMaster);
    for (int i = 0; i < 500; ++i) {
        auto copy = Testing::GearWorld::Owned<Data::SkillInfo>(2001);
        copy->tsid = 100000 + i;
        skills.push_back(copy);
    }
    Open();
    EXPECT_EQ(menu->enhanceSkillIcons.size(), skills.size());
    EXPECT_EQ(menu->goEnhanceSkillIconRoot->Children().size(), skills.size()) << "each entry made once";

    menu->UpdateEditCardSkillInfo(noRow);
    EXPECT_EQ(Slot(), "闘志 /  / ") << "no description or charge time without the rank's row";
    EXPECT_TRUE(world.Logged("skill 2003 has no row at rank 7"));
    menu->UpdateEditCardSkillInfo(noMaster);
    EXPECT_EQ(Slot(), " /  / ");
    EXPECT_TRUE(world.Logged("skill 2999 has no master row"));
    EXPECT_EQ(menu->TransactionId(), noMaster->tsid) << "the slot still sends the card it holds";
}

// The charge time is the row's decimal, not a float's shortest text.
TEST_F(EditSkillMenuTest, TheChargeTimeIsTheRowsDecimal)
{
    Open();
    menu->UpdateEditCardSkillInfo(world.User().SkillInfoList[1]);
    EXPECT_EQ(Slot(), "火球 / 敵に100のダメージ / 1.2秒");
    menu->OnEmptyEditCardSkillIcon();
    EXPECT_EQ(Slot(), " /  / -") << "an empty slot clears its texts and hides the charge time";
    EXPECT_EQ(menu->TransactionId(), 0);
}

// One row per case: the taps through the touch routing, then the slot, the
// selection and the tap sounds (selecting and deselecting sound, the
// handler itself does not).
TEST_F(EditSkillMenuTest, TwoTapsEditTheSlot)
{
    struct Case {
        char const* name;
        bool emptyFirst;
        std::vector<char const*> taps;
        std::int64_t slot;
        char const* selected;
        std::size_t sounds;
    };
    for (auto const& c : std::vector<Case> {
             { "the slot with a skill twice empties it", false, { "SkillSlot", "SkillSlot" }, 0, "none", 2 },
             { "the empty slot twice selects then deselects", true, { "SkillSlot", "SkillSlot" }, 0, "none", 2 },
             { "slot then entry", false, { "SkillSlot", "Entry_20002" }, 20002, "none", 2 },
             { "entry then slot", false, { "Entry_20003", "SkillSlot" }, 20003, "none", 2 },
             { "entry of the slot's skill then slot", false, { "Entry_20001", "SkillSlot" }, 20001, "none", 2 },
             { "entry then another entry", false, { "Entry_20002", "Entry_20003" }, 20001, "Entry_20003", 2 },
             { "one tap selects", false, { "Entry_20002" }, 20001, "Entry_20002", 1 },
         }) {
        SCOPED_TRACE(c.name);
        if (!menu)
            Open();
        if (menu->selectSkillIcon)
            menu->OnUnselectCardIcon();
        menu->UpdateEditCardSkillInfo(c.emptyFirst ? nullptr : world.User().SkillInfoList[0]);
        world.ClearSounds();
        for (auto const* tap : c.taps)
            world.Tap(tap);
        EXPECT_EQ(menu->TransactionId(), c.slot);
        EXPECT_EQ(Selected(), c.selected);
        EXPECT_EQ(world.TapSounds(), c.sounds);
        auto* marker = menu->goSelectIcon.Get();
        ASSERT_NE(marker, nullptr);
        auto* selected = menu->selectSkillIcon.Get();
        EXPECT_EQ(marker->Parent(), selected ? &selected->Object() : menu->selectIconSaveRoot.Get()) << "the marker follows the selection";
        if (selected) {
            EXPECT_EQ(marker->SiblingIndex(), 0u);
        }
    }
}

// Leaving sends the slot only when it differs from the hero's skill, and
// waits for the answer; a stored id naming no owned skill opens empty and
// is sent as 0 without a tap.
TEST_F(EditSkillMenuTest, LeavingSendsTheSlotOnlyWhenItDiffers)
{
    struct Case {
        char const* name;
        std::int64_t stored;
        std::vector<char const*> taps;
        char const* sent;
        std::int64_t after;
    };
    for (auto const& c : std::vector<Case> {
             { "unchanged", 20001, {}, nullptr, 20001 },
             { "changed and changed back", 20001, { "SkillSlot", "Entry_20002", "Entry_20001", "SkillSlot" }, nullptr, 20001 },
             { "emptied", 20001, { "SkillSlot", "SkillSlot" }, R"("tsid":0)", 0 },
             { "another skill", 20001, { "Entry_20003", "SkillSlot" }, R"("tsid":20003)", 20003 },
             { "a stored id naming no owned skill", 29999, {}, R"("tsid":0)", 0 },
         }) {
        SCOPED_TRACE(c.name);
        world.hero->sklid = c.stored;
        world.transport.ClearPosted();
        world.engine.Log().Clear();
        Open();
        if (c.stored == 29999) {
            EXPECT_EQ(menu->TransactionId(), 0);
            EXPECT_TRUE(world.Logged("skill 29999 is not an owned skill"));
        }
        for (auto const* tap : c.taps)
            world.Tap(tap);
        if (c.sent)
            world.ScriptAppInfoFirst(Data::Testing::PlayerWorld::Ok);
        ASSERT_TRUE(world.LeaveByTab()) << "the screen left";
        EXPECT_EQ(world.Posted("SkillEdit"), c.sent ? 1u : 0u);
        if (c.sent) {
            EXPECT_NE(world.LastBody().find(c.sent), std::string::npos) << world.LastBody();
        }
        EXPECT_EQ(world.hero->sklid, c.after);
    }
}


}
}

namespace Brenmar::Menu {
namespace {

// A login record whose player id cannot be read: the save step raises.
class BrokenLogin : public Data::Testing::FakeLogin {
public:
    BrokenLogin()
        : FakeLogin(Data::Testing::PlayerWorld::PlayerId)
    {
    }
    std::uint32_t PlayerId() const override { throw std::runtime_error("the login record is unreadable"); }
};

// A refused save keeps the player on the screen with the slot as edited and
// the hero's record as it was; the next leave sends again. A save step that
// raises is a failed save too, logged.
TEST_F(EditSkillMenuTest, AFailedSaveKeepsTheScreenAndTheEdit)
{
    Open();
    world.Tap("Entry_20002");
    world.Tap("SkillSlot");
    world.ScriptAppInfoFirst(R"({"result":80,"server_time":"2026/12/26 10:00:00","ver":"1.0.24","next_ver":"1.0.24"})");
    world.Tap("ButtonTabWardane");
    world.RunRequests();
    world.Frames(30);
    EXPECT_EQ(world.Posted("SkillEdit"), 1u);
    EXPECT_EQ(Current(), menu) << "the change of screen is abandoned";
    EXPECT_EQ(world.hero->sklid, 20001);
    EXPECT_EQ(menu->TransactionId(), 20002) << "the working slot is kept";
    EXPECT_FALSE(world.net.dialogs.texts.empty()) << "the road reports the refusal";
    // The road's error dialog is a recorder here; the real one's opening lets the stack go.
    MenuController::Instance()->SetChangeLock(false);
    MenuController::Instance()->SetTouchBlocker(false);
    ASSERT_TRUE(MenuController::IsUIEnable());
    for (auto const& tab : EditWardaneController::Instance()->tabButtons)
        EXPECT_EQ(tab.button->IsInteractable(), tab.type != EditWardaneController::TabType::Skill) << "this screen's tab is selected again";

    auto const login = world.db.loginInfo;
    world.db.loginInfo = std::make_shared<BrokenLogin>();
    world.engine.Log().Clear();
    world.Tap("ButtonTabWardane");
    auto* message = world.OpenedDialog<MessageDialog>();
    ASSERT_NE(message, nullptr) << "a raised error is reported on screen";
    EXPECT_EQ(message->textMessage->GetText(), EditSkillMenu::SaveFailedText);
    EXPECT_TRUE(world.Logged("EditSkillMenu: the change was not saved: the login record is unreadable"));
    EXPECT_EQ(Current(), menu) << "a save step that raised does not leave as if it had saved";
    EXPECT_EQ(world.hero->sklid, 20001);
    world.Tap("ButtonPositive");
    ASSERT_TRUE(world.Gone<MessageDialog>());
    ASSERT_TRUE(world.RunUntil([] { return MenuController::IsUIEnable(); })) << "the message's close lets the screen take taps";

    world.db.loginInfo = login;
    world.ScriptAppInfoFirst(Data::Testing::PlayerWorld::Ok);
    ASSERT_TRUE(world.LeaveByTab()) << "the next leave sends again and goes";
    EXPECT_EQ(world.Posted("SkillEdit"), 2u);
    EXPECT_EQ(world.hero->sklid, 20002);
}

// While a leave waits for its answer, taps on the entries start nothing: the
// slot being sent stays as it is.
TEST_F(EditSkillMenuTest, TapsDuringALeaveChangeNothing)
{
    Open();
    world.Tap("SkillSlot");
    world.Tap("Entry_20003");
    world.transport.Script(FakeReply::NeverCompletes());
    world.Tap("ButtonTabWardane");
    world.Frames(3);
    ASSERT_EQ(Current(), menu) << "the leave is waiting";
    world.ClearSounds();
    // Through the touch routing (the stack's touch blocker takes them), then
    // straight at the icons, as a tap already on its way would arrive.
    for (auto const* entry : { "Entry_20002", "Entry_20001" }) {
        auto* icon = Icon(entry);
        ASSERT_NE(icon, nullptr) << entry;
        auto* button = icon->Object().GetComponentInChildren<platform::ui::Selectable>();
        ASSERT_NE(button, nullptr);
        EXPECT_NE(world.inspector.Tap(*button).result, platform::ui::UiInspector::TapResult::Tapped) << entry;
    }
    for (auto const* entry : { "Entry_20002", "Entry_20001" })
        Icon(entry)->OnIconTapped();
    EXPECT_EQ(menu->TransactionId(), 20003);
    EXPECT_EQ(Selected(), "none");
    EXPECT_EQ(world.TapSounds(), 0u);
}

}
}

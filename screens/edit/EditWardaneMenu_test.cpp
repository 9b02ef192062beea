#include "screens/edit/EditWardaneMenu.h"

#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/edit/EditWardaneController.h"
#include "screens/edit/StatusInfoDialog.h"
#include "screens/edit/testing/EditWorld.h"
#include "screens/parts/CardEquipIcon.h"
#include "screens/parts/CardSkillIcon.h"
#include "screens/parts/MenuFooter.h"
#include "ui/MenuController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Brenmar::Menu {
namespace {

using TabType = EditWardaneController::TabType;

class EditWardaneMenuTest : public ::testing::Test {
protected:
    EditWardaneMenu* Current() const
    {
        auto* controller = MenuController::Instance();
        return controller ? dynamic_cast<EditWardaneMenu*>(controller->GetCurrentMenu()) : nullptr;
    }
    void Open()
    {
        EditWardaneMenu::StartMenu();
        ASSERT_TRUE(world.RunUntil([&] { return Current() && MenuController::IsUIEnable(); })) << "the status screen did not open";
    }
    static std::string TextOf(platform::engine::Ref<platform::ui::Text> const& text) { return text ? text->GetText() : "<missing>"; }
    static bool Shown(platform::engine::Ref<platform::ui::Text> const& text) { return text && text->Object().ActiveInHierarchy(); }

    Testing::EditWorld world;
};

TEST(EditWardaneMenuText, TheBonusIsShownOnlyWhenTheDeckAndEquipmentAddSomething)
{
    struct Case {
        std::int32_t deck, equip;
        char const* expected;
    };
    for (auto const& c : std::vector<Case> { { 0, 0, "" }, { 3, 0, "(+3)" }, { 0, 5, "(+5)" }, { 2, 4, "(+6)" }, { 3, -3, "" } })
        EXPECT_EQ(EditWardaneMenu::DiffText(c.deck, c.equip), c.expected) << c.deck << " + " << c.equip;
}

// The hero with an empty deck and no equipment: the totals, no bonus, the
// labels, the material, three empty slots, and the footer's hero mark.
TEST_F(EditWardaneMenuTest, OpeningShowsTheTotalsLabelsMaterialAndEmptySlots)
{
    Open();
    auto* menu = Current();
    std::vector<std::string> totals, labels;
    for (auto const& row : menu->statusTexts) {
        totals.push_back(TextOf(row.total));
        labels.push_back(TextOf(row.label));
        EXPECT_FALSE(Shown(row.diff)) << "no bonus without a deck or equipment";
    }
    EXPECT_EQ(totals, (std::vector<std::string> { "23456", "120", "80", "70", "60" })) << "no thousands separator here";
    EXPECT_EQ(labels, (std::vector<std::string> { "HP", "近攻", "物防", "魔防", "遠攻" }));
    EXPECT_EQ(TextOf(menu->textEnhanceItemCount), "×1500");
    auto* equip1 = menu->goEquipSlotRoot1->GetComponentInChildren<CardEquipIcon>();
    auto* skill = menu->goSkillSlotRoot->GetComponentInChildren<CardSkillIcon>();
    ASSERT_TRUE(equip1 && skill && menu->goEquipSlotRoot2->GetComponentInChildren<CardEquipIcon>());
    EXPECT_FALSE(equip1->HasOwnedInfo());
    EXPECT_TRUE(equip1->IsIconOnly);
    ASSERT_NE(MenuFooter::Instance(), nullptr);
    EXPECT_EQ(MenuFooter::Instance()->SelectedType(), FooterMenuType::EditWardane);
    ASSERT_NE(EditWardaneController::Instance(), nullptr);
    EXPECT_EQ(EditWardaneController::Instance()->Object().Parent(), menu->topObjectRoot.Get());
}

// The info button opens the explanation; the dialog's background closes it.
TEST_F(EditWardaneMenuTest, TheInfoButtonOpensTheStatusExplanation)
{
    Open();
    world.ClearSounds();
    world.Tap("ButtonStatusInfo");
    auto* dialog = world.OpenedDialog<StatusInfoDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(world.SoundPlayed("Audio_Se_Tap"));
    auto const& attack = dialog->infoPanels[1];
    EXPECT_EQ(TextOf(attack.textName), "近距離攻撃力");
    EXPECT_EQ(TextOf(attack.textDescription), "スワイプで攻撃した時に、敵に与えるダメージに影響します。");
    auto sprite = attack.imageIcon ? attack.imageIcon->GetSprite() : std::nullopt;
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->name, "UI_Icon_Enhance_1");
    world.Tap("DialogBg");
    EXPECT_TRUE(world.RunUntil([&] { return !world.Find<StatusInfoDialog>(); })) << "the background closes it";
}

// While a transition runs the info button does nothing.
TEST_F(EditWardaneMenuTest, TheInfoButtonWaitsForTheTransition)
{
    Open();
    MenuController::Instance()->SetChangeLock(true);
    ASSERT_FALSE(MenuController::IsUIEnable());
    Current()->OnInfoButtonTapped();
    world.Frames(60);
    EXPECT_EQ(world.Find<StatusInfoDialog>(), nullptr);
    MenuController::Instance()->SetChangeLock(false);
    Current()->OnInfoButtonTapped();
    EXPECT_NE(world.OpenedDialog<StatusInfoDialog>(), nullptr) << "once the transition is over";
}

// The equipment slots and the skill slot open their editors, as do the tabs;
// the status tab leads back.
TEST_F(EditWardaneMenuTest, SlotsAndTabsOpenTheEditors)
{
    Open();
    auto current = [] {
        auto* controller = MenuController::Instance();
        auto* menu = controller && MenuController::IsUIEnable() ? controller->GetCurrentMenu() : nullptr;
        return menu ? menu->Name() : std::string();
    };
    Current()->OnSlotEquipIconTapped();
    ASSERT_TRUE(world.RunUntil([&] { return current() == "EditEquipMenu"; })) << "the equipment slot opens the equipment editor";
    world.Tap("ButtonTabSkill");
    ASSERT_TRUE(world.RunUntil([&] { return current() == "EditSkillMenu"; })) << "the skill tab opens the skill editor";
    world.Tap("ButtonTabWardane");
    ASSERT_TRUE(world.RunUntil([&] { return current() == "EditWardaneMenu"; }));
    Current()->OnSlotSkillIconTapped();
    ASSERT_TRUE(world.RunUntil([&] { return current() == "EditSkillMenu"; })) << "the skill slot opens the skill editor";
    EXPECT_FALSE(world.Logged("is not in this build"));
}

// The bar is made once, then moved under the next screen's top at (0, -275)
// (under the status screen's at its template's placement);
// the selected tab is drawn last and is the one not tappable.
TEST_F(EditWardaneMenuTest, TheTabBarIsMadeOnceThenMoved)
{
    auto& first = world.engine.CreateObject("FirstTop");
    auto& second = world.engine.CreateObject("SecondTop");
    auto* made = EditWardaneController::Setup(&first, TabType::Wardane);
    ASSERT_NE(made, nullptr);
    auto* rect = made->Object().GetComponent<platform::ui::RectTransform>();
    ASSERT_NE(rect, nullptr);
    auto const placed = rect->AnchoredPosition();
    EXPECT_NE(placed.y, EditWardaneController::MovedY) << "the template's own placement";
    auto* moved = EditWardaneController::Setup(&second, TabType::Skill);
    EXPECT_EQ(moved, made);
    EXPECT_EQ(made->Object().Parent(), &second);
    EXPECT_EQ(rect->AnchoredPosition().x, 0.0f);
    EXPECT_EQ(rect->AnchoredPosition().y, -275.0f);
    std::vector<std::string> order;
    for (auto* child : made->Object().Children())
        order.push_back(child->Name() + (child->GetComponent<platform::ui::Button>()->IsInteractable() ? "" : "*"));
    // Skill (3) is past the last index of three tabs and lands last either way.
    EXPECT_EQ(order, (std::vector<std::string> { "ButtonTabWardane", "ButtonTabEquipment", "ButtonTabSkill*" }));
    made->UpdateSelectTab(TabType::Wardane);
    order.clear();
    for (auto* child : made->Object().Children())
        order.push_back(child->Name() + (child->GetComponent<platform::ui::Button>()->IsInteractable() ? "" : "*"));
    // Skill (3) goes last first, then Equipment (2) takes the last place before it.
    EXPECT_EQ(order, (std::vector<std::string> { "ButtonTabSkill", "ButtonTabEquipment", "ButtonTabWardane*" }));
    // Back under the status screen's top it takes the template's placement again.
    EXPECT_EQ(EditWardaneController::Setup(&first, TabType::Wardane), made);
    EXPECT_EQ(rect->AnchoredPosition().y, placed.y);
}

// A tab's label names the screen it opens and selects its tab; one that
// names none opens nothing and leaves every tab tappable.
TEST_F(EditWardaneMenuTest, TabLabelsOpenTheirScreens)
{
    Open();
    struct Case {
        char const* label;
        TabType parsed;
        char const* screen;
    };
    for (auto const& c : std::vector<Case> { { "Skill", TabType::Skill, "EditSkillMenu" }, { "Equipment", TabType::Equipment, "EditEquipMenu" },
             { "Wardane", TabType::Wardane, "EditWardaneMenu" }, { "Nope", TabType::None, "EditWardaneMenu" },
             { "", TabType::None, "EditWardaneMenu" } }) {
        EXPECT_EQ(EditWardaneController::ParseTabType(c.label), c.parsed) << c.label;
        auto* bar = EditWardaneController::Instance();
        ASSERT_NE(bar, nullptr);
        bar->OnTabButtonTapped(c.label);
        for (auto const& tab : bar->tabButtons)
            EXPECT_EQ(tab.button->IsInteractable(), tab.type != c.parsed) << c.label;
        ASSERT_TRUE(world.RunUntil([&] {
            auto* menu = MenuController::Instance()->GetCurrentMenu();
            return menu && menu->Name() == c.screen && MenuController::IsUIEnable();
        })) << c.label << ": " << c.screen << " shown";
        if (c.parsed == TabType::None)
            continue;
        // Each screen selects its own tab again when it opens.
        bar = EditWardaneController::Instance();
        ASSERT_NE(bar, nullptr);
        for (auto const& tab : bar->tabButtons)
            EXPECT_EQ(tab.button->IsInteractable(), tab.type != c.parsed) << c.label;
    }
}

}
}

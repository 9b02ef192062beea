/*
 * Runs condition icons inside a whole hero world and checks what the player would see: sprites,
 * fills, counts, row and order. Each test adds conditions through the hero's own condition list,
 * lets frames pass so that the icons update themselves, and then reads the images or the children
 * of the two rows. Thirty frames make one second, which the expected fills rely on. The last test
 * reads the same state as the text lines of HudView.
 */
#include "battle/BattleConditionIcon.h"

#include "battle/ConditionData.h"
#include "battle/HudView.h"
#include "battle/PlayerConditionList.h"
#include "battle/PlayerController.h"
#include "battle/testing/HeroWorld.h"
#include "data/master/SkillRequirements.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>

namespace {

using namespace Brenmar::Battle;
using namespace Brenmar::Battle::Testing;
using Brenmar::Data::ConditionAddType;
using Brenmar::Data::ConditionType;

class ConditionIconTest : public ::testing::Test {
protected:
    // The row's parts are asserted here because the tests below use them without checking.
    void SetUp() override
    {
        hero = world.FightWith({ { 0, EnemyWorld::Runner, 0, 100000 } });
        ASSERT_NE(hero, nullptr);
        row = hero->uiCondition.get();
        ASSERT_TRUE(row->iconPrefab && row->iconRoot && row->iconHideRoot) << "the scene binds the rows";
    }

    // A duration of 0 makes a condition that lasts for ever. EffectValue comes out as 100, which
    // the shield test counts on.
    std::shared_ptr<ConditionData> Add(ConditionType type, float duration, std::string const& iconId = "Buff_Icon_Atk",
        ConditionAddType addType = ConditionAddType::Default, std::shared_ptr<Brenmar::Data::SkillRequirements const> requirement = nullptr)
    {
        auto condition = ConditionData::StartCondition(*hero, type, 100, duration, 100.0f, EnemyTargetType::EnemyAll, 1, addType,
            std::move(requirement), 1, {}, false, {}, hero->conditionDataCollection->LeaveListAction());
        // Adding the condition with an icon id is what creates its icon, so the tests do not call
        // Create or Setup themselves.
        hero->conditionDataCollection->AddCondition(condition, iconId);
        return condition;
    }

    // The conditions shown in a row, in sibling order.
    std::vector<ConditionData*> Shown(platform::engine::SceneObject* root) const
    {
        std::vector<ConditionData*> shown;
        for (auto* child : root->Children()) {
            // An icon being destroyed may still be a child of the row, so it is passed over.
            if (auto* icon = child->GetComponent<BattleConditionIcon>(); icon && !child->IsDestroying())
                shown.push_back(icon->ConditionData.get());
        }
        return shown;
    }
    // Entries whose icon is gone are skipped. The result is null when no live icon shows the
    // condition.
    BattleConditionIcon* IconOf(std::shared_ptr<ConditionData> const& condition) const
    {
        for (auto const& icon : row->iconList) {
            if (icon && icon->ConditionData == condition)
                return icon.Get();
        }
        return nullptr;
    }

    HeroWorld world;
    PlayerController* hero { nullptr };
    // Points into the hero's own data and is set in SetUp; it is not owned here.
    PlayerController::UICondition* row { nullptr };
};

TEST_F(ConditionIconTest, AnIconShowsItsSpriteFillsAsItsConditionRunsAndGoesWhenItEnds)
{
    auto buff = Add(ConditionType::BuffPhysicalAttack, 2.0f);
    auto* icon = IconOf(buff);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->Object().Parent(), row->iconRoot.Get());
    EXPECT_EQ(icon->imageIcon->GetSprite()->name, "Buff_Icon_Atk");
    EXPECT_EQ(icon->imageOverIcon->GetSprite()->name, "Buff_Icon_Atk");
    // 30 frames are 1 s of the 2 s, so the cover is half full; the tolerance allows for a frame
    // more or less.
    world.Frames(30);
    EXPECT_NEAR(icon->imageOverIcon->FillAmount(), 0.5f, 0.05f) << "the elapsed share";
    // The Ref turns empty when the icon is destroyed, whereas the plain pointer would be left
    // dangling.
    platform::engine::Ref<BattleConditionIcon> kept(icon);
    ASSERT_TRUE(world.RunUntil([&] { return !kept; }, 40)) << "the icon goes with its condition";
    EXPECT_TRUE(buff->IsFinished);
    row->OnIconListSort();
    EXPECT_TRUE(row->iconList.empty());

    auto unknown = Add(ConditionType::BuffPhysicalAttack, 2.0f, "No_Such_Icon");
    ASSERT_NE(IconOf(unknown), nullptr);
    // The empty sprite carries the requested id as its name, so its width of 4 is what tells it
    // apart.
    EXPECT_EQ(IconOf(unknown)->imageIcon->GetSprite()->width, 4.0f) << "an id without a sprite shows the empty one";
}

TEST_F(ConditionIconTest, TheFillByKindNeverDividesByZero)
{
    auto forever = Add(ConditionType::BuffPhysicalAttack, 0.0f);
    auto shield = Add(ConditionType::Protection, 0.0f, "Buff_Icon_Protect");
    // With 25 of 100 left, 75 are used, hence the fill of 0.75 below.
    shield->EffectValueChanged = 25;
    auto empty = Add(ConditionType::Protection, 0.0f, "Buff_Icon_Protect");
    // Value and remainder are both 0, which would be 0 / 0 without the guard in Fraction.
    empty->EffectValue = 0;
    empty->EffectValueChanged = 0;
    world.Frames(2);
    EXPECT_EQ(IconOf(forever)->RemainAmount(), 0.0f);
    EXPECT_EQ(IconOf(forever)->imageOverIcon->FillAmount(), 0.0f);
    EXPECT_FLOAT_EQ(IconOf(shield)->imageOverIcon->FillAmount(), 0.75f) << "the used share of the shield";
    EXPECT_EQ(IconOf(empty)->RemainValueAmount(), 0.0f) << "a shield of no value";
    EXPECT_EQ(IconOf(empty)->imageOverIcon->FillAmount(), 0.0f);
}

TEST_F(ConditionIconTest, TheRowShowsForeverIconsAsMadeThenTheTimedOnesClosestToTheirEndFirst)
{
    auto longer = Add(ConditionType::BuffPhysicalAttack, 10.0f);
    auto foreverA = Add(ConditionType::BuffPhysicalDefense, 0.0f);
    world.Frames(30);
    auto shorter = Add(ConditionType::BuffMagicalDefense, 2.0f);
    auto shield = Add(ConditionType::Protection, 0.0f, "Buff_Icon_Protect");
    auto foreverB = Add(ConditionType::BuffDexterity, 0.0f);
    world.Frames(15);
    // longer: 1.5 of 10 s; shorter: 0.5 of 2 s, so closer to its end.
    row->OnIconListSort();
    // The three without a time limit keep the order they were made in, the shield among them. The
    // timed ones follow by elapsed share, highest first: 0.5 / 2 = 0.25 comes before 1.5 / 10 =
    // 0.15, although the longer one was made first.
    std::vector<ConditionData*> const expected { foreverA.get(), shield.get(), foreverB.get(), shorter.get(), longer.get() };
    EXPECT_EQ(Shown(row->iconRoot.Get()), expected);
    row->OnIconListSort();
    EXPECT_EQ(Shown(row->iconRoot.Get()), expected) << "sorting again keeps the order";
    float left = -100.0f;
    for (auto* child : row->iconRoot->Children()) {
        // Sibling order alone would not prove the layout, so each icon must also sit more than 64
        // units to the right of the one before.
        float const x = child->GetComponent<platform::ui::RectTransform>()->AnchoredPosition().x;
        EXPECT_GT(x, left + 64.0f) << "side by side in that order";
        left = x;
    }
}

TEST_F(ConditionIconTest, IconsChangeRowsAsTheirRequirementComesAndGoes)
{
    // Met while HP is at most 30 %.
    auto const requirement = std::make_shared<Brenmar::Data::SkillRequirements>(1, Brenmar::Data::SkillType::BuffPhysicalAttack, "1:30");
    hero->maxHp = 1000;
    hero->hp = 1000;
    auto gated = Add(ConditionType::BuffPhysicalAttack, 0.0f, "Buff_Icon_Atk", ConditionAddType::Default, requirement);
    auto plain = Add(ConditionType::BuffPhysicalDefense, 0.0f);
    // HP is 1000 of 1000 when the condition is added, so its requirement is not met from the
    // start.
    EXPECT_EQ(Shown(row->iconHideRoot.Get()), (std::vector<ConditionData*> { gated.get() })) << "made in the hidden row";
    // Taken in full, 800 leaves 200 of 1000 HP, or 20 %, which meets the requirement. The gated
    // icon then goes ahead of the plain one, as it was made first.
    PlayerController::TakeDamage(800, false, ConditionType::None, false, false);
    EXPECT_EQ(Shown(row->iconHideRoot.Get()), std::vector<ConditionData*> {});
    EXPECT_EQ(Shown(row->iconRoot.Get()), (std::vector<ConditionData*> { gated.get(), plain.get() })) << "in the order they were made";
    // Healed in full, 500 brings HP to 700, or 70 %, above the limit again.
    PlayerController::OnRecoveryHealSkill(500, false);
    EXPECT_EQ(Shown(row->iconHideRoot.Get()), (std::vector<ConditionData*> { gated.get() })) << "back when HP leaves the range";
    EXPECT_EQ(Shown(row->iconRoot.Get()), (std::vector<ConditionData*> { plain.get() }));
}

TEST_F(ConditionIconTest, TheStackCountShowsOneOrTwoDigitsUpTo99OrTheMaxMark)
{
    struct Case {
        std::int32_t count;
        bool isMax;
        char const* single; // the one-digit image's sprite, or null when hidden
        char const* tens;
        char const* ones;
    };
    // 1 and 9 are the ends of the one-digit range, 150 goes past the shown limit of 99, and the
    // two maximum cases show that the mark replaces both a two-digit and a one-digit count.
    for (auto const& c : {
             Case { 1, false, "UI_Icon_OverlapBuff_1", nullptr, nullptr },
             Case { 9, false, "UI_Icon_OverlapBuff_9", nullptr, nullptr },
             Case { 12, false, nullptr, "UI_Icon_OverlapBuff_1", "UI_Icon_OverlapBuff_2" },
             Case { 150, false, nullptr, "UI_Icon_OverlapBuff_9", "UI_Icon_OverlapBuff_9" },
             Case { 12, true, "UI_Icon_OverlapBuff_Max", nullptr, nullptr },
             Case { 3, true, "UI_Icon_OverlapBuff_Max", nullptr, nullptr },
         }) {
        auto stacked = Add(ConditionType::BuffPhysicalAttack, 0.0f, "Buff_Icon_Atk", ConditionAddType::RateUpAndTimeReset);
        // Count and IsCountMax are both set before the frame runs, because the icon redraws when
        // it sees a new count and reads the maximum flag at that moment.
        stacked->Count = c.count;
        stacked->IsCountMax = c.isMax;
        world.Frames(1);
        auto* icon = IconOf(stacked);
        ASSERT_NE(icon, nullptr);
        std::string const label = std::to_string(c.count) + (c.isMax ? " max" : "");
        EXPECT_EQ(icon->imageCount->Object().ActiveSelf(), c.single != nullptr) << label;
        EXPECT_EQ(icon->objCountOverTen->ActiveSelf(), c.tens != nullptr) << label;
        if (c.single) {
            EXPECT_EQ(icon->imageCount->GetSprite()->name, c.single) << label;
        }
        if (c.tens) {
            EXPECT_EQ(icon->imageCount2->GetSprite()->name, c.tens) << label;
            EXPECT_EQ(icon->imageCount1->GetSprite()->name, c.ones) << label;
        }
        // The next case adds the same condition type again, so this one is recovered first.
        stacked->OnRecovery();
    }
    // With the default add type the count is not for show, so UpdateCount returns before it
    // touches the image, even with a count of 5.
    auto plain = Add(ConditionType::BuffPhysicalDefense, 0.0f);
    plain->Count = 5;
    world.Frames(1);
    EXPECT_FALSE(IconOf(plain)->imageCount->Object().ActiveSelf()) << "a condition that does not stack shows no count";
}

}

namespace {

TEST_F(ConditionIconTest, LookShowsEachIconWithItsFillAndCount)
{
    // The prefix separates the two kinds of line: the summary starts with "conditions" at the
    // margin, while each icon's line is indented by two spaces.
    auto const only = [&](std::string_view prefix) {
        std::vector<std::string> kept;
        for (auto const& line : Brenmar::Battle::HudView::Describe(world.engine)) {
            if (line.starts_with(prefix))
                kept.push_back(line);
        }
        return kept;
    };
    EXPECT_EQ(only("conditions"), std::vector<std::string> { "conditions: none" });
    auto const requirement = std::make_shared<Brenmar::Data::SkillRequirements>(1, Brenmar::Data::SkillType::BuffPhysicalAttack, "1:30");
    auto stacked = Add(ConditionType::BuffPhysicalAttack, 4.0f, "Buff_Icon_Atk", ConditionAddType::RateUpAndTimeReset);
    stacked->Count = 3;
    // The HP requirement is not met here, so this icon is reported as hidden; its fill is 0
    // because it has no time limit.
    Add(ConditionType::BuffPhysicalDefense, 0.0f, "Buff_Icon_Def", ConditionAddType::Default, requirement);
    world.Frames(29); // 1 s of the 4 with the first step at the start
    EXPECT_EQ(only("  condition"), (std::vector<std::string> { "  condition Buff_Icon_Atk: fill 0.25, count 3",
                                       "  condition Buff_Icon_Def: fill 0.00, hidden (requirement not met)" }));
}

}

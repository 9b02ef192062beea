/*
 * Runs the hero's status enhancement through the real button and dialogs in a simulated world. The
 * fixture adds a small table of HP rows, and a test sets level, cap and material with Hero, makes
 * the button and taps through the dialogs by their parts' names. Frames are advanced by hand, so
 * counting texts can be read midway or at rest. The cases cover the button's look, the stepping
 * limits, the cost, a shortage and the whole chain from request to redraw.
 */
#include "screens/edit/EnhanceConfirmDialog.h"
#include "screens/edit/EnhanceResultDialog.h"
#include "screens/edit/EnhanceStatusIcon.h"

#include "data/master/EnhanceData.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/edit/testing/EditWorld.h"
#include "ui/MessageDialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Brenmar::Menu {
namespace {

using Data::EnhanceType;

// HP rows 1–5 cost 5, 8, 13, 21 and 0 to the next level and add 10 per level
// (the world's level-0 row costs 10).
class EnhanceStatusTest : public ::testing::Test {
protected:
    EnhanceStatusTest()
    {
        int const costs[] = { 5, 8, 13, 21, 0 };
        for (int level = 1; level <= 5; ++level) {
            // For level 3 this adds a row with effect_power 30 and next_rank 13, the price of
            // going from 3 to 4.
            world.AddLinked(world.Tables().EnhancedDatas, R"({"type":0,"level":)" + std::to_string(level) + R"(,"effect_power":)"
                    + std::to_string(10 * level) + R"(,"next_rank":)" + std::to_string(costs[level - 1]) + "}");
        }
        parent = world.controller->goMenuContentRoot.Get();
    }

    // Writes straight into the player's data, so it must come before Button, which reads the level
    // and cap as it draws. The default of 1500 covers the whole table, 10 + 5 + 8 + 13 + 21 = 57,
    // so a case runs short just when it passes less.
    void Hero(int level, int cap, int material = 1500)
    {
        world.hero->hplv = level;
        world.rank->enhance_cap = cap;
        world.profile->staitem = material;
    }

    EnhanceStatusIcon* Button()
    {
        auto* icon = EnhanceStatusIcon::Create(world.engine, parent, EnhanceType::Hp);
        EXPECT_NE(icon, nullptr);
        // The callback leaves a line in events, which lets a test check when the screen is told to
        // redraw.
        if (icon)
            icon->Setup([this] { events.push_back("screen redrawn"); });
        return icon;
    }

    // Opens the confirmation from the button, counts finished.
    EnhanceConfirmDialog* Confirm()
    {
        Button();
        world.Tap("EnhanceStatusIcon_Hp");
        auto* dialog = world.OpenedDialog<EnhanceConfirmDialog>();
        world.Frames(10);
        return dialog;
    }

    // What the dialog shows at one moment, compared as a whole. The flags are, in order, red
    // texts, Next, Back and OK enabled.
    struct Shown {
        std::string level, cost, notice;
        bool red, next, back, ok;
        bool operator==(Shown const&) const = default;
    };
    static Shown Read(EnhanceConfirmDialog const& d)
    {
        // Level and cost each exist as a plain and a red text. The active state of the red level
        // decides which pair is read, so both are expected to switch together.
        bool const red = d.textCurrentLevelRed->Object().ActiveSelf();
        return { (red ? d.textCurrentLevelRed : d.textCurrentLevel)->GetText(), (red ? d.textMaterialCostCountRed : d.textMaterialCostCount)->GetText(),
            d.textEnahanceLevelMax->GetText(), red, d.buttonNextLevel->IsInteractable(), d.buttonBackLevel->IsInteractable(),
            d.buttonOK->IsInteractable() };
    }

    void Close()
    {
        if (auto* dialog = world.Find<EnhanceConfirmDialog>())
            dialog->Close(true);
        if (auto* message = world.Find<MessageDialog>())
            message->Close(true);
        // A failed ASSERT in a helper ends the helper alone; the calling test runs on.
        ASSERT_TRUE(world.Gone<EnhanceConfirmDialog>());
        ASSERT_TRUE(world.Gone<MessageDialog>());
        // The old buttons must go, because the next case makes another one with the same name and
        // taps it by that name. The frame after it lets the removal take effect.
        for (auto* icon : world.engine.FindObjectsOfType<EnhanceStatusIcon>())
            world.engine.Destroy(icon->Object());
        world.Frames(1);
    }

    Testing::EditWorld world;
    platform::engine::SceneObject* parent { nullptr };
    std::vector<std::string> events;
};

// The marker only while the status can rise; "MAX" past the last row, the
// level at the cap; what cannot rise opens the message instead.
TEST_F(EnhanceStatusTest, TheButtonShowsLevelMarkerAndWhatATapOpens)
{
    struct Case {
        char const* name;
        int level, cap;
        std::string text;
        bool marker;
        char const* opens;
    };
    // Level 0 can rise because the world has a row for it. Level 5 is the last row, so its cap of
    // 9 does not help. Level 3 at cap 3 still has rows above it, so it keeps its number but loses
    // the marker.
    for (Case const& c : {
             Case { "level 0", 0, 3, "Lv.0", true, "confirm" },
             Case { "at the last row", 5, 9, "MAX", false, "message" },
             Case { "at the cap below the last row", 3, 3, "Lv.3", false, "message" },
             Case { "below the cap", 2, 3, "Lv.2", true, "confirm" },
         }) {
        SCOPED_TRACE(c.name);
        Hero(c.level, c.cap);
        auto* icon = Button();
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->textLevel->GetText(), c.text);
        EXPECT_EQ(icon->imageCanEnhance->Object().ActiveSelf(), c.marker);
        world.Tap("EnhanceStatusIcon_Hp");
        // Enough frames for either dialog to appear, so that the absence of the other one means
        // something.
        world.Frames(30);
        if (std::string(c.opens) == "confirm") {
            EXPECT_NE(world.Find<EnhanceConfirmDialog>(), nullptr);
            EXPECT_EQ(world.Find<MessageDialog>(), nullptr);
        } else {
            auto* message = world.Find<MessageDialog>();
            ASSERT_NE(message, nullptr);
            // The size tag comes from MessageSize, 35, wrapped around the whole message.
            EXPECT_EQ(message->dialogData->Message, "<size=35>最大Lvに到達しているためこれ以上強化できません。</size>");
            EXPECT_FALSE(message->dialogData->Title.has_value());
            EXPECT_FALSE(message->dialogData->CanCancel);
            EXPECT_TRUE(message->dialogData->EnableBgClose);
            EXPECT_EQ(world.Find<EnhanceConfirmDialog>(), nullptr);
        }
        Close();
    }
}

TEST_F(EnhanceStatusTest, ARowMissingAtTheHerosLevelShowsMaxAndSaysSo)
{
    // The cap of 9 leaves room above level 7, so the missing row, as the table ends at 5, is what
    // makes the button read "MAX".
    Hero(7, 9);
    auto* icon = Button();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->textLevel->GetText(), "MAX");
    EXPECT_FALSE(icon->imageCanEnhance->Object().ActiveSelf());
    EXPECT_TRUE(world.Logged("EnhanceStatusIcon: no enhancement row of type 0 at level 7; shown as MAX"));
}

// Stepping between the next level and the smaller of the cap and the last
// row, the cost summed over the steps.
TEST_F(EnhanceStatusTest, SteppingStaysWithinTheLimitAndSumsTheCost)
{
    struct Step {
        char const* tap;
        Shown shown;
    };
    // The dialog is read once as it opens and again after each step.
    struct Case {
        char const* name;
        int base, cap;
        Shown first;
        std::vector<Step> steps;
    };
    std::string const notice = "※強化可能最大Lvです。";
    // From base 1 the cost is 5 for LV.2 and 5 + 8 = 13 for LV.3; from base 3 it is 13 for LV.4
    // and 13 + 21 = 34 for LV.5. With cap 9 the rows end first, so LV.5 is the limit. Extra
    // presses of Back at the first target and of Next at the limit must change nothing.
    for (Case const& c : {
             Case { "base 1 cap 3", 1, 3, { "LV.2", "5", "", false, true, false, true },
                 { { "ButtonNextLevel", { "LV.3", "13", notice, false, false, true, true } },
                     { "ButtonBackLevel", { "LV.2", "5", "", false, true, false, true } },
                     { "ButtonBackLevel", { "LV.2", "5", "", false, true, false, true } } } },
             Case { "base 3 cap 5", 3, 5, { "LV.4", "13", "", false, true, false, true },
                 { { "ButtonNextLevel", { "LV.5", "34", notice, false, false, true, true } } } },
             Case { "cap of base + 1", 2, 3, { "LV.3", "8", notice, false, false, false, true }, {} },
             Case { "cap past the last row", 3, 9, { "LV.4", "13", "", false, true, false, true },
                 { { "ButtonNextLevel", { "LV.5", "34", notice, false, false, true, true } },
                     { "ButtonNextLevel", { "LV.5", "34", notice, false, false, true, true } } } },
         }) {
        SCOPED_TRACE(c.name);
        Hero(c.base, c.cap);
        auto* dialog = Confirm();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(Read(*dialog), c.first);
        for (auto const& step : c.steps) {
            // A disabled button is not tappable: press it as the handler would be called.
            if (std::string(step.tap) == "ButtonNextLevel")
                dialog->OnNextButtonTapped();
            else
                dialog->OnBackButtonTapped();
            world.Frames(10);
            EXPECT_EQ(Read(*dialog), step.shown) << step.tap;
        }
        Close();
    }
}

// With 12 in hand the 5 for LV.2 is covered, but the 13 for LV.3 is one too many. Back must stay
// usable, since stepping down is the way out of the shortage.
TEST_F(EnhanceStatusTest, AShortageShowsRedAndDisablesOkButStillSteps)
{
    Hero(1, 3, 12);
    auto* dialog = Confirm();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(Read(*dialog), (Shown { "LV.2", "5", "", false, true, false, true }));
    world.Tap("ButtonNextLevel");
    world.Frames(10);
    EXPECT_EQ(Read(*dialog), (Shown { "LV.3", "13", "※強化可能最大Lvです。", true, false, true, false }));
    // The plain texts must be hidden, or they would show together with the red ones.
    EXPECT_FALSE(dialog->textMaterialCostCount->Object().ActiveSelf());
    EXPECT_FALSE(dialog->textCurrentLevel->Object().ActiveSelf());
    EXPECT_EQ(dialog->textNowEnhanceMaterial->GetText(), "12");
    world.Tap("ButtonBackLevel");
    world.Frames(10);
    EXPECT_EQ(Read(*dialog), (Shown { "LV.2", "5", "", false, true, false, true }));
}

// The counts take 0.15 s: the first cost from 0, the next from the last
// cost shown; the after-total to total + target power − base power.
TEST_F(EnhanceStatusTest, CountsRunFromTheLastShownValues)
{
    // Level 1 has power 10, so the first target, level 2 with power 20, raises the total by 20 -
    // 10 = 10, and level 3 with power 30 raises it by 20.
    Hero(1, 5);
    Button();
    world.Tap("EnhanceStatusIcon_Hp");
    auto* dialog = world.OpenedDialog<EnhanceConfirmDialog>();
    ASSERT_NE(dialog, nullptr);
    world.Frames(10);
    auto const total = dialog->sumState;
    EXPECT_EQ(dialog->textAfterPatrameter->GetText(), std::to_string(total + 20 - 10));
    EXPECT_EQ(dialog->textAddDiffPatrameter->GetText(), "(+10)");
    world.Tap("ButtonNextLevel");
    // Two frames stop the count partway between 5 and 13; the five after that take it to its end.
    world.Frames(2);
    auto const midway = std::stoi(dialog->textMaterialCostCount->GetText());
    EXPECT_GE(midway, 5) << "counts from the last cost shown, not from 0";
    EXPECT_LT(midway, 13);
    world.Frames(5);
    EXPECT_EQ(dialog->textMaterialCostCount->GetText(), "13");
    EXPECT_EQ(dialog->textAfterPatrameter->GetText(), std::to_string(total + 30 - 10));
    EXPECT_EQ(dialog->textAddDiffPatrameter->GetText(), "(+20)");
}

// OK → the request → the button redrawn → the effect → the result view
// with only Close → the screen redrawn last; a refusal changes nothing.
TEST_F(EnhanceStatusTest, TheRoadRunsInOrderAndARefusalChangesNothing)
{
    // One press of Next moves the target from 4 to 5, so the cost is 13 + 21 = 34 and 120 - 34 =
    // 86 must remain.
    Hero(3, 5, 120);
    auto* icon = Button();
    ASSERT_NE(icon, nullptr);
    world.Tap("EnhanceStatusIcon_Hp");
    ASSERT_NE(world.OpenedDialog<EnhanceConfirmDialog>(), nullptr);
    world.Frames(10);
    world.Tap("ButtonNextLevel");
    world.Frames(10);
    // The answer has to be queued before OK is tapped, as the tap sends the request.
    world.ScriptAppInfoFirst(Data::Testing::PlayerWorld::Answer(""));
    world.Tap("ButtonOK");
    ASSERT_TRUE(world.RunUntil([&] { return world.Find<EnhanceResultDialog>() != nullptr; })) << "no effect";
    EXPECT_EQ(world.Posted("WardaneReinforce"), 1u);
    // Type 0 is HP, and the level sent is the target, 5, not the number of steps.
    EXPECT_NE(world.LastBody().find(R"("enhance":0,"level":5)"), std::string::npos) << world.LastBody();
    EXPECT_EQ(world.hero->hplv, 5);
    EXPECT_EQ(world.profile->staitem, 120 - 13 - 21);
    EXPECT_EQ(icon->textLevel->GetText(), "MAX") << "the button redraws before the effect";
    EXPECT_TRUE(events.empty());
    // The same dialog class serves as the result view, so finding it again means the effect has
    // already closed.
    auto* result = world.OpenedDialog<EnhanceConfirmDialog>();
    ASSERT_NE(result, nullptr);
    EXPECT_TRUE(result->objectLibon->ActiveSelf());
    EXPECT_EQ(result->textMyLevel->GetText(), "LV.5");
    // The total already includes the new level here, so the after value equals it with nothing
    // added.
    EXPECT_EQ(result->textAfterPatrameter->GetText(), std::to_string(result->sumState));
    EXPECT_FALSE(result->buttonOK->Object().ActiveSelf());
    EXPECT_FALSE(result->buttonCancel->Object().ActiveSelf());
    EXPECT_TRUE(result->buttonClose->Object().ActiveSelf());
    EXPECT_TRUE(events.empty()) << "the screen waits for the result view";
    world.Tap("ButtonClose");
    ASSERT_TRUE(world.Gone<EnhanceConfirmDialog>());
    EXPECT_EQ(events, std::vector<std::string> { "screen redrawn" });

    // A refusal: no effect, no level, no material spent.
    Close();
    // The first run left its redraw line in events, which would hide whether the refusal adds one.
    events.clear();
    Hero(1, 5, 120);
    Button();
    world.Tap("EnhanceStatusIcon_Hp");
    ASSERT_NE(world.OpenedDialog<EnhanceConfirmDialog>(), nullptr);
    world.Frames(10);
    auto refused = Data::Testing::PlayerWorld::Answer("");
    // The 10 is the length of the text being replaced, "result":0 with its quotes. If the answer
    // lacked that text, find would give npos and replace would throw.
    refused.replace(refused.find(R"("result":0)"), 10, R"("result":65)");
    world.ScriptAppInfoFirst(refused);
    world.Tap("ButtonOK");
    world.RunRequests();
    // Leaves time for an effect to open, so that finding none shows the chain really stopped at
    // the refusal.
    world.Frames(30);
    EXPECT_EQ(world.Find<EnhanceResultDialog>(), nullptr);
    EXPECT_EQ(world.hero->hplv, 1);
    EXPECT_EQ(world.profile->staitem, 120);
    EXPECT_TRUE(events.empty());
}

}
}

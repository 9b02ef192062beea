// The dice roll between sections over the real battle scene, moved on
// through the touch routing: the layout drawn once per battle, the steps'
// timeline with and without touches, auto battle, a touch cutting the die
// short, every face won and reported, and the pause dialog's list.
#include "battle/DiceRollInfoPanel.h"

#include "battle/BattleManager.h"
#include "battle/BattleMenuDialogs.h"
#include "battle/BattleResource.h"
#include "battle/BattleView.h"
#include "battle/DiceEffectPanel.h"
#include "battle/testing/BattleWorld.h"
#include "data/master/DiceRollData.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorStateInfo.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "screens/result/BattleOptionDialog.h"
#include "screens/result/ResultScreens.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace Brenmar::Battle {
namespace {

using Step = DiceRollInfoPanel::RollStep;
using Testing::BattleWorld;

// Starts a battle whose chapter has three sections, which leaves two gaps and so two dice rolls
// for the tests that need a second one. Tests check `started` themselves, because a constructor
// can't use the ASSERT macros.
struct DiceRollTest : ::testing::Test {
    // Must match the chapter_id written in the rows below.
    static constexpr std::int32_t ThreeSections = 130;

    DiceRollTest()
    {
        world.AddLinked(world.Tables().QuestChapterDatas, R"({"chapter_id":130,"name":"谷","chapter_type":1,"bg_asset_id":"Model_Bg_1"})");
        for (auto const* section : { R"({"section_id":31,"chapter_id":130})", R"({"section_id":32,"chapter_id":130})",
                 R"({"section_id":33,"chapter_id":130,"is_last":1})" })
            world.Add(world.Tables().QuestSectionDatas, section);
        world.keepDice = true;
        // Seeded before the battle starts, so the draws made from then on are the same from run to
        // run.
        world.engine.GetRandom().Seed(7);
        started = world.StartInBattle(ThreeSections);
    }
    // Finds active objects, so it gives null while the panel is hidden. Tests use that as the sign
    // that Hide has run.
    DiceRollInfoPanel* Panel() { return world.engine.FindFirstObjectOfType<DiceRollInfoPanel>(); }
    // The panel in the scene, shown or not.
    DiceRollInfoPanel& AnyPanel()
    {
        // Searches from the battle's parent with inactive objects included, and expects the panel
        // to exist.
        return *world.battle->Object().Parent()->GetComponentInChildren<DiceRollInfoPanel>(platform::engine::IncludeInactive::Yes);
    }
    std::vector<std::string> Labels()
    {
        std::vector<std::string> labels;
        for (auto const& panel : AnyPanel().effectPanels)
            labels.push_back(panel->textName->GetText());
        return labels;
    }
    // Ends the current section and waits for the panel's first step.
    bool EndSection()
    {
        world.section->Complete();
        // The panel is null until the roll begins, hence the check before its step. The fade takes
        // about 8 frames, so 30 is a generous limit; false means it ran out.
        return world.RunUntil([&] { return Panel() && Panel()->Step() == Step::A; }, 30);
    }
    void Tap()
    {
        auto const outcome = world.inspector.Tap("ButtonNext");
        // An ASSERT in a helper leaves the helper, not the test, and the message names what
        // blocked the touch.
        ASSERT_EQ(outcome.result, platform::ui::UiInspector::TapResult::Tapped) << outcome.blockedBy;
    }
    // Steps from a section's end until the roll is reported, tapping once
    // in each step of `tapAfter` when it has lasted that many frames; the
    // frame (counted from the section's end) at which each step was first
    // seen, and Reported when the panel went away. A tap takes two frames.
    std::map<Step, int> Timeline(std::map<Step, int> tapAfter, int maxFrames = 300)
    {
        // Sampled once per pass, so a step that begins and ends between two samples has no entry.
        std::map<Step, int> began;
        world.section->Complete();
        auto const origin = world.engine.GetTime().FrameCount();
        auto frame = [&] { return static_cast<int>(world.engine.GetTime().FrameCount() - origin); };
        std::set<Step> tapped;
        while (frame() < maxFrames) {
            auto* panel = Panel();
            if (!panel) {
                // The report and the hiding can fall in one frame, so Reported may not be seen as
                // a step; the panel's disappearance stands for it.
                if (!began.empty() && !began.contains(Step::Reported))
                    began[Step::Reported] = frame();
                // A missing panel ends the loop just when the battle has left the dice roll; until
                // then the frames keep counting.
                if (world.battle->BattleState != BattleState::DiceRoll)
                    break;
                world.Frames(1);
                continue;
            }
            if (!began.contains(panel->Step()))
                began[panel->Step()] = frame();
            auto const wait = tapAfter.find(panel->Step());
            // Measured from the step's first sighting: with A seen at 8 and a wait of 12, the tap
            // starts at 20 and B shows at 22. The set keeps a step from being tapped twice.
            if (wait != tapAfter.end() && !tapped.contains(wait->first) && frame() - began[wait->first] >= wait->second) {
                tapped.insert(wait->first);
                // Taken instead of Frames(1), since the tap moves the world on by itself.
                Tap();
            } else {
                world.Frames(1);
            }
        }
        return began;
    }
    std::vector<std::string> DiceLines()
    {
        std::vector<std::string> lines;
        // Keeps the roll's own line and the panels' lines, in the order in which the view gives
        // them.
        for (auto const& line : BattleView::Describe(world.engine)) {
            if (line.starts_with("dice:") || line.starts_with("  panel"))
                lines.push_back(line);
        }
        return lines;
    }

    BattleWorld world;
    bool started { false };
};

TEST_F(DiceRollTest, TheLayoutIsDrawnOnceAndTheIndexesRunInListOrder)
{
    ASSERT_TRUE(started);
    auto& panel = AnyPanel();
    ASSERT_EQ(panel.effectPanels.size(), 6u);
    std::set<std::int32_t> types;
    for (std::size_t i = 0; i < 6; ++i) {
        auto const& effect = panel.effectPanels[i];
        // Roll fades by index but reports by position, so a panel moved in the scene without a new
        // index would light one effect and award another.
        EXPECT_EQ(effect->index, static_cast<std::int32_t>(i)) << "the reported and the highlighted panel agree";
        ASSERT_TRUE(effect->DiceRollData);
        types.insert(effect->DiceRollData->rollType);
        EXPECT_EQ(effect->textName->GetText(), effect->DiceRollData->Label().value_or("?"));
    }
    EXPECT_EQ(types.size(), 6u) << "each effect once";
    // Keyed by type, so the comparison doesn't depend on how the shuffle fell.
    std::map<std::int32_t, float> values;
    for (auto const& effect : panel.effectPanels)
        values[effect->DiceRollData->rollType] = effect->DiceRollData->effectValue;
    EXPECT_EQ(values, (std::map<std::int32_t, float> { { 0, 1.0f }, { 1, 0.25f }, { 2, 0.25f }, { 3, 0.25f }, { 4, 1.0f }, { 5, 1.0f } }));
    // Remembered before the first roll; a second shuffle would make the labels differ after one of
    // the two rolls.
    auto const layout = Labels();
    for (int roll = 0; roll < 2; ++roll) {
        ASSERT_TRUE(EndSection());
        // Has to come after the panel was started, because starting it resets the auto flag.
        BattleManager::DiceRollInfoPanel()->AutoDiceRoll();
        ASSERT_TRUE(world.RunUntil([&] { return world.battle->BattleState == BattleState::InBattle; }, 300));
        EXPECT_EQ(Labels(), layout) << "roll " << roll;
    }
    EXPECT_EQ(world.hero->dead, false);
    EXPECT_EQ(world.battle->diceRollDataList.size(), 2u);
}

TEST_F(DiceRollTest, TheStepsBeginAtTheirFramesWithTouchesAndWithout)
{
    ASSERT_TRUE(started);
    // 30 frames a second: the fade takes 8 frames, the lift 8, the die's 1.5 s 45.
    auto const touched = Timeline({ { Step::A, 12 }, { Step::F, 20 } });
    // The lift's end is seen a frame later, and the die's 45 frames of 1/30 s fall just short of 1.5 s.
    EXPECT_EQ(touched, (std::map<Step, int> { { Step::FadingIn, 0 }, { Step::A, 8 }, { Step::B, 22 }, { Step::C, 31 }, { Step::D, 32 },
                           { Step::E, 78 }, { Step::F, 79 }, { Step::Reported, 101 } }));
    // A touch during the lift ends its wait; one during the die cuts it short.
    ASSERT_TRUE(world.RunUntil([&] { return world.battle->BattleState == BattleState::InBattle; }, 60));
    // Taps at once where the wait is 0, and a tap costs two frames: A runs from 8 to 10 and B from
    // 10 to 12. The die starts at 13, is touched after 5 frames and ends at 13 + 5 + 2 = 20,
    // instead of 46 frames after its start.
    auto const quick = Timeline({ { Step::A, 0 }, { Step::B, 0 }, { Step::D, 5 }, { Step::F, 0 } });
    EXPECT_EQ(quick, (std::map<Step, int> { { Step::FadingIn, 0 }, { Step::A, 8 }, { Step::B, 10 }, { Step::C, 12 }, { Step::D, 13 },
                         { Step::E, 20 }, { Step::F, 21 }, { Step::Reported, 23 } }));
}

TEST_F(DiceRollTest, AutoBattlePassesTheTouchesButPlaysTheDieToItsEnd)
{
    ASSERT_TRUE(started);
    world.section->Complete();
    // Waits for the fade-in before turning auto on, since the flag set any earlier would be
    // cleared by the start.
    ASSERT_TRUE(world.RunUntil([&] { return Panel() && Panel()->Step() == Step::FadingIn; }, 5));
    BattleManager::DiceRollInfoPanel()->AutoDiceRoll();
    std::map<Step, int> began;
    for (int frame = 0; frame < 120; ++frame) {
        // Once the panel has gone, the frame number stands for the report and the loop ends.
        if (!Panel()) {
            began[Step::Reported] = frame;
            break;
        }
        if (!began.contains(Panel()->Step()))
            began[Panel()->Step()] = frame;
        world.Frames(1);
    }
    // The throw and the lift pass within the frame the fade ends, the die plays its 1.5 s (46 frames, as
    // without touches; the lift ending during it does not cut it short), and the end passes at once.
    EXPECT_EQ(began, (std::map<Step, int> { { Step::FadingIn, 0 }, { Step::C, 8 }, { Step::D, 9 }, { Step::E, 55 }, { Step::Reported, 56 } }));
    EXPECT_EQ(world.battle->diceRollDataList.size(), 1u);
}

TEST_F(DiceRollTest, ATouchDuringTheDieJumpsItToOneSecond)
{
    ASSERT_TRUE(started);
    ASSERT_TRUE(EndSection());
    Tap();
    ASSERT_TRUE(world.RunUntil([&] { return Panel()->Step() == Step::D; }, 30));
    // Lets the die play about a tenth of a second, so the touch lands well before the second it
    // jumps to.
    world.Frames(3);
    auto* die = Panel()->diceVfx.Get();
    ASSERT_NE(die, nullptr);
    // The die hangs under the holder, so it follows the lift and is in place when the holder
    // returns.
    EXPECT_EQ(die->Object().Parent(), Panel()->rootRotateDice.Get());
    EXPECT_TRUE(world.SoundPlayed("Audio_Se_DiceRoll"));
    Tap();
    // The touch breaks the loop without a further wait, so the highlight step is reached within
    // the tap's two frames.
    EXPECT_EQ(Panel()->Step(), Step::E);
    auto const state = die->GetCurrentAnimatorStateInfo(0);
    // Normalized time × length gives the seconds played. The tolerance of 0.05 leaves room for one
    // frame of 1/30 s after the jump.
    EXPECT_NEAR(state.normalizedTime * state.length, 1.0f, 0.05f);
    EXPECT_TRUE(world.SoundPlayed("Audio_Se_DiceRollEnd"));
    // Longer than the panels' fade of 0.25 s, about 8 frames, so the alphas below have reached
    // exactly 0 or 1.
    world.Frames(10);
    EXPECT_EQ(Panel()->Step(), Step::F);
    auto const lines = DiceLines();
    // One line for the roll and six for the panels, which is why panel i is found at lines[1 + i].
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0], "dice: waiting for the end, face " + std::to_string(Panel()->Face()) + ", \"※画面タッチで終了\"");
    std::size_t const face = static_cast<std::size_t>(Panel()->Face());
    EXPECT_NE(lines[1 + face].find("highlighted"), std::string::npos) << lines[1 + face];
    for (std::size_t i = 0; i < 6; ++i) {
        if (i != face) {
            EXPECT_NE(lines[1 + i].find("faded"), std::string::npos) << lines[1 + i];
        }
        EXPECT_EQ(Panel()->effectPanels[i]->canvasGroup->Alpha(), i == face ? 1.0f : 0.0f);
    }
    Tap();
    ASSERT_TRUE(world.RunUntil([&] { return world.battle->BattleState == BattleState::InBattle; }, 60));
    EXPECT_EQ(Panel(), nullptr) << "hidden again";
    // Hide destroys the die and empties the reference, so the next roll starts without the old
    // one.
    EXPECT_EQ(AnyPanel().diceVfx.Get(), nullptr);
    EXPECT_EQ(AnyPanel().rootRotateDice->GetTransform().LocalPosition().y, AnyPanel().originRotateDicePos.y) << "the die's holder is back";
    // The hero receives one entry, with the effect's type rather than the face; the shuffle makes
    // these differ.
    EXPECT_EQ(world.log.Only("hero dice"), std::vector<std::string> { "hero dice " + std::to_string(AnyPanel().effectPanels[face]->DiceRollData->rollType) });
}

// Starts the panel directly with a callback of its own, so many rolls fit into one battle without
// ending sections.
TEST_F(DiceRollTest, EveryFaceCanBeWonAndTheEffectAtItsPositionIsReported)
{
    ASSERT_TRUE(started);
    auto& panel = AnyPanel();
    std::set<std::int32_t> faces;
    // Stops once the six faces have come up. With fair draws the chance that one is still missing
    // after 60 rolls is about 6 × (5/6)^60, roughly 0.0001.
    for (int roll = 0; roll < 60 && faces.size() < 6; ++roll) {
        std::shared_ptr<Data::DiceRollData> won;
        bool reported = false;
        panel.StartDiceRollInfoPanel([&](std::shared_ptr<Data::DiceRollData> effect) {
            won = std::move(effect);
            reported = true;
        });
        ASSERT_TRUE(world.RunUntil([&] {
            // Set from inside the wait because each start clears the flag; setting it again
            // changes nothing.
            panel.AutoDiceRoll();
            return reported;
        }, 120)) << "roll " << roll;
        auto const face = panel.Face();
        ASSERT_GE(face, 0);
        ASSERT_LT(face, 6);
        faces.insert(face);
        EXPECT_EQ(won, panel.effectPanels[static_cast<std::size_t>(face)]->DiceRollData) << "roll " << roll;
        // Looks the panel up by index, while the check above went by position, so together they
        // show that both lead to the same effect.
        auto lit = std::find_if(panel.effectPanels.begin(), panel.effectPanels.end(), [&](auto const& effect) { return effect->index == face; });
        EXPECT_EQ((*lit)->DiceRollData, won) << "the highlighted panel shows the reported effect";
        // This callback doesn't hide the panel, so the test does, which removes the die and lowers
        // the holder before the next roll.
        panel.Hide();
    }
    EXPECT_EQ(faces.size(), 6u);
}

TEST_F(DiceRollTest, TheSameEffectWonTwiceIsListedTwiceInThePauseDialog)
{
    Menu::ResultScreens::Register(world.engine);
    world.engine.Services().Emplace<BattleResultDialogs, BattleMenuDialogs>();
    ASSERT_TRUE(started);
    for (int roll = 0; roll < 2; ++roll) {
        // The same draw each time: the same face comes up.
        world.engine.GetRandom().Seed(11);
        ASSERT_TRUE(EndSection());
        BattleManager::DiceRollInfoPanel()->AutoDiceRoll();
        ASSERT_TRUE(world.RunUntil([&] { return world.battle->BattleState == BattleState::InBattle; }, 300));
    }
    auto const& won = BattleManager::DiceRollDataList();
    ASSERT_EQ(won.size(), 2u);
    // Compares pointers: both wins are the same shared effect, and the list must still keep two
    // entries.
    EXPECT_EQ(won[0], won[1]);
    ASSERT_EQ(world.inspector.Tap("ButtonOption").result, platform::ui::UiInspector::TapResult::Tapped);
    auto dialog = [&] { return world.engine.FindFirstObjectOfType<Menu::BattleOptionDialog>(); };
    ASSERT_TRUE(world.RunUntil([&] { return dialog() && dialog()->IsOpened(); }, 60));
    auto const texts = world.engine.FindObjectsOfType<platform::ui::Text>();
    auto const label = won[0]->Label().value_or("?");
    // Counts visible texts with the won label. Merging equal effects into one line would give 1,
    // and the panel's own label doesn't add to the count while it is hidden.
    EXPECT_EQ(std::count_if(texts.begin(), texts.end(), [&](auto* text) { return text->GetText() == label; }), 2) << "two lines";
}

TEST_F(DiceRollTest, AMissingDieEndsItsStepAtOnce)
{
    ASSERT_TRUE(started);
    auto* resource = world.engine.FindFirstObjectOfType<BattleResource>();
    ASSERT_NE(resource, nullptr);
    // Leaves no prefab for any face, so the routine runs on with a null die.
    resource->vfxDicePrefabs.clear();
    ASSERT_TRUE(EndSection());
    Tap();
    auto const origin = world.engine.GetTime().FrameCount();
    ASSERT_TRUE(world.RunUntil([&] { return Panel()->Step() == Step::F; }, 30)) << "no die, no wait";
    // The lift still takes its 9 frames and two more pass between the steps, about 11 together;
    // waiting for a die's usual 46 would exceed the limit.
    EXPECT_LT(world.engine.GetTime().FrameCount() - origin, 15);
    EXPECT_TRUE(world.engine.Log().Contains("no die for face"));
    // The end still waits for a touch, and the battle goes on to the next section although no die
    // was shown.
    Tap();
    ASSERT_TRUE(world.RunUntil([&] { return world.battle->BattleState == BattleState::InBattle; }, 60));
}

}
}

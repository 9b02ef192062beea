// The raid battle result as the player meets it: the data from the quest
// end's raid part, the parts per battle, the counts on the stepped clock, a
// touch completing the running part and a dialog that closes only at the end.

#include "screens/result/BattleRaidResultDialog.h"

#include "data/player/RaidBattleResultInfo.h"
#include "foundation/RecordJson.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "screens/parts/testing/ScreensWorld.h"
#include "screens/result/ResultScreens.h"
#include "screens/result/ResultView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace Brenmar::Menu {
namespace {

using Net::QuestEndType;

// Builds a raid result from a fixed id and state plus the given keys. The keys are pasted in after
// a comma, so they must be at least one complete JSON pair without a trailing comma.
Data::RaidBattleResultInfo Raid(std::string const& keys)
{
    auto result = Json::ReadText<Data::RaidBattleResultInfo>(R"({"rbid":90001,"bst":3,)" + keys + "}");
    // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that returns a
    // value.
    EXPECT_TRUE(result.Validation());
    return result;
}

TEST(BattleRaidResultDialogData, IsMadeFromTheRaidResultAndTheBossesHp)
{
    // The three bonus fields differ, 5, 0 and 15, and must come out as the single 20 expected
    // below.
    auto const result = Raid(R"("flg":1,"bdmg":1200,"sc":45678,"bnssc":9135,"g_bns":5,"u_bns":0,"a_bns":15,"getsc":54813,"getpt":120)");
    auto const data = BattleRaidResultDialogData::FromRaidResult(QuestEndType::TimeUp, result, 300, 1000);
    EXPECT_EQ(data->QuestEndType(), QuestEndType::TimeUp);
    EXPECT_EQ(data->Damage(), 1200);
    EXPECT_EQ(data->DamageScore(), 45678);
    EXPECT_EQ(data->Bonus(), 20);
    EXPECT_EQ(data->BonusScore(), 9135);
    EXPECT_EQ(data->EarnScore(), 54813);
    EXPECT_EQ(data->EarnPoint(), 120);
    EXPECT_FLOAT_EQ(data->HpGaugeValue(), 0.3f);
    EXPECT_TRUE(data->IsEnableBattle());

    struct Case {
        int flg;
        int hp;
        int maxHp;
        bool valid;
        float gauge;
    };
    // Flags 0 and 2 both mean an invalid battle here and 1 a valid one. The HP pairs cover an
    // empty boss, a maximum of zero, which must not be divided by, and more HP than the maximum,
    // which stops at 1.0.
    for (auto const& c : { Case { 0, 0, 1000, false, 0.0f }, Case { 2, 300, 0, false, 0.0f }, Case { 1, 1700, 1000, true, 1.0f } }) {
        auto const other = BattleRaidResultDialogData::FromRaidResult(QuestEndType::Clear, Raid(R"("flg":)" + std::to_string(c.flg)), c.hp, c.maxHp);
        EXPECT_EQ(other->IsEnableBattle(), c.valid) << "flg " << c.flg;
        EXPECT_FLOAT_EQ(other->HpGaugeValue(), c.gauge) << c.hp << " of " << c.maxHp;
    }
}

// Opens the dialog in a simulated world whose clock moves only when a test steps it, which makes
// the timing checks below repeatable.
class RaidResultDialogTest : public ::testing::Test {
protected:
    // The scenes must be known to the engine before a test opens a dialog.
    RaidResultDialogTest() { ResultScreens::Register(world.engine); }

    // The defaults suit a cleared, valid battle. The gauge of 0.4 lies inside the range, so it
    // should reach the slider unchanged.
    static std::shared_ptr<BattleRaidResultDialogData> Data(QuestEndType type = QuestEndType::Clear, bool valid = true, float gauge = 0.4f)
    {
        return std::make_shared<BattleRaidResultDialogData>(type, 1234567, 45678, 20, 9135, 54813, 120, gauge, valid);
    }

    // Null when no dialog is open, which lets the waits below poll for a dialog that has yet to
    // appear or is still going away.
    BattleRaidResultDialog* Dialog() const
    {
        auto const dialogs = world.engine.FindObjectsOfType<BattleRaidResultDialog>();
        return dialogs.empty() ? nullptr : dialogs.front();
    }

    BattleRaidResultDialog& Open(std::shared_ptr<BattleRaidResultDialogData> data)
    {
        // Cleared before each opening so that an earlier close cannot count for the new dialog.
        closed = false;
        BattleRaidResultDialog::Open(std::move(data), false, {}, {}, [this](BattleRaidResultDialog*) { closed = true; });
        // The dialog may not exist during the first frames, so its presence is tested before its
        // state.
        EXPECT_TRUE(world.RunUntil([&] { return Dialog() && Dialog()->IsOpened(); })) << "the raid result opens";
        return *Dialog();
    }

    void TapBackground() { world.inspector.TapAt({ 3.0f, 3.0f }); }
    // The part now fading in or counting, or none.
    static BattleRaidResultDialog::UIPartsBase* Running(BattleRaidResultDialog& dialog)
    {
        for (auto* part : dialog.uiPartses)
            if (part->IsShowing())
                return part;
        // Also the answer in the frame between two parts and after the last one.
        return nullptr;
    }
    static std::string Text(platform::engine::Ref<platform::ui::Text> const& text) { return text ? text->GetText() : "(none)"; }

    Testing::ScreensWorld world;
    bool closed { false };
};

TEST_F(RaidResultDialogTest, EachBattleHasItsPartsAndStamp)
{
    struct Case {
        QuestEndType type;
        bool valid;
        char const* stamp;
        std::size_t parts;
    };
    // Dead and Retire share a stamp but differ in validity, which shows that the fifth part
    // follows the valid flag and not the way the quest ended.
    Case const cases[] = {
        { QuestEndType::Clear, true, "clear", 4 },
        { QuestEndType::TimeUp, true, "time up", 4 },
        { QuestEndType::Dead, false, "failed", 5 },
        { QuestEndType::Retire, true, "failed", 4 },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        auto& dialog = Open(Data(c.type, c.valid));
        EXPECT_EQ(dialog.uiPartses.size(), c.parts);
        EXPECT_EQ(dialog.goInvalidBattle->ActiveInHierarchy(), !c.valid) << "the marker from the start";
        auto const lines = ResultView::Describe(world.engine);
        ASSERT_FALSE(lines.empty());
        // Searching backwards from position 0 can match only at the start, so this checks the
        // line's prefix.
        EXPECT_EQ(lines.back().rfind(std::string("raid result: stamp ") + c.stamp, 0), 0u) << lines.back();
        EXPECT_EQ(dialog.IsClear(), c.type == QuestEndType::Clear);
        EXPECT_FLOAT_EQ(dialog.damageUIParts.sliderHp->Value(), 0.4f) << "the gauge at once";
        // The parts are still playing and the ordinary close is locked, so the dialog is closed by
        // force.
        dialog.OnForceClose();
        // The old dialog must be gone first, or the next round's Dialog() could return it instead
        // of the new one.
        ASSERT_TRUE(world.RunUntil([&] { return !Dialog(); }));
    }
}

TEST_F(RaidResultDialogTest, APartMissingFromTheLayoutIsSkippedAndABadGaugeStaysInRange)
{
    // NaN is the case a clamp alone would let through.
    BattleRaidResultDialog::Open(Data(QuestEndType::Clear, false, std::numeric_limits<float>::quiet_NaN()), false, {}, {}, {});
    ASSERT_TRUE(world.RunUntil([&] { return Dialog() != nullptr; }));
    auto& dialog = *Dialog();
    EXPECT_TRUE(world.RunUntil([&] { return dialog.IsOpened(); }));
    EXPECT_FLOAT_EQ(dialog.damageUIParts.sliderHp->Value(), 0.0f) << "NaN reads as empty";
    dialog.OnForceClose();
    ASSERT_TRUE(world.RunUntil([&] { return !Dialog(); }));

    BattleRaidResultDialog::Open(Data(QuestEndType::Clear, false, 7.0f), false, {}, {}, {});
    // The wait ends as soon as the dialog exists, not when it is open. That leaves a gap in which
    // the score part can lose its group before OnOpen builds the list.
    ASSERT_TRUE(world.RunUntil([&] { return Dialog() != nullptr; }));
    // Taken out before the opening runs: as if the layout had no score part.
    Dialog()->earnScoreUIParts.canvasGroup = {};
    ASSERT_TRUE(world.RunUntil([&] { return Dialog()->IsOpened(); }));
    EXPECT_EQ(Dialog()->uiPartses.size(), 4u) << "four of five, the score part left out";
    // A gauge of 7.0 is cut to a full 1.0.
    EXPECT_FLOAT_EQ(Dialog()->damageUIParts.sliderHp->Value(), 1.0f);
}

TEST_F(RaidResultDialogTest, ThePartsCountUpOnTheClockAndATapCompletesTheRunningOne)
{
    auto& dialog = Open(Data());
    auto& score = dialog.earnScoreUIParts;
    // The stamp fades, then the damage counts with the gauge shown.
    while (Running(dialog) != &dialog.damageUIParts)
        world.Frames(1);
    // Half of the 0.5 second count.
    world.engine.Step(0.25f);
    EXPECT_NE(Text(dialog.damageUIParts.textDamageCount), "1,234,567") << "mid-way";
    while (Running(dialog) != &score)
        world.Frames(1);
    EXPECT_EQ(Text(dialog.damageUIParts.textDamageCount), "1,234,567");
    // Half of the damage score's count.
    world.engine.Step(0.25f);
    auto const mid = Text(score.textDamageScore);
    EXPECT_EQ(mid.front(), '+');
    // The exact middle value is left open; it only has to carry its sign and fall short of the
    // end.
    EXPECT_NE(mid, "+45,678");
    // Taps before the end do nothing to the close.
    dialog.OnOKButtonTapped();
    world.Frames(1);
    EXPECT_FALSE(closed) << "closing is locked while the parts show";
    // The button itself stays hidden too, so the lock does not depend on it alone.
    EXPECT_FALSE(dialog.goCloseButton->ActiveInHierarchy());

    // The tap's frame completes the part (its four texts at once); the next frame starts the points.
    TapBackground();
    EXPECT_EQ(Text(score.textDamageScore), "+45,678");
    // This count had not begun at the tap, as it waits for the damage score. Reading its final
    // value shows that the whole sequence was completed, not just the running count.
    EXPECT_EQ(Text(score.textBonusCount), "20%");
    EXPECT_EQ(Text(score.textBonusScore), "+9,135");
    EXPECT_EQ(Text(score.textEarnScore), "54,813");
    EXPECT_FALSE(score.IsShowing());
    // The run waits one frame between parts, so none is showing yet.
    EXPECT_EQ(Running(dialog), nullptr);
    world.Frames(1);
    EXPECT_EQ(Running(dialog), &dialog.earnPointUIParts) << "one frame later the points start";
    while (Running(dialog))
        world.engine.Step(0.1f);
    // Leaves the routine time to pass the last part and call back, which unlocks the close.
    world.Frames(2);
    EXPECT_EQ(Text(dialog.earnPointUIParts.textCount), "120");
    EXPECT_TRUE(dialog.goCloseButton->ActiveInHierarchy()) << "the close after the last part";
    auto const lines = ResultView::Describe(world.engine);
    // The whole line is compared, so a change of wording in ResultView shows up here as well.
    EXPECT_EQ(lines.back(), "raid result: stamp clear, damage 1,234,567, score +45,678 20% +9,135 = 54,813, points 120, 4/4 parts shown, can close");
    // The same close that was refused earlier now goes through.
    world.Tap("ButtonClose");
    EXPECT_TRUE(world.RunUntil([&] { return closed; }));
}

TEST_F(RaidResultDialogTest, TheScorePartTakesTwoSecondsUntouched)
{
    auto& dialog = Open(Data());
    auto& score = dialog.earnScoreUIParts;
    while (Running(dialog) != &score)
        world.Frames(1);
    // The fourth count runs from 1.5 to 2.0 seconds, so at 1.9 the total is still moving, while
    // the bonus ended at 1.0.
    world.engine.Step(1.9f);
    EXPECT_TRUE(score.IsShowing());
    EXPECT_EQ(Text(score.textBonusCount), "20%") << "the bonus done before the earned score";
    EXPECT_NE(Text(score.textEarnScore), "54,813");
    // 1.9 and 0.15 make 2.05, just past the end.
    world.engine.Step(0.15f);
    EXPECT_FALSE(score.IsShowing());
    EXPECT_EQ(Text(score.textEarnScore), "54,813");
}

}
}

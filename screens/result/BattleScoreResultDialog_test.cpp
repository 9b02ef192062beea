// The score breakdown: the lines count up, the total in digit images, the
// rank stamp lands with its sounds; touches complete each part.

#include "platform/audio/AudioRecorder.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/parts/testing/ScreensWorld.h"
#include "screens/result/BattleScoreResultDialog.h"
#include "screens/result/BattleScoreResultDialogParts.h"
#include "screens/result/ResultScreens.h"

#include <gtest/gtest.h>

namespace Brenmar::Menu {
namespace {

// Opens the dialog in a test world and drives it by taps and frames. A test goes through Open,
// then TapThrough or a wait, then Leave, which has to finish before the next Open so that Dialog
// finds the new one.
class ScoreDialogTest : public ::testing::Test {
protected:
    ScoreDialogTest() { ResultScreens::Register(world.engine); }

    BattleScoreResultDialog* Dialog() const
    {
        auto const dialogs = world.engine.FindObjectsOfType<BattleScoreResultDialog>();
        return dialogs.empty() ? nullptr : dialogs.front();
    }

    // The other lines are fixed: combo 12 for 1200, critical 3 for 300, damage count 5. The closed
    // flag is reset because a test may open several dialogs in a row.
    BattleScoreResultDialog& Open(std::int32_t score, std::int32_t rank, std::int32_t damageScore = -40)
    {
        closed = false;
        BattleScoreResultDialog::Open(std::make_shared<BattleScoreResultDialogData>(12, 1200, 3, 300, 5, damageScore, score, rank), false,
            {}, {}, [this](BattleScoreResultDialog*) { closed = true; });
        EXPECT_TRUE(world.RunUntil([&] { return Dialog() && Dialog()->IsOpened(); })) << "the breakdown opens";
        return *Dialog();
    }

    void TapBackground() { world.inspector.TapAt({ 3.0f, 3.0f }); }

    void TapThrough(BattleScoreResultDialog& dialog)
    {
        // One tap completes one part, with frames in between for the next to begin. The limit of
        // 20 ends the loop if the animation hangs.
        for (int taps = 0; taps < 20 && dialog.IsAnimating(); ++taps) {
            TapBackground();
            world.Frames(3);
        }
        ASSERT_FALSE(dialog.IsAnimating()) << "the taps complete every part";
    }

    void Leave()
    {
        ASSERT_EQ(world.inspector.Tap("ButtonClose").result, platform::ui::UiInspector::TapResult::Tapped);
        // Waits for the callback and for the object to be gone, since Dialog returns the first one
        // it finds.
        ASSERT_TRUE(world.RunUntil([&] { return closed && !Dialog(); })) << "the close button closes the breakdown";
    }

    // The digits drawn, the highest first, as the player reads them.
    static std::string Digits(BattleScoreResultDialog const& dialog)
    {
        auto const& num = dialog.GetParts().scoreNumUIParts;
        std::string digits;
        // The ones come first in imageNum, so reading runs backwards. Inactive images are unused
        // places: 998 has three active ones and reads "998", not "000998".
        for (auto image = num.imageNum.rbegin(); image != num.imageNum.rend(); ++image) {
            if (!(*image)->Object().ActiveSelf())
                continue;
            auto const& sprite = (*image)->GetSprite();
            // The digit is the last character of the sprite's name; a missing sprite reads "?",
            // which matches no expected text.
            digits += sprite ? sprite->name.substr(sprite->name.size() - 1) : "?";
        }
        return digits;
    }

    Testing::ScreensWorld world;
    bool closed { false };
};

TEST_F(ScoreDialogTest, TheTotalIsDrawnInDigitsWithinSixPlaces)
{
    struct Case {
        std::int32_t score;
        char const* digits;
        bool comma;
    };
    // 998 and 1001 sit on both sides of the comma's threshold. 2000000 and -40 lie outside the
    // range and end at 999999 and 0.
    std::vector<Case> const cases {
        { 7, "7", false },
        { 998, "998", false },
        { 1001, "1001", true },
        { 999999, "999999", true },
        { 2000000, "999999", true },
        { -40, "0", false },
        { 0, "0", false },
    };
    for (auto const& c : cases) {
        auto& dialog = Open(c.score, 2);
        // Checked before the first tap, while the total's own count has yet to run.
        EXPECT_EQ(Digits(dialog), "0") << "the total starts at 0";
        TapThrough(dialog);
        EXPECT_EQ(Digits(dialog), c.digits) << c.score;
        EXPECT_EQ(dialog.GetParts().scoreNumUIParts.imageComma->Object().ActiveSelf(), c.comma) << c.score;
        Leave();
    }
}

// The stamp's sprite by rank, and its sounds whether the player waits or taps.
TEST_F(ScoreDialogTest, TheRankStampLandsWithItsSoundsTappedOrNot)
{
    struct Case {
        std::int32_t rank;
        char const* sprite;
        bool top;
    };
    // Of these cases only rank 1 has the S effects. 0 and 7 get the None stamp, with the ordinary
    // sound.
    std::vector<Case> const cases {
        { 1, "UI_Score_RankStamp_S", true },
        { 2, "UI_Score_RankStamp_A", false },
        { 0, "UI_Score_RankStamp_None", false },
        { 7, "UI_Score_RankStamp_None", false },
    };
    for (auto const& c : cases) {
        // A tap cuts the animation short, so the sounds and the final scale must come out the same
        // as after waiting.
        for (bool tapped : { false, true }) {
            // The battle's unload stops the loop between two quests.
            Audio::AudioManager::OnStopLoopSE();
            // Sounds from the previous round would otherwise count in the checks below.
            world.ClearSounds();
            auto& dialog = Open(500, c.rank);
            auto const& stamp = dialog.GetParts().rankStampUIParts;
            // Setup is given the rank while opening, so the sprite is already right before the
            // stamp lands.
            EXPECT_EQ(stamp.imageStamp->GetSprite()->name, c.sprite) << "rank " << c.rank;
            if (tapped)
                TapThrough(dialog);
            else
                ASSERT_TRUE(world.RunUntil([&] { return !dialog.IsAnimating(); }, 300)) << "the parts run out by themselves";
            auto const label = "rank " + std::to_string(c.rank) + (tapped ? " tapped" : " waited");
            EXPECT_EQ(world.SoundPlayed("Audio_Se_StampS"), c.top) << label;
            EXPECT_EQ(world.SoundPlayed("Audio_Se_Stamp"), !c.top) << label;
            auto const& recorder = platform::engine::GameService<platform::audio::AudioRecorder>(world.engine);
            EXPECT_EQ(recorder.WasCalled("play", "Audio_Se_StampEffect"), c.top) << label;
            EXPECT_EQ(stamp.vfxRankS->ActiveSelf(), c.top) << label;
            EXPECT_EQ(stamp.imageStamp->GetTransform().LocalScale().x, 1.0f) << label;
            Leave();
        }
    }
}

TEST_F(ScoreDialogTest, ANegativeScoreIsRedFromItsFirstDrawAndCountsDown)
{
    auto& dialog = Open(100, 3, -40);
    auto const& damage = dialog.GetParts().damageUIParts;
    EXPECT_EQ(damage.textScore->GetText(), "<color=red>0</color>");
    // The combo score is positive and stays plain, which shows the red depends on the sign.
    EXPECT_EQ(dialog.GetParts().comboUIParts.textScore->GetText(), "0");
    // Into the third line's count.
    ASSERT_TRUE(world.RunUntil([&] { return damage.IsShowing(); }, 200));
    // Enough frames for the count to leave 0, as the minus sign below shows; the red tag has to
    // come with it.
    world.Frames(8);
    auto const midway = damage.textScore->GetText();
    EXPECT_TRUE(midway.starts_with("<color=red>-")) << midway;
    TapThrough(dialog);
    EXPECT_EQ(damage.textScore->GetText(), "<color=red>-40</color>");
    EXPECT_EQ(damage.textCount->GetText(), "5");
    EXPECT_EQ(dialog.GetParts().comboUIParts.textScore->GetText(), "1,200");
    Leave();
}

TEST_F(ScoreDialogTest, ClosingWaitsForTheStamp)
{
    auto& dialog = Open(100, 2);
    EXPECT_FALSE(dialog.GetParts().goCloseButton->ActiveSelf());
    // A single tap can't finish five parts, so closing must still be locked.
    TapBackground();
    world.Frames(3);
    EXPECT_FALSE(closed) << "a background tap before the end only completes a part";
    EXPECT_TRUE(dialog.IsAnimating());
    TapThrough(dialog);
    EXPECT_TRUE(dialog.GetParts().goCloseButton->ActiveSelf());
    Leave();
}

}
}

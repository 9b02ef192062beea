// The raid spawn effect on a stepped clock (its clip's length, a touch, no
// clip) and the announcement that follows it.

#include "platform/anim/Animator.h"
#include "platform/audio/AudioRecorder.h"
#include "platform/engine/GameService.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Text.h"
#include "platform/ui/TouchInput.h"
#include "platform/ui/UiInspector.h"
#include "raid/spawn/RaidSpawnConfirmDialog.h"
#include "raid/spawn/RaidSpawnResultDialog.h"
#include "raid/testing/RaidWorld.h"

#include <gtest/gtest.h>

#include <optional>

namespace Brenmar::Menu {
namespace {

using Testing::RaidWorld;

// Quarter-second frames keep the effect's timer exact in float.
constexpr float Frame = 0.25f;

class RaidSpawnDialogsTest : public ::testing::Test {
protected:
    enum class Effect { Played, Removed, WithoutAnimator };

    // Opens the effect, then steps quarter seconds until it closes; the step
    // it closed on (1 is the first after it opened). A touch ends on step
    // `touchAt`: the finger goes down a step before (a press and its release
    // take a frame each).
    std::optional<int> ClosingStep(Effect effect, std::optional<int> touchAt = std::nullopt)
    {
        RaidSpawnResultDialog::Open(nullptr, false, [&engine = world.engine, effect](RaidSpawnResultDialog* dialog) {
            auto* vfx = dialog->vfx.Get();
            if (!vfx || effect == Effect::Played)
                return;
            if (effect == Effect::Removed) {
                engine.Destroy(*vfx);
                dialog->vfx = {};
            } else if (auto* animator = vfx->GetComponent<platform::anim::Animator>()) {
                engine.Destroy(*animator);
            }
        });
        bool const opened = platform::engine::RunUntil(
            world.engine, 40, [&] { return world.Find<RaidSpawnResultDialog>() && world.Find<RaidSpawnResultDialog>()->IsOpened(); }, Frame);
        EXPECT_TRUE(opened) << "the effect did not open";
        auto& touch = platform::engine::GameService<platform::ui::TouchInput>(world.engine);
        for (int step = 1; step <= 20; ++step) {
            if (touchAt && *touchAt == step + 1)
                touch.Press({ 100.0f, 100.0f });
            if (touchAt && *touchAt == step)
                touch.Release();
            world.engine.Step(Frame);
            auto* dialog = world.Find<RaidSpawnResultDialog>();
            if (!dialog || dialog->IsClosing()) {
                EXPECT_TRUE(world.Gone<RaidSpawnResultDialog>());
                return step;
            }
        }
        return std::nullopt;
    }

    RaidWorld world;
};

TEST_F(RaidSpawnDialogsTest, TheEffectClosesAfterItsClipOrOnATouch)
{
    struct Case {
        char const* name;
        Effect effect;
        std::optional<int> touchAt;
        int closedOn;
    };
    Case const cases[] = {
        // The 1.0 s clip: the opening frame counts 0.25, so the timer reads
        // 1.0 after step 3 and 1.25 after step 4; step 5 finds it past the end.
        { "the clip runs out", Effect::Played, std::nullopt, 5 },
        { "a touch on step 3", Effect::Played, 3, 3 },
        { "no effect", Effect::Removed, std::nullopt, 1 },
        { "an effect without animator", Effect::WithoutAnimator, std::nullopt, 1 },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ClosingStep(c.effect, c.touchAt), std::optional<int>(c.closedOn));
    }
    EXPECT_TRUE(platform::engine::GameService<platform::audio::AudioRecorder>(world.engine).WasCalled("one-shot", "Audio_Se_RaidSpawn"));
    EXPECT_TRUE(world.Logged("RaidSpawnResultDialog: the effect has no animator"));
}

// The effect's full-screen panel lets the touch through to the dialog's
// background, so nothing on the screen lies under a control by accident.
TEST_F(RaidSpawnDialogsTest, TheEffectsPanelLeavesTheTouchToTheBackground)
{
    RaidSpawnResultDialog::Open(nullptr, false, {});
    ASSERT_TRUE(platform::engine::RunUntil(
        world.engine, 40, [&] { return world.Find<RaidSpawnResultDialog>() && world.Find<RaidSpawnResultDialog>()->IsOpened(); }, Frame));
    platform::ui::UiInspector inspector(world.engine);
    auto const* background = inspector.FindSelectable("DialogBg");
    ASSERT_NE(background, nullptr);
    auto const outcome = inspector.Check(*background);
    EXPECT_EQ(outcome.result, platform::ui::UiInspector::TapResult::Tapped) << "taken by " << outcome.blockedBy;
}

TEST_F(RaidSpawnDialogsTest, TheAnnouncementNamesTheBossAndItsEscapeTimeWrittenOnce)
{
    for (std::string_view tap : { "ButtonOK", "ButtonCancel" }) {
        SCOPED_TRACE(tap);
        std::optional<bool> canceled;
        RaidSpawnConfirmDialog::Open(std::make_shared<RaidSpawnConfirmDialogData>("魔狼", 5400), false, {}, {},
            [&](RaidSpawnConfirmDialog* dialog) { canceled = dialog->IsCanceled(); });
        auto* dialog = world.OpenedDialog<RaidSpawnConfirmDialog>();
        ASSERT_NE(dialog, nullptr);
        auto texts = [&] {
            return dialog->textBossName->GetText() + dialog->textComeOut->GetText() + "|" + dialog->textEscape1->GetText()
                + dialog->textEscapeTime->GetText() + dialog->textEscape2->GetText();
        };
        EXPECT_EQ(texts(), "「魔狼」が出現しました。|逃亡まで01:30:00です。");
        world.engine.Step(60.0f);
        EXPECT_EQ(dialog->textEscapeTime->GetText(), "01:30:00") << "written once, not counted down";
        world.Tap(tap);
        ASSERT_TRUE(world.Gone<RaidSpawnConfirmDialog>());
        ASSERT_TRUE(canceled.has_value());
        EXPECT_EQ(*canceled, tap == "ButtonCancel");
    }
}

}
}

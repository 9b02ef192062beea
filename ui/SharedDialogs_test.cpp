/*
 * Checks the web view, tutorial and rank up dialogs, the first and last of them in a running menu
 * world. Opening takes frames: a callback stores the dialog in a reference, and the test runs the
 * world until that is set or a frame count is used up. A second callback reports the close, which
 * lets the tests tell the start of closing from its end.
 */
#include "platform/anim/Animator.h"
#include "platform/device/WebView.h"
#include "platform/engine/GameService.h"
#include "platform/engine/TestSupport.h"
#include "platform/ui/Button.h"
#include "platform/ui/TouchInput.h"
#include "ui/UserRankSource.h"
#include "ui/TutorialDialog.h"
#include "ui/UserRankUpDialog.h"
#include "ui/WebViewDialog.h"
#include "ui/testing/MenuTestWorld.h"

#include <gtest/gtest.h>

namespace Brenmar::Menu {
namespace {

using platform::engine::Ref;
using testing::MenuTestWorld;

class WebViewDialogTest : public ::testing::Test {
protected:
    MenuTestWorld world;
    // Declared after `world` because it is initialised from the world's services. The tests read
    // this service to see what the dialog did to the page.
    platform::device::WebView& view = world.engine.Services().GetOrCreate<platform::device::WebView>();
};

TEST_F(WebViewDialogTest, ThePageFollowsTheFrameShowsWhenOpenAndGoesWhenTheCloseBegins)
{
    Ref<WebViewDialog> dialog;
    bool closed = false;
    WebViewDialog::Open(std::make_shared<WebViewDialog::DialogData>("https://example.test/html/help/rank.html"), false, {},
        [&](WebViewDialog* opened) { dialog = opened; }, [&](WebViewDialog*) { closed = true; });
    ASSERT_TRUE(world.RunUntil([&] { return static_cast<bool>(dialog); }));
    EXPECT_EQ(view.LoadedUrl(), "https://example.test/html/help/rank.html");
    EXPECT_TRUE(view.IsVisible());
    auto const& calls = view.Recorder().Calls();
    ASSERT_GE(calls.size(), 4u);
    // The order matters as much as the calls: the frame is set and the page loaded before it is
    // shown, so it does not appear at a wrong place or size.
    EXPECT_EQ(calls[0].name, "ClearCache");
    EXPECT_EQ(calls[1].name, "SetFrame");
    EXPECT_EQ(calls[2].name, "Load");
    EXPECT_EQ(calls[3].name, "Show");
    EXPECT_GT(view.Frame().width, 0.0f);

    dialog->Close(false);
    EXPECT_FALSE(view.IsVisible()) << "hidden at the start of the out transition";
    // Hiding the page comes at once, but the closed callback waits for the out transition, so it
    // must not have run yet.
    EXPECT_FALSE(closed);
    ASSERT_TRUE(world.RunUntil([&] { return closed; }));
}

TEST_F(WebViewDialogTest, IgnoringTimeOpensAndClosesWhileTheGameIsStopped)
{
    for (bool ignoreTime : { true, false }) {
        SCOPED_TRACE(ignoreTime ? "unscaled" : "scaled");
        // At a time scale of 0 a scaled transition makes no progress. Within the 30 frames only
        // the dialog that ignores time can open, and later close.
        world.engine.GetTime().SetTimeScale(0.0f);
        Ref<WebViewDialog> dialog;
        bool closed = false;
        WebViewDialog::Open(std::make_shared<WebViewDialog::DialogData>("https://example.test/", ignoreTime), false, {},
            [&](WebViewDialog* opened) { dialog = opened; }, [&](WebViewDialog*) { closed = true; });
        world.Frames(30);
        EXPECT_EQ(static_cast<bool>(dialog), ignoreTime);
        if (dialog) {
            dialog->Close(false);
            world.Frames(30);
            EXPECT_TRUE(closed);
        }
        // With time running again the scaled dialog can finish opening and is then force closed.
        // This has to happen within the round, because the callbacks refer to locals that end with
        // it.
        world.engine.GetTime().SetTimeScale(1.0f);
        world.Frames(30);
        if (dialog)
            dialog->OnForceClose();
        world.Frames(1);
    }
}

TEST_F(WebViewDialogTest, AForceClosedPageDoesNotStayOnScreen)
{
    Ref<WebViewDialog> dialog;
    WebViewDialog::Open(std::make_shared<WebViewDialog::DialogData>("https://example.test/"), false, {},
        [&](WebViewDialog* opened) { dialog = opened; });
    ASSERT_TRUE(world.RunUntil([&] { return static_cast<bool>(dialog); }));
    world.controller->OnForceCloseDialogs();
    // A single frame is given, so the page has to go without waiting for an out transition.
    world.Frames(1);
    EXPECT_FALSE(view.IsVisible());
    EXPECT_EQ(view.Recorder().Count("Close"), 1u);
}

TEST(TutorialDialogIds, TheSetsIdWithAPageSuffixAfterTheFirst)
{
    EXPECT_EQ(TutorialDialog::TutorialImageId(HelpImageId::Battle, 0), std::optional<std::string>("Icon_Tutorial_Battle"));
    EXPECT_EQ(TutorialDialog::TutorialImageId(HelpImageId::Battle, 2), std::optional<std::string>("Icon_Tutorial_Battle_2"));
    // The text of the id comes from a mapping and not from the enumerator's name, so the two may
    // differ as they do here. Index 0 gives the bare id, and an id without images gives none
    // instead of a made-up name.
    EXPECT_EQ(TutorialDialog::TutorialImageId(HelpImageId::EditWardane, 1), std::optional<std::string>("Icon_Tutorial_BrenmarUpgrade_1"));
    EXPECT_EQ(TutorialDialog::TutorialImageId(static_cast<HelpImageId>(9), 0), std::nullopt);
}

class UserRankUpDialogTest : public ::testing::Test {
protected:
    struct Rank : UserRankSource {
        std::int32_t UserRank() const override { return 7; }
    };

    // Registered before any test body runs, so a dialog asking the services for the user's rank
    // gets 7.
    UserRankUpDialogTest() { world.engine.Services().Set<UserRankSource>(std::make_shared<Rank>()); }

    // Returns null if the dialog does not open in time, so callers assert on the result before
    // using it.
    UserRankUpDialog* OpenAndWait()
    {
        UserRankUpDialog::Open(nullptr, false, {}, [&](UserRankUpDialog* dialog) { opened = dialog; },
            [&](UserRankUpDialog* dialog) { closedCanceled.push_back(dialog->IsCanceled()); });
        EXPECT_TRUE(world.RunUntil([&] { return static_cast<bool>(opened); })) << "the dialog opens";
        return opened.Get();
    }

    MenuTestWorld world;
    Ref<UserRankUpDialog> opened;
    // One entry for each close, holding whether it counted as cancelled; empty means no dialog has
    // closed yet.
    std::vector<bool> closedCanceled;
};

TEST_F(UserRankUpDialogTest, NoTouchClosesItBeforeTheEffectEnds)
{
    EXPECT_EQ(UserRankUpDialog::PlateAssetId(6), "Icon_RankUPEffect_6");
    auto* dialog = OpenAndWait();
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(world.log.Has("sound:effect"));
    EXPECT_TRUE(dialog->vfxAnimator->Object().ActiveSelf());
    EXPECT_FALSE(dialog->btnClose->Object().ActiveSelf());
    auto& touch = platform::engine::GameService<platform::ui::TouchInput>(world.engine);
    // Ten taps spread over 30 frames all fall within the effect. The 40 frames after them take it
    // past its end, when the close button appears and a tap counts.
    for (int i = 0; i < 10; ++i) {
        touch.Press({ 100.0f, 100.0f });
        touch.Release();
        world.Frames(3);
    }
    EXPECT_TRUE(closedCanceled.empty()) << "taps during the 2 s effect do nothing";
    world.Frames(40);
    EXPECT_TRUE(dialog->btnClose->Object().ActiveSelf());
    touch.Press({ 100.0f, 100.0f });
    touch.Release();
    world.Frames(2);
    EXPECT_EQ(closedCanceled, std::vector<bool> { true }) << "it vanishes at once (FadeOpneOnly)";
}

TEST_F(UserRankUpDialogTest, ATouchHeldFromBeforeTheEndClosesItWhenLifted)
{
    ASSERT_TRUE(OpenAndWait());
    auto& touch = platform::engine::GameService<platform::ui::TouchInput>(world.engine);
    // Pressed during the effect and held for 90 frames, well past its end. Only the release closes
    // the dialog, even though the press came too early to count by itself.
    touch.Press({ 100.0f, 100.0f });
    world.Frames(90);
    EXPECT_TRUE(closedCanceled.empty()) << "a finger that is merely down is not a touch of the screen";
    touch.Release();
    world.Frames(1);
    EXPECT_EQ(closedCanceled, std::vector<bool> { true });
}

}
}

/*
 * Opens the prompt in a test world and tries to close it by touch, by its inherited button
 * handlers, by a force close and by the back button, during and after its opening. The store page
 * is a recording service, so the tests count how often it was opened instead of leaving the
 * application. StillOpen is the shared check: it has to hold after each attempt.
 */
#include "screens/connecting/AppliStorePromptDialog.h"

#include "data/DB.h"
#include "platform/device/StorePage.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Text.h"
#include "screens/parts/testing/ScreensWorld.h"

#include <gtest/gtest.h>

namespace Brenmar::Menu {
namespace {

using platform::ui::UiInspector;

constexpr char const* PromptText = "新しいバージョンがあります。\nストアから更新を行ってください。";

class AppliStorePromptDialogTest : public ::testing::Test {
protected:
    AppliStorePromptDialogTest()
    {
        world.engine.Log().SetEcho(false);
        AppliStorePromptDialog::RegisterScene(world.engine);
    }

    AppliStorePromptDialog* Prompt() const { return world.controller->goOverlayDialogRoot->GetComponentInChildren<AppliStorePromptDialog>(); }
    // Being present is not enough: a prompt that has begun to close, or whose object is inactive,
    // counts as closed.
    bool StillOpen() const
    {
        auto* prompt = Prompt();
        return prompt && prompt->IsOpened() && !prompt->IsClosing() && prompt->Object().ActiveInHierarchy();
    }

    Testing::ScreensWorld world;
    int closings { 0 };
    // Declared after world, since members are initialised in that order and this reference comes
    // from the world's engine.
    platform::device::StorePage& store { world.engine.Services().GetOrCreate<platform::device::StorePage>() };
};

TEST_F(AppliStorePromptDialogTest, NothingClosesItAndEachTapOpensTheStoreAgain)
{
    AppliStorePromptDialog::Open(std::make_shared<AppliStorePromptDialog::DialogData>(PromptText), false, {}, {},
        [this](AppliStorePromptDialog*) { ++closings; });
    ASSERT_TRUE(world.RunUntil([&] { return StillOpen(); }));
    EXPECT_EQ(Prompt()->textMessage->GetText(), PromptText);

    // The background, the framework's close buttons, a force close of the ordinary dialogs, the back bar under it.
    world.inspector.TapAt({ 20.0f, 20.0f });
    // Gives a close that was wrongly accepted the time to run before the final check.
    world.Frames(30);
    Prompt()->OnOKButtonTapped();
    Prompt()->OnCancelButtonTapped();
    world.controller->OnForceCloseDialogs();
    world.Frames(30);
    // Blocked shows that the prompt covers the back button, so the tap does not reach it.
    EXPECT_EQ(world.inspector.Tap("ButtonBack").result, UiInspector::TapResult::Blocked);
    world.Frames(30);
    EXPECT_TRUE(StillOpen());
    EXPECT_EQ(closings, 0);

    for (int tap = 1; tap <= 2; ++tap) {
        // Cleared on each pass, so the second tap has to play a sound of its own.
        world.ClearSounds();
        EXPECT_EQ(world.inspector.Tap("ButtonOpenAppStore").result, UiInspector::TapResult::Tapped);
        EXPECT_TRUE(world.SoundPlayed("Audio_Se_Tap"));
        EXPECT_EQ(store.LastOpened(), Data::DB::DefaultUrlGoogleStore);
        EXPECT_EQ(store.Recorder().Count("Open"), static_cast<std::size_t>(tap));
        world.Frames(10);
        EXPECT_TRUE(StillOpen());
    }
}

TEST_F(AppliStorePromptDialogTest, AForceCloseWhileItIsStillOpeningDoesNotStopIt)
{
    AppliStorePromptDialog::Open(std::make_shared<AppliStorePromptDialog::DialogData>(PromptText));
    // Sent before a single frame has run, while the prompt is still on its way in.
    world.controller->OnForceCloseDialogs();
    ASSERT_TRUE(world.RunUntil([&] { return StillOpen(); }));
    EXPECT_EQ(world.inspector.Tap("ButtonOpenAppStore").result, UiInspector::TapResult::Tapped);
    EXPECT_EQ(store.Recorder().Count("Open"), 1u);
    // The opening's hold on the lock was let go.
    EXPECT_FALSE(world.controller->IsInTransition());
}

}
}

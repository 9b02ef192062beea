/*
 * Takes one dialog class through opening and closing in a test world, and checks the order of its
 * steps, its outcome and what the controller holds afterwards. The dialog writes its virtual steps
 * into the world's log, while the opener's callbacks fill a record, so the tests can compare what
 * the dialog did with what its opener was told. Loading, timed transitions and destruction need
 * frames to pass. A test therefore opens, runs frames until a step or callback appears, acts, and
 * runs frames again before checking the result.
 */
#include "ui/DialogBase.h"

#include "platform/engine/TestSupport.h"
#include "platform/ui/CanvasGroup.h"
#include "ui/DialogCanvas.h"
#include "ui/DialogLayout.h"
#include "ui/DialogTemplate.h"
#include "ui/testing/MenuTestWorld.h"

#include <gtest/gtest.h>

namespace Brenmar::Menu {
namespace {

using platform::engine::Ref;
using platform::engine::Routine;
using testing::MenuTestWorld;

// The defaults give the plain case, Pop on scaled time with no waiting and no fatal close, so a
// test sets just the field it is about.
class RecordingDialogData : public DialogDataBase {
public:
    DialogTransition transition { DialogTransition::Pop };
    bool unscaled { false };
    // Frames waited between the "OnPrepare" and "Prepared" entries; a value above 0 gives a test
    // time to act during the preparation.
    int prepareFrames { 0 };
    bool fatalOnClose { false };
};

// A dialog that writes its steps as "Step" into the world's log.
class RecordingDialog : public DialogBase<RecordingDialog, RecordingDialogData> {
public:
    static constexpr char const* ClassName = "RecordingDialog";

    // The continuation of a waiting close. The dialog never runs it itself, so it stays in its
    // closing state until a test does.
    Action pendingClose;

    void Log(std::string step) { MenuTestWorld::LogOf(GetEngine()).Add(std::move(step)); }
    // Open may be called without data, so this and the next override fall back to what the base
    // returns: Pop and scaled time.
    DialogTransition Transition() const override { return dialogData ? dialogData->transition : DialogTransition::Pop; }
    bool IsUnscaledTime() const override { return dialogData && dialogData->unscaled; }
    void OnOpen() override { Log("OnOpen"); }
    void OnOpened() override { Log("OnOpened"); }
    void OnShow() override { Log("OnShow"); }
    void OnClose() override
    {
        Log("OnClose");
        // The mark has to be set during the close: BeginClose clears it just before calling
        // OnClose, and the way out reads it after OnClosed.
        if (dialogData && dialogData->fatalOnClose)
            SetIsClosingFatalError(true);
    }
    void OnClosed() override { Log("OnClosed"); }
    void OnCloseCancel() override { Log("OnCloseCancel"); }
    void OnCloseWaitCompleted(Action onCompleted) override
    {
        // The base would call back at once. Keeping the action instead holds the close between
        // BeginClose and FinishClose.
        Log("OnCloseWaitCompleted");
        pendingClose = std::move(onCompleted);
    }
    Routine OnPrepare() override { return Prepare(this, dialogData ? dialogData->prepareFrames : 0); }

    static void RegisterScene(platform::engine::Engine& engine)
    {
        // The builder logs "build" on each run, so counting that entry tells how many scenes were
        // built.
        engine.RegisterScene(ClassName, [](platform::engine::Engine& e, platform::engine::Scene&) {
            MenuTestWorld::LogOf(e).Add("build");
            DialogLayout::Frame frame;
            DialogLayout::Build<RecordingDialog>(e, frame, DialogTemplate::TemplatePath); // the empty pattern's panel
        });
    }

private:
    // The frame count is copied into the coroutine, so later changes to the data do not affect it.
    // The dialog is a plain pointer and has to be alive whenever the routine resumes.
    static Routine Prepare(RecordingDialog* self, int frames)
    {
        self->Log("OnPrepare");
        co_await platform::engine::WaitFrames(frames);
        self->Log("Prepared");
    }
};

// What the opener's callbacks reported. The Refs turn null once their dialogs are destroyed, so a
// test can still ask about a dialog that has gone.
struct Opened {
    std::vector<Ref<RecordingDialog>> opened;
    int closedCalls { 0 };
    // Copied inside the callback, because the dialog is destroyed right after it and cannot be
    // asked later.
    std::vector<bool> closedCanceled;
};

// Each test gets a fresh fixture, but the cases looped over within one test share its world and
// record, so they clear whatever they read.
class DialogBaseTest : public ::testing::Test {
protected:
    // The scene must be registered before the first Open, which is refused for a name the engine
    // does not know.
    DialogBaseTest() { RecordingDialog::RegisterScene(world.engine); }

    // Starts an opening without waiting for it. The record is filled from onOpened, not onOpen, so
    // an entry in it means the in transition has ended.
    void Open(std::shared_ptr<RecordingDialogData> data = std::make_shared<RecordingDialogData>(), bool isAlert = false, bool wait = false)
    {
        RecordingDialog::Open(
            std::move(data), isAlert, {}, [this](RecordingDialog* dialog) { record.opened.emplace_back(dialog); },
            [this](RecordingDialog* dialog) {
                ++record.closedCalls;
                record.closedCanceled.push_back(dialog->IsCanceled());
            },
            wait);
    }
    // Returns the dialog this call opened, or null if it did not appear in time. The expectation
    // alone does not stop the test, so callers must allow for null.
    RecordingDialog* OpenAndWait(std::shared_ptr<RecordingDialogData> data = std::make_shared<RecordingDialogData>(), bool isAlert = false,
        bool wait = false)
    {
        // Earlier dialogs stay in the record, so the wait is for growth: with one entry already
        // there it ends at two, and the last one is the new dialog.
        std::size_t const before = record.opened.size();
        Open(std::move(data), isAlert, wait);
        EXPECT_TRUE(world.RunUntil([&] { return record.opened.size() > before; })) << "the dialog reaches OnOpen";
        return record.opened.size() > before ? record.opened.back().Get() : nullptr;
    }

    MenuTestWorld world;
    Opened record;
};

TEST_F(DialogBaseTest, TheOpeningRoadPlacesPreparesFillsAndShowsInOrder)
{
    Open();
    // No frame has run yet, so the transition lock and the touch blocker must have been taken
    // inside Open itself.
    EXPECT_TRUE(world.controller->IsInTransition());
    EXPECT_TRUE(world.controller->goTochBlocker->ActiveSelf());
    ASSERT_TRUE(world.RunUntil([&] { return !record.opened.empty(); }));
    // OnOpen comes before OnShow: the dialog fills itself while still hidden.
    EXPECT_TRUE(world.log.InOrder({ "build", "OnPrepare", "Prepared", "OnOpen", "OnShow", "OnOpened" })) << world.log.Joined();
    auto* dialog = record.opened.front().Get();
    EXPECT_EQ(dialog->Object().Parent(), world.controller->goOverlayDialogRoot.Get());
    EXPECT_EQ(dialog->Object().Name(), "RecordingDialog");
    EXPECT_FALSE(world.engine.FindLoadedScene("RecordingDialog")) << "the dialog's scene is gone once it is shown";
    EXPECT_FALSE(world.controller->IsInTransition());
    EXPECT_FALSE(world.controller->goTochBlocker->ActiveSelf());
    EXPECT_TRUE(dialog->IsOpened());
}

// OK and Cancel ignore the background switch. A background tap checks it first and then takes the
// cancel path, so with closing disabled it reaches OnCloseCancel only if background closing is on.
TEST_F(DialogBaseTest, CloseTable)
{
    enum class Tap {
        OK,
        Cancel,
        Background,
    };
    struct Case {
        Tap tap;
        bool enableClose;
        bool enableBgClose;
        bool closed;
        bool canceled;
        // The one sound expected in the log; null means that neither sound may be there.
        char const* sound;
        bool closeCancel;
    };
    Case const cases[] = {
        { Tap::OK, true, true, true, false, "sound:tap", false },
        { Tap::OK, false, true, false, false, nullptr, true },
        { Tap::Cancel, true, true, true, true, "sound:cancel", false },
        { Tap::Cancel, false, true, false, false, nullptr, true },
        { Tap::Background, true, true, true, true, "sound:cancel", false },
        { Tap::Background, true, false, false, false, nullptr, false },
        { Tap::Background, false, true, false, false, nullptr, true },
        { Tap::Background, false, false, false, false, nullptr, false },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(::testing::Message() << "tap " << static_cast<int>(c.tap) << " close " << c.enableClose << " bg " << c.enableBgClose);
        // The expected count of closings is 0 or 1 per row, so those of earlier rows must not add
        // up.
        record = {};
        auto* dialog = OpenAndWait();
        ASSERT_TRUE(dialog);
        Ref<RecordingDialog> alive(dialog);
        dialog->SetIsEnableClose(c.enableClose);
        dialog->SetIsEnableBgClose(c.enableBgClose);
        // Drops the entries of the opening, so that what is found below was caused by the tap.
        world.log.calls.clear();
        switch (c.tap) {
        case Tap::OK:
            dialog->OnOKButtonTapped();
            break;
        case Tap::Cancel:
            dialog->OnCancelButtonTapped();
            break;
        case Tap::Background:
            dialog->OnBgButtonTapped();
            break;
        }
        // The way out of Pop takes 0.25 s, or 7.5 frames at 30 a second; 15 leave room for the
        // destruction too.
        world.Frames(15);
        EXPECT_EQ(record.closedCalls, c.closed ? 1 : 0);
        EXPECT_EQ(!alive, c.closed);
        if (c.closed) {
            EXPECT_EQ(record.closedCanceled.front(), c.canceled);
        }
        EXPECT_EQ(world.log.Has("sound:tap") || world.log.Has("sound:cancel"), c.sound != nullptr);
        if (c.sound) {
            EXPECT_TRUE(world.log.Has(c.sound));
        }
        EXPECT_EQ(world.log.Has("OnCloseCancel"), c.closeCancel);
        // A refused tap leaves the dialog open. A force close removes it whatever the two switches
        // say, so the next row starts clean.
        if (alive)
            alive->OnForceClose();
        world.Frames(1);
    }
}

// The OK tap sets isClosing at once, so the three later calls return before they can play a sound
// or change the outcome. Even Close(true) leaves canceled at false.
TEST_F(DialogBaseTest, OkCancelAndBackgroundInOneFrameCloseOnceWithTheFirstOutcome)
{
    auto* dialog = OpenAndWait();
    dialog->OnOKButtonTapped();
    dialog->OnCancelButtonTapped();
    dialog->OnBgButtonTapped();
    dialog->Close(true);
    world.Frames(15);
    EXPECT_EQ(record.closedCalls, 1);
    EXPECT_EQ(record.closedCanceled, std::vector<bool> { false });
    EXPECT_EQ(world.log.Count("OnClose"), 1u);
    EXPECT_EQ(world.log.Count("sound:tap"), 1u);
    EXPECT_FALSE(world.log.Has("sound:cancel"));
}

TEST_F(DialogBaseTest, TapsBeforeTheDialogIsOpenAreIgnored)
{
    Open();
    // OnShow logged while the record is empty marks the time of the in transition, when the dialog
    // is visible but not yet open.
    ASSERT_TRUE(world.RunUntil([&] { return world.log.Has("OnShow"); }));
    ASSERT_TRUE(record.opened.empty());
    auto* dialog = world.controller->goOverlayDialogRoot->GetComponentInChildren<RecordingDialog>();
    ASSERT_TRUE(dialog);
    // Calling the handler directly goes past the canvas group, so this tests the handler's own
    // check of m_isOpened.
    dialog->OnOKButtonTapped();
    EXPECT_FALSE(dialog->IsClosing()) << "the road is still showing it";
    ASSERT_TRUE(world.RunUntil([&] { return !record.opened.empty(); }));
    dialog->OnOKButtonTapped();
    EXPECT_TRUE(dialog->IsClosing());
}

TEST_F(DialogBaseTest, WaitOnCloseCompletedLeavesTheCloseToTheDialog)
{
    auto* dialog = OpenAndWait(std::make_shared<RecordingDialogData>(), false, true);
    Ref<RecordingDialog> alive(dialog);
    dialog->OnOKButtonTapped();
    // Twice the frames that the other tests allow a close, so it is the pending callback that
    // keeps the dialog there.
    world.Frames(30);
    EXPECT_TRUE(alive) << "it stays until its own work calls back";
    EXPECT_TRUE(world.log.Has("OnCloseWaitCompleted"));
    EXPECT_FALSE(world.log.Has("OnClose"));
    EXPECT_EQ(record.closedCalls, 0);
    // A copy held by the test, so the function being run does not live inside the dialog it
    // closes.
    auto next = alive->pendingClose;
    next();
    next(); // a second call back is harmless
    world.Frames(15);
    EXPECT_FALSE(alive);
    // One call although the continuation ran twice, because m_outStarted turns the second away.
    EXPECT_EQ(record.closedCalls, 1);
}

// Both dialogs are marked fatal by hand before Close. Only the first marks itself again in
// OnClose, so it leaves the count at 0 and the second brings it to 1.
TEST_F(DialogBaseTest, AFatalCloseSkipsTheOpenersCallbackButNotOnClosed)
{
    auto data = std::make_shared<RecordingDialogData>();
    data->fatalOnClose = true;
    auto* dialog = OpenAndWait(data);
    Ref<RecordingDialog> alive(dialog);
    dialog->SetIsClosingFatalError(true);
    dialog->Close(false);
    world.Frames(15);
    EXPECT_FALSE(alive);
    EXPECT_TRUE(world.log.Has("OnClosed"));
    EXPECT_EQ(record.closedCalls, 0);

    // Close resets the flag first: only work done during the close sets it.
    auto* plain = OpenAndWait();
    plain->SetIsClosingFatalError(true);
    plain->Close(false);
    world.Frames(15);
    EXPECT_EQ(record.closedCalls, 1);
}

TEST_F(DialogBaseTest, ForceCloseSparesAlertDialogsAndNeverCallsOnClosed)
{
    Ref<RecordingDialog> ordinary(OpenAndWait());
    Ref<RecordingDialog> alert(OpenAndWait(std::make_shared<RecordingDialogData>(), true));
    ASSERT_TRUE(ordinary && alert);
    EXPECT_EQ(alert->Object().Parent(), world.controller->goAlertDialogRoot.Get());
    world.controller->OnForceCloseDialogs();
    world.Frames(1);
    EXPECT_FALSE(ordinary);
    EXPECT_TRUE(alert);
    EXPECT_EQ(record.closedCalls, 0);
    // OnForceClose destroys the object without going through BeginClose, so neither closing step
    // runs.
    EXPECT_FALSE(world.log.Has("OnClose"));
    EXPECT_FALSE(world.log.Has("OnClosed"));

    // A dialog already closing is left to finish its close.
    alert->Close(false);
    // Returns at once because isClosing is set. Without that check the object would be gone before
    // the opener's callback ran.
    alert->OnForceClose();
    world.Frames(15);
    EXPECT_EQ(record.closedCalls, 1);
}

TEST_F(DialogBaseTest, ForceCloseWhileOpeningEndsTheRoadAndReleasesTheLock)
{
    struct Case {
        char const* what;
        char const* closeAfter;
    };
    // An empty step means no waiting: the force close follows Open before any frame has run.
    Case const cases[] = {
        { "during OnPrepare", "OnPrepare" },
        { "before the show ends", "OnShow" },
        { "while its scene still loads", "" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.what);
        // Entries left by the previous case would satisfy the wait below too early.
        world.log.calls.clear();
        auto data = std::make_shared<RecordingDialogData>();
        data->prepareFrames = 5;
        Open(data);
        if (*c.closeAfter) {
            ASSERT_TRUE(world.RunUntil([&] { return world.log.Has(c.closeAfter); }));
        }
        world.controller->OnForceCloseDialogs();
        // The checks that follow are about things that must not happen, so the opening gets time
        // in which it could still go on.
        world.Frames(30);
        EXPECT_FALSE(world.controller->IsInTransition());
        EXPECT_FALSE(world.controller->goTochBlocker->ActiveSelf());
        EXPECT_FALSE(world.log.Has("OnOpened"));
        EXPECT_FALSE(world.controller->goOverlayDialogRoot->GetComponentInChildren<RecordingDialog>());
    }
}

TEST_F(DialogBaseTest, ForceCloseAlsoReachesAnOpeningWaitingForItsClassesScene)
{
    // The second waits until the first has given its scene back; it is on its way all the same.
    Open();
    Open();
    // No frame has run since the two openings, so this single call has to end both of them.
    world.controller->OnForceCloseDialogs();
    world.Frames(30);
    EXPECT_FALSE(world.log.Has("OnOpened")) << world.log.Joined();
    EXPECT_FALSE(world.controller->goOverlayDialogRoot->GetComponentInChildren<RecordingDialog>());
    EXPECT_FALSE(world.controller->IsInTransition());
    EXPECT_FALSE(world.controller->goTochBlocker->ActiveSelf());
}

TEST_F(DialogBaseTest, TwoQuickOpeningsOfOneClassEachGetTheirOwnDialog)
{
    Open();
    Open();
    // A frame later the first two are still on their way, as Pop alone needs about 0.25 s, so the
    // third joins openings in progress.
    world.Frames(1);
    Open();
    ASSERT_TRUE(world.RunUntil([&] { return record.opened.size() == 3; }));
    EXPECT_NE(record.opened[0].Get(), record.opened[1].Get());
    EXPECT_NE(record.opened[1].Get(), record.opened[2].Get());
    EXPECT_EQ(world.log.Count("build"), 3u);
    EXPECT_EQ(world.controller->goOverlayDialogRoot->GetComponentsInChildren<RecordingDialog>().size(), 3u);
    world.Frames(2);
    EXPECT_FALSE(world.controller->IsInTransition());
    for (auto const& dialog : record.opened)
        dialog->Close(false);
    // Enough only because the three go out side by side: one after another they would need 3 x 7.5
    // = 22.5 frames.
    world.Frames(15);
    EXPECT_EQ(record.closedCalls, 3);
}

TEST_F(DialogBaseTest, AnUnknownDialogIsRefusedWithoutTouchingTheLock)
{
    // Calls the controller directly, since RecordingDialog::Open passes its own ClassName. The
    // refusal is immediate, so no frames are needed before the checks.
    world.controller->OpenDialog<RecordingDialog, RecordingDialogData>("NoSuchDialog", false, {}, {}, {});
    EXPECT_FALSE(world.controller->IsInTransition());
    EXPECT_TRUE(world.HasLogLine("'NoSuchDialog': no scene of that name"));

    // A scene that exists but holds no dialog of the class asked for.
    world.engine.RegisterScene("NotADialog", [](platform::engine::Engine& e, platform::engine::Scene&) { e.CreateObject("Nothing"); });
    world.controller->OpenDialog<RecordingDialog, RecordingDialogData>("NotADialog", false, {}, {}, {});
    // This time the mismatch shows only once the scene has loaded, so the lock has been taken and
    // must be given back, and the scene unloaded.
    world.Frames(5);
    EXPECT_FALSE(world.controller->IsInTransition());
    EXPECT_FALSE(world.controller->goTochBlocker->ActiveSelf());
    EXPECT_TRUE(world.HasLogLine("holds no dialog"));
    EXPECT_FALSE(world.engine.FindLoadedScene("NotADialog"));
}

TEST_F(DialogBaseTest, TransitionKindsGiveTheirDurations)
{
    struct Case {
        DialogTransition transition;
        float in;
        float out;
    };
    Case const cases[] = {
        { DialogTransition::None, 0.0f, 0.0f },
        { DialogTransition::Fade, 0.25f, 0.25f },
        { DialogTransition::FadeOpneOnly, 0.25f, 0.0f },
        { DialogTransition::Pop, 0.25f, 0.25f },
    };
    for (auto const& c : cases) {
        // Comparing floats exactly is fine here: the function returns its constants unchanged, and
        // 0.25 has an exact binary form.
        EXPECT_EQ(DialogCanvas::DurationOf(c.transition, true), c.in);
        EXPECT_EQ(DialogCanvas::DurationOf(c.transition, false), c.out);
    }
}

TEST_F(DialogBaseTest, TransitionsRunOnTheDialogsClock)
{
    struct Case {
        char const* what;
        DialogTransition transition;
        bool unscaled;
        bool opensAtTimeScaleZero;
    };
    Case const cases[] = {
        { "pop on scaled time waits for the game's time", DialogTransition::Pop, false, false },
        { "pop on unscaled time runs while time stands", DialogTransition::Pop, true, true },
        { "fade on scaled time waits too", DialogTransition::Fade, false, false },
        { "none needs no time at all", DialogTransition::None, false, true },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.what);
        record = {};
        // Set before Open, so that no part of the in transition sees scaled time move.
        world.engine.GetTime().SetTimeScale(0.0f);
        auto data = std::make_shared<RecordingDialogData>();
        data->transition = c.transition;
        data->unscaled = c.unscaled;
        Open(data);
        world.Frames(30);
        EXPECT_EQ(record.opened.size(), c.opensAtTimeScaleZero ? 1u : 0u);
        // Lets the held transitions finish. A dialog that opened at time scale 0 already has its
        // single entry.
        world.engine.GetTime().SetTimeScale(1.0f);
        ASSERT_TRUE(world.RunUntil([&] { return record.opened.size() == 1; }));
        auto* dialog = record.opened.front().Get();
        // Pop grows from nothing, so a scale of 1 shows that it ran to its end; the other kinds
        // leave the scale alone.
        EXPECT_EQ(dialog->Object().GetTransform().LocalScale().x, 1.0f);
        dialog->OnForceClose();
        world.Frames(1);
    }
}

TEST_F(DialogBaseTest, ANoneDialogShowsInTheFrameOfItsOpenAndGoesInTheFrameOfItsClose)
{
    auto data = std::make_shared<RecordingDialogData>();
    data->transition = DialogTransition::None;
    Open(data);
    ASSERT_TRUE(world.RunUntil([&] { return world.log.Has("OnOpen"); }));
    auto* dialog = world.controller->goOverlayDialogRoot->GetComponentInChildren<RecordingDialog>();
    ASSERT_TRUE(dialog);
    // Show hides the canvas and then starts the transition. None makes it visible again within
    // that same call, so no hidden frame comes between.
    EXPECT_EQ(dialog->dialogCanvas->CanvasGroup()->Alpha(), 1.0f) << "visible in the frame of OnOpen";
    ASSERT_TRUE(world.RunUntil([&] { return !record.opened.empty(); }));
    Ref<RecordingDialog> alive(dialog);
    dialog->Close(false);
    // No frame has run since Close: the finishing callback is called directly, and onClosed with
    // it.
    EXPECT_EQ(record.closedCalls, 1) << "the out transition of None ends at once";
    world.Frames(1);
    EXPECT_FALSE(alive) << "destroyed at the end of the frame of its close";
}

TEST_F(DialogBaseTest, FadeOpneOnlyFadesInAndVanishesAtOnce)
{
    auto data = std::make_shared<RecordingDialogData>();
    data->transition = DialogTransition::FadeOpneOnly;
    Open(data);
    ASSERT_TRUE(world.RunUntil([&] { return world.log.Has("OnShow"); }));
    int frames = 0;
    ASSERT_TRUE(world.RunUntil([&] {
        ++frames;
        return !record.opened.empty();
    })) << "the fade-in ends in OnOpen";
    // 0.25 s x 30 is 7.5 frames; the bound of 7 allows for the frame in which the count starts.
    EXPECT_GE(frames, 7) << "0.25 s at 30 frames a second";
    Ref<RecordingDialog> alive(record.opened.front());
    alive->Close(false);
    // The way out has a duration of 0, so the opener is told before Close returns, although the
    // way in was timed.
    EXPECT_EQ(record.closedCalls, 1);
    world.Frames(1);
    EXPECT_FALSE(alive);
}

}
}

/*
 * Exercises the screen stack through its public calls in a simulated world that moves on when a
 * test steps frames. Most of the screens are recorders that write their callbacks to the world's
 * log, so a test asks for a change, lets frames pass, then compares the stack, the lock and the
 * logged order. Fixture tests get one world per test, while the table tests build a new one per
 * case, so no log entry or lock carries over. Screens registered as Editor abandon a change that
 * tries to leave them, which covers the roads where the lock outlives the change.
 */
#include "ui/MenuController.h"

#include "foundation/ConnectingPanel.h"
#include "platform/engine/TestSupport.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiInspector.h"
#include "ui/MenuBase.h"
#include "ui/MenuCanvas.h"
#include "ui/MenuBackController.h"
#include "ui/InfoButtonController.h"
#include "ui/DialogTemplate.h"
#include "ui/MenuLayout.h"
#include "ui/MenuTemplate.h"
#include "ui/WebViewDialog.h"
#include "platform/device/WebView.h"
#include "ui/MessageDialog.h"
#include "ui/testing/MenuTestWorld.h"

#include <gtest/gtest.h>

namespace Brenmar::Menu {
namespace {

using platform::engine::Ref;
using platform::engine::Routine;
using testing::MenuTestWorld;

// A screen that writes every step it is given as "Step:Name".
class RecordingMenu : public MenuBase {
public:
    static constexpr char const* ClassName = "RecordingMenu";

    // Frames that OnPrepare waits between its two log entries; 0 until the scene builder sets it.
    int prepareFrames { 0 };
    bool abandonOnLeave { false };
    // With abandonOnLeave: the leave step waits for leaveMayEnd before it abandons.
    bool waitBeforeAbandon { false };
    // Set by the test while the leave step is waiting, which fixes the frame of the abandon
    // relative to other events such as a dialog opening.
    bool leaveMayEnd { false };
    // Pushes this screen from its own OnLoop once, to show the walk is over a copy.
    std::string pushFromLoop;
    int loops { 0 };

    // The entry ends with the object's name, not the class name, so one class registered under
    // several names stays distinguishable: OnLoaded:MenuA and OnLoaded:MenuB.
    void Log(char const* step) { MenuTestWorld::LogOf(GetEngine()).Add(std::string(step) + ":" + Name()); }

    void OnLoaded() override { Log("OnLoaded"); }
    void OnUnload() override { Log("OnUnload"); }
    void OnEnterStart() override { Log("OnEnterStart"); }
    void OnEnterEnd() override { Log("OnEnterEnd"); }
    void OnLeaveStart() override { Log("OnLeaveStart"); }
    void OnLeaveEnd() override { Log("OnLeaveEnd"); }
    void OnReSelection() override { Log("OnReSelection"); }
    void OnLoop() override
    {
        ++loops;
        if (!pushFromLoop.empty()) {
            // The field is emptied before the push, so the request goes out once. Left set, it
            // would be repeated each frame: refused while the lock is set, then counted as a
            // reselection once the new screen is current.
            std::string const name = std::exchange(pushFromLoop, {});
            MenuController::Instance()->StartMenu(name, false, MenuTransition::None);
        }
    }
    Routine OnPrepare() override { return Prepare(this, prepareFrames); }
    // Leaves in one of three ways: a routine that waits and then abandons, an abandon inside this
    // very call, or the ordinary leave of the base class.
    Routine OnTryLeave(bool, Action onReturnTitleError) override
    {
        Log("OnTryLeave");
        if (abandonOnLeave && waitBeforeAbandon)
            return WaitThenAbandon(this, std::move(onReturnTitleError));
        if (abandonOnLeave && onReturnTitleError)
            onReturnTitleError();
        // The base gets an empty callback, so an abandon already reported above cannot be reported
        // a second time from there.
        return MenuBase::OnTryLeave(false, {});
    }

protected:
    // Logged apart from OnUnload, so a test can tell a screen that was told to unload from one
    // whose object is really gone.
    void OnDestroy() override { Log("destroy"); }

private:
    // The callback is taken by value because a coroutine keeps such parameters in its own frame;
    // it is still alive when the wait ends, many frames after OnTryLeave returned.
    static Routine WaitThenAbandon(RecordingMenu* self, Action abandon)
    {
        co_await platform::engine::WaitUntil([self] { return self->leaveMayEnd; });
        if (abandon)
            abandon();
    }
    // The two entries bracket the wait. A stack that showed the screen too early would log
    // OnEnterStart between OnPrepare and Prepared, which the ordered checks would catch.
    static Routine Prepare(RecordingMenu* self, int frames)
    {
        self->Log("OnPrepare");
        co_await platform::engine::WaitFrames(frames);
        self->Log("Prepared");
    }
};

// Registers a scene whose builder logs "build:" and the name on every load, so that entry proves a
// load and its absence proves that an existing instance was used or the request was refused. The
// builder keeps the name as a pointer and runs later, so callers must pass text that lives as long
// as the registration, as the literals here do.
void RegisterRecordingMenu(platform::engine::Engine& engine, char const* name, bool abandonOnLeave = false)
{
    engine.RegisterScene(name, [name, abandonOnLeave](platform::engine::Engine& e, platform::engine::Scene&) {
        MenuTestWorld::LogOf(e).Add(std::string("build:") + name);
        MenuLayout::Parts parts;
        auto& menu = MenuLayout::Build<RecordingMenu>(e, parts, name);
        // Two frames make the preparation last long enough for a test to step in while a change is
        // still preparing its screen.
        menu.prepareFrames = 2;
        menu.abandonOnLeave = abandonOnLeave;
    });
}

class MenuControllerTest : public ::testing::Test {
protected:
    MenuControllerTest()
    {
        for (char const* name : { "MenuA", "MenuB", "MenuC", "TopMenu" })
            RegisterRecordingMenu(world.engine, name);
        RegisterRecordingMenu(world.engine, "Editor", true);
    }

    // A change settles within 2 s at 30 frames a second.
    void Settle() { world.Frames(60); }
    // Asks for the change and returns at once; callers step frames afterwards, because loading,
    // preparing and showing spread over later frames.
    void Push(std::string const& name, bool isTop = false, MenuTransition transition = MenuTransition::Fade)
    {
        world.controller->StartMenu(name, isTop, transition);
    }
    // Searches the live stack, so null means that the screen is not stacked or is not a recorder.
    // Tests that use the result directly have let the push settle first.
    RecordingMenu* Menu(std::string const& name)
    {
        for (auto* menu : world.controller->Menus())
            if (menu->Name() == name)
                return dynamic_cast<RecordingMenu*>(menu);
        return nullptr;
    }
    // False also covers a screen that is off the stack or has no canvas, so a check for false says
    // nothing about whether the screen was kept.
    bool CanvasShown(std::string const& name)
    {
        auto* menu = Menu(name);
        return menu && menu->menuCanvas && menu->menuCanvas->Canvas()->IsEnabled();
    }

    MenuTestWorld world;
};

// One table of push and pop scenarios: the stack before, one change, the
// stack and the lock after it settled, and steps that must (or must not)
// have happened, in order.
TEST(MenuControllerScenarios, PushAndPopScenarios)
{
    enum class Op {
        Push,
        PushTop,
        Pop,
        PushTwiceInOneFrame,
    };
    // lockedAfter is the expected state of the touch blocker as well. An empty name in a Pop case
    // asks for a pop of one screen. inOrder lists milestones, not the complete log, while a single
    // entry from never fails the case.
    struct Case {
        char const* what;
        std::vector<std::string> before;
        Op op;
        std::string name;
        std::vector<std::string> after;
        bool lockedAfter;
        std::vector<std::string> inOrder;
        std::vector<std::string> never;
    };
    // Worked examples: MenuA, MenuB with a pop towards MenuC unloads both and loads the target,
    // leaving MenuC alone; the same stack with a push of MenuA reorders it to MenuB, MenuA without
    // a build. The two Editor rows are the ones that expect the lock to stay set, since the leave
    // step abandons the change and no dialog opens afterwards to release it.
    Case const cases[] = {
        { "a top-menu push unloads the whole stack and waits for it before loading", { "MenuA", "MenuB" }, Op::PushTop, "TopMenu",
            { "TopMenu" }, false,
            { "OnTryLeave:MenuB", "OnLeaveStart:MenuA", "OnLeaveEnd:MenuA", "OnUnload:MenuA", "destroy:MenuA", "build:TopMenu",
                "OnLoaded:TopMenu", "OnPrepare:TopMenu", "Prepared:TopMenu", "OnEnterStart:TopMenu", "OnEnterEnd:TopMenu" },
            {} },
        { "the old screen of a top push is unloaded once its leave ended", { "MenuA" }, Op::PushTop, "TopMenu", { "TopMenu" }, false,
            { "OnLeaveStart:MenuA", "OnLeaveEnd:MenuA", "OnUnload:MenuA", "destroy:MenuA" }, {} },
        { "a non-top push keeps the old screen", { "MenuA" }, Op::Push, "MenuB", { "MenuA", "MenuB" }, false,
            { "OnTryLeave:MenuA", "OnLeaveStart:MenuA", "build:MenuB", "OnEnterEnd:MenuB" }, { "OnUnload:MenuA" } },
        { "the revealed screen of a pop is prepared again and shown after the old one unloaded", { "MenuA", "MenuB" }, Op::Pop, "",
            { "MenuA" }, false, { "OnTryLeave:MenuB", "OnLeaveStart:MenuB", "OnPrepare:MenuA", "destroy:MenuB", "OnEnterStart:MenuA" }, {} },
        { "a pop towards a target on the stack unloads what lies above it", { "MenuA", "MenuB", "MenuC" }, Op::Pop, "MenuA", { "MenuA" },
            false, { "OnUnload:MenuB", "destroy:MenuC", "OnEnterStart:MenuA" }, {} },
        { "a pop whose target is missing loads it", { "MenuA", "MenuB" }, Op::Pop, "MenuC", { "MenuC" }, false,
            { "OnUnload:MenuA", "build:MenuC", "OnPrepare:MenuC", "destroy:MenuB", "OnEnterStart:MenuC" }, {} },
        { "onReturnTitleError abandons a push with the stack unchanged", { "MenuA", "Editor" }, Op::Push, "MenuC", { "MenuA", "Editor" },
            true, { "OnTryLeave:Editor" }, { "build:MenuC", "OnLeaveStart:Editor" } },
        { "onReturnTitleError abandons a pop with the stack unchanged", { "MenuA", "Editor" }, Op::Pop, "", { "MenuA", "Editor" }, true,
            { "OnTryLeave:Editor" }, { "OnLeaveStart:Editor", "OnPrepare:MenuA" } },
        { "a second StartMenu in the same frame is dropped", { "MenuA" }, Op::PushTwiceInOneFrame, "MenuB", { "MenuA", "MenuB" }, false,
            { "build:MenuB" }, { "build:MenuC" } },
        { "the current screen asked for again is reselected only", { "MenuA" }, Op::Push, "MenuA", { "MenuA" }, false,
            { "OnReSelection:MenuA" }, { "build:MenuA", "OnTryLeave:MenuA" } },
        { "a screen already on the stack moves to the top as the one instance", { "MenuA", "MenuB" }, Op::Push, "MenuA",
            { "MenuB", "MenuA" }, false, { "OnTryLeave:MenuB", "OnLoaded:MenuA", "OnPrepare:MenuA", "OnEnterEnd:MenuA" },
            { "build:MenuA", "destroy:MenuA" } },
        { "a pop of the last screen does nothing", { "MenuA" }, Op::Pop, "", { "MenuA" }, false, {}, { "OnTryLeave:MenuA" } },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.what);
        MenuTestWorld fresh;
        for (char const* name : { "MenuA", "MenuB", "MenuC", "TopMenu" })
            RegisterRecordingMenu(fresh.engine, name);
        RegisterRecordingMenu(fresh.engine, "Editor", true);
        // The first screen goes in as a top menu and the others above it. The 60 frames after each
        // push let it finish; otherwise the next one would be refused for the lock. Editor stands
        // last wherever it is used, because a push over it would be abandoned.
        for (std::size_t i = 0; i < c.before.size(); ++i) {
            fresh.controller->StartMenu(c.before[i], i == 0, MenuTransition::None);
            fresh.Frames(60);
        }
        ASSERT_EQ(fresh.StackNames(), c.before);
        // Forgets the steps of the setup. MenuA was built there, which would fail the cases that
        // say it must not be built by the change under test.
        fresh.log.calls.clear();

        switch (c.op) {
        case Op::Push:
            fresh.controller->StartMenu(c.name, false, MenuTransition::Fade);
            break;
        case Op::PushTop:
            fresh.controller->StartMenu(c.name, true, MenuTransition::Fade);
            break;
        case Op::Pop:
            fresh.controller->BackMenu(c.name, MenuTransition::Fade);
            break;
        // The first call sets the lock before it returns, so the second is refused even though no
        // frame has passed and nothing has loaded yet.
        case Op::PushTwiceInOneFrame:
            fresh.controller->StartMenu(c.name, false, MenuTransition::Fade);
            fresh.controller->StartMenu("MenuC", false, MenuTransition::Fade);
            break;
        }
        fresh.Frames(60);
        EXPECT_EQ(fresh.StackNames(), c.after);
        EXPECT_EQ(fresh.controller->IsInTransition(), c.lockedAfter);
        // The blocker has to follow the lock in both directions: up after an abandoned change,
        // down after a finished one, or touches would reach the screens at the wrong time.
        EXPECT_EQ(fresh.controller->goTochBlocker->ActiveSelf(), c.lockedAfter);
        EXPECT_TRUE(fresh.log.InOrder(c.inOrder)) << fresh.log.Joined();
        for (auto const& step : c.never)
            EXPECT_FALSE(fresh.log.Has(step)) << step << " in " << fresh.log.Joined();
    }
}

TEST_F(MenuControllerTest, AScreenLeftWithFadeIsHiddenAndOneLeftWithNoneStaysShown)
{
    Push("MenuA", true, MenuTransition::None);
    Settle();
    Push("MenuB", false, MenuTransition::Fade);
    // Three frames are a tenth of a second at 30 frames a second, well inside the fade, so the
    // canvas must still be enabled; the frames of Settle then carry the fade to its end.
    world.Frames(3);
    EXPECT_TRUE(CanvasShown("MenuA")) << "still fading out";
    Settle();
    EXPECT_FALSE(CanvasShown("MenuA"));

    // The transition of the new push decides what happens to the screen being left: None keeps
    // MenuB's canvas enabled beneath MenuC, where Fade had switched MenuA's off.
    Push("MenuC", false, MenuTransition::None);
    Settle();
    EXPECT_TRUE(CanvasShown("MenuB"));
    EXPECT_TRUE(CanvasShown("MenuC"));
}

TEST_F(MenuControllerTest, TheRequesterHearsOfTheScreenBeforeItIsPlacedOrLoaded)
{
    std::vector<std::string> seen;
    // The callback writes to a local by reference, so it has to run before the test ends, which
    // the Settle below sees to. A single name in the list afterwards also shows that it ran once.
    world.controller->StartMenu("MenuA", true, MenuTransition::None, [&](MenuBase* menu) {
        seen.push_back(menu->Name());
        // Not yet under the stack's roots, and OnLoaded has not run.
        EXPECT_NE(menu->ContentsObject()->Parent(), world.controller->goMenuContentRoot.Get());
        EXPECT_FALSE(world.log.Has("OnLoaded:MenuA"));
    });
    Settle();
    EXPECT_EQ(seen, std::vector<std::string> { "MenuA" });
    EXPECT_EQ(Menu("MenuA")->ContentsObject()->Parent(), world.controller->goMenuContentRoot.Get());
    // The contents are renamed with their screen's name when placed, which tells the parts of
    // several screens apart under the shared root.
    EXPECT_EQ(Menu("MenuA")->ContentsObject()->Name(), "Contents - MenuA");
}

TEST_F(MenuControllerTest, TheLockHoldsFromTheRequestUntilTheShowEnds)
{
    Push("MenuA", true, MenuTransition::Fade);
    // Checked before any frame is stepped: the lock is taken inside StartMenu, not when loading
    // starts, so there is no gap in which a second request could slip through.
    EXPECT_TRUE(world.controller->IsInTransition());
    EXPECT_FALSE(MenuController::IsUIEnable());
    EXPECT_FALSE(world.controller->CanNewMenu("MenuB"));
    EXPECT_TRUE(world.RunUntil([&] { return world.log.Has("OnEnterEnd:MenuA"); }));
    EXPECT_FALSE(world.controller->IsInTransition()) << "cleared in the frame the show ended";
    EXPECT_TRUE(MenuController::IsUIEnable());
    // With the lock gone the answer is still no for the current screen and for an empty name.
    // MenuB was refused above for the lock alone and is accepted now.
    EXPECT_FALSE(world.controller->CanNewMenu("MenuA"));
    EXPECT_TRUE(world.controller->CanNewMenu("MenuB"));
    EXPECT_FALSE(world.controller->CanNewMenu(""));
}

TEST_F(MenuControllerTest, OnLoopWalksACopyOfTheStack)
{
    Push("MenuA", true, MenuTransition::None);
    Settle();
    Menu("MenuA")->pushFromLoop = "MenuB";
    // One frame is enough to run the OnLoop that makes the request; the pushed screen arrives
    // during the Settle further down.
    world.Frames(1);
    EXPECT_EQ(Menu("MenuA")->loops > 0, true);
    Settle();
    EXPECT_EQ(world.StackNames(), (std::vector<std::string> { "MenuA", "MenuB" }));
    // MenuA has been looping for longer than MenuB, so the totals differ. The test compares growth
    // instead: three frames must add exactly three to both.
    int const beforeA = Menu("MenuA")->loops;
    int const beforeB = Menu("MenuB")->loops;
    world.Frames(3);
    EXPECT_EQ(Menu("MenuA")->loops, beforeA + 3) << "screens under the current one loop too, once a frame";
    EXPECT_EQ(Menu("MenuB")->loops, beforeB + 3);
}

TEST_F(MenuControllerTest, ForceCloseEmptiesTheStackWithoutTouchingTheLock)
{
    Push("MenuA", true, MenuTransition::None);
    Settle();
    Push("MenuB", false, MenuTransition::None);
    Settle();
    bool completed = false;
    world.controller->OnForceCloseMenus([&] { completed = true; });
    // Screens that have to be unloaded take frames to go, so the callback may not have run inside
    // the call, unlike for the empty stack at the end of this test.
    EXPECT_FALSE(completed);
    EXPECT_TRUE(world.RunUntil([&] { return completed; }));
    EXPECT_TRUE(world.StackNames().empty());
    // MenuA is told of its unload before MenuB starts to leave: the forced close works from the
    // bottom up and handles one screen at a time.
    EXPECT_TRUE(world.log.InOrder({ "OnLeaveStart:MenuA", "OnLeaveEnd:MenuA", "OnUnload:MenuA", "OnLeaveStart:MenuB" }));
    EXPECT_FALSE(world.controller->IsInTransition());

    bool emptyCompleted = false;
    world.controller->OnForceCloseMenus([&] { emptyCompleted = true; });
    EXPECT_TRUE(emptyCompleted) << "with nothing to unload the first check comes in the same frame";
}

TEST_F(MenuControllerTest, BadScreensAreRefusedWithALogLineAndTheLockReleased)
{
    Push("NoSuchMenu", true);
    // No frame has been stepped: a name without a scene is turned down inside the call, so the
    // lock must already be free when it returns.
    EXPECT_FALSE(world.controller->IsInTransition());
    EXPECT_TRUE(world.HasLogLine("'NoSuchMenu': no scene of that name"));

    // A screen scene whose parts lack the screen canvas.
    world.engine.RegisterScene("Broken", [](platform::engine::Engine& e, platform::engine::Scene&) {
        auto& root = e.CreateObject("Broken");
        // The contents are set but the screen canvas is not, so the missing canvas is what makes
        // this screen unusable, as the log line checked below confirms.
        root.AddComponent<RecordingMenu>().goContents = &e.CreateObject("Contents", &root);
    });
    // And one with no screen at all.
    world.engine.RegisterScene("Empty", [](platform::engine::Engine& e, platform::engine::Scene&) { e.CreateObject("Nothing"); });
    // Unlike the unknown name, these scenes exist and get loaded. The failure shows up frames
    // later, when the change has to undo its own work: unload the scene, drop the blocker and free
    // the lock.
    for (char const* name : { "Broken", "Empty" }) {
        SCOPED_TRACE(name);
        Push(name, false);
        Settle();
        EXPECT_FALSE(world.controller->IsInTransition());
        EXPECT_FALSE(world.controller->goTochBlocker->ActiveSelf());
        EXPECT_FALSE(world.engine.FindLoadedScene(name)) << "the unusable scene is unloaded again";
    }
    EXPECT_TRUE(world.HasLogLine("has no MenuCanvas"));

    Push("MenuA", true, MenuTransition::None);
    Settle();
    Push("MenuB", false, MenuTransition::None);
    Settle();
    world.controller->BackMenu("NoSuchMenu");
    EXPECT_FALSE(world.controller->IsInTransition());
    EXPECT_TRUE(world.HasLogLine("pop target 'NoSuchMenu'"));
    EXPECT_EQ(world.StackNames(), (std::vector<std::string> { "MenuA", "MenuB" })) << "refused before anything left";
    // MenuB is the current screen here, so the pop would have to unload the very screen it is
    // meant to end on.
    world.controller->BackMenu("MenuB");
    EXPECT_FALSE(world.controller->IsInTransition()) << "a pop towards the leaving screen itself is refused too";
    // The forced close leaves the lock alone, so the push after it works because the refused pops
    // above did not leave it set.
    world.controller->OnForceCloseMenus();
    Settle();
    EXPECT_TRUE(world.StackNames().empty());
    Push("MenuA", true);
    Settle();
    EXPECT_EQ(world.StackNames(), std::vector<std::string> { "MenuA" }) << "the stack still works";
}

TEST(MenuControllerFades, FadeEndStates)
{
    using platform::engine::Color;
    struct Case {
        bool in;
        float duration;
        std::optional<Color> color;
        float timeScale;
        float alpha;
        bool imageActive;
        Color imageColor;
    };
    Color const red = Color::Red();
    // The rows with time scale 0 prove that the fade runs on unscaled time, since on scaled time
    // it would never end. The uncovering rows all end in white, whatever colour was asked for, so
    // the next use of the image starts from the same state.
    Case const cases[] = {
        { true, 0.0f, std::nullopt, 1.0f, 1.0f, true, Color::Black() },
        { true, 0.0f, red, 1.0f, 1.0f, true, red },
        { true, 0.5f, std::nullopt, 1.0f, 1.0f, true, Color::Black() },
        { true, 0.5f, red, 0.0f, 1.0f, true, red },
        { false, 0.0f, std::nullopt, 1.0f, 0.0f, false, Color::White() },
        { false, 0.5f, red, 1.0f, 0.0f, false, Color::White() },
        { false, 0.5f, std::nullopt, 0.0f, 0.0f, false, Color::White() },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(::testing::Message() << (c.in ? "FadeIn " : "FadeOut ") << c.duration << " s at time scale " << c.timeScale);
        MenuTestWorld fresh;
        fresh.engine.GetTime().SetTimeScale(c.timeScale);
        // Uncovering needs a covered display to start from; a duration of 0 s puts it there within
        // the call, whatever the time scale is.
        if (!c.in)
            MenuController::FadeIn(std::nullopt, 0.0f);
        bool completed = false;
        (c.in ? MenuController::FadeIn : MenuController::FadeOut)(c.color, c.duration, [&] { completed = true; });
        EXPECT_EQ(completed, c.duration == 0.0f) << "a fade of 0 s ends inside the call";
        // Leaves out the uncovering of 0 s, which has already hidden the image by now and so has
        // given the screens back.
        if (c.in || c.duration > 0.0f) {
            EXPECT_FALSE(MenuController::IsUIEnable()) << "not while the fade image shows";
        }
        if (c.duration > 0.0f) {
            // Half a second is 15 frames at 30 a second. After 14 frames about 0.467 s have passed
            // and the fade must still run; after 16 it is about 0.533 s and must be over. The
            // frame to either side keeps rounding from deciding the result.
            fresh.Frames(14);
            EXPECT_FALSE(completed);
            fresh.Frames(2);
        }
        EXPECT_TRUE(completed);
        auto* image = fresh.controller->imageFadeScreen.Get();
        EXPECT_EQ(fresh.controller->canvasFadeScreen->Alpha(), c.alpha);
        EXPECT_EQ(image->Object().ActiveSelf(), c.imageActive);
        EXPECT_EQ(image->GetColor(), c.imageColor);
        EXPECT_EQ(MenuController::IsUIEnable(), !c.imageActive);
    }
}

TEST_F(MenuControllerTest, TheConnectingPanelForwardsAndItsHidingCanBeDisabled)
{
    auto* panel = world.controller->conectingPanel.Get();
    ASSERT_TRUE(panel);
    auto blocking = [&] { return panel->goTouchBlockPanel->ActiveSelf(); };
    MenuController::ShowConnectingPanel(3, true);
    EXPECT_TRUE(blocking());
    EXPECT_TRUE(panel->goProgress->ActiveSelf());
    // While hiding is disabled a request to hide leaves the panel as it is, so whoever switches it
    // off has to switch it on again before the hide that counts, as the lines below do.
    MenuController::SetEnableHideConnectingPanel(false);
    MenuController::HideConnectingPanel();
    EXPECT_TRUE(blocking()) << "a sequence of requests keeps the panel up";
    MenuController::SetEnableHideConnectingPanel(true);
    MenuController::HideConnectingPanel();
    EXPECT_FALSE(blocking());
    EXPECT_FALSE(panel->goProgress->ActiveSelf());
    // The count of 3 is the same as in the first call and only the flag differs, so a count alone
    // does not bring up the progress bar.
    MenuController::ShowConnectingPanel(3, false);
    EXPECT_FALSE(panel->goProgress->ActiveSelf()) << "no progress bar unless asked";
}

TEST_F(MenuControllerTest, TheErrorDialogAfterAnAbandonedChangeReleasesTheLock)
{
    Push("MenuA", true, MenuTransition::None);
    Settle();
    Push("Editor", false, MenuTransition::None);
    Settle();
    // Leaving Editor is what abandons, so this push ends without a change to the stack and with
    // the lock still set.
    Push("MenuB");
    Settle();
    ASSERT_TRUE(world.controller->IsInTransition()) << "abandoned with the lock set";
    Push("MenuC");
    Settle();
    EXPECT_FALSE(world.log.Has("build:MenuC")) << "refused while locked";

    bool opened = false;
    MessageDialog::Open(std::make_shared<MessageDialog::DialogData>("保存に失敗しました"), false, {}, [&](MessageDialog*) { opened = true; });
    // The flag is set by the callback for a dialog that has finished opening, so the lock has to
    // be free by the frame in which the test sees it.
    ASSERT_TRUE(world.RunUntil([&] { return opened; }));
    EXPECT_FALSE(world.controller->IsInTransition());
    EXPECT_FALSE(world.controller->goTochBlocker->ActiveSelf());
}

// The error dialog of a change that its leave step abandons may open before,
// during or after the abandon; in every order the stack is usable afterwards.
TEST(MenuControllerAbandon, EveryOrderOfTheErrorDialogAndTheAbandonLeavesTheStackUsable)
{
    // The first two orders have the dialog release the lock, because it finishes opening after the
    // abandon. In the last two the dialog was done before, so nothing would come later to release
    // it and the abandon has to do so itself.
    enum class AbandonAt {
        BeforeTheDialogOpens,
        DuringItsOpening,
        AfterItIsShown,
        AfterItClosed,
    };
    struct Case {
        char const* what;
        AbandonAt at;
    };
    Case const cases[] = {
        { "abandon before the dialog opens", AbandonAt::BeforeTheDialogOpens },
        { "abandon while it opens", AbandonAt::DuringItsOpening },
        { "abandon after it is shown", AbandonAt::AfterItIsShown },
        { "abandon after it closed", AbandonAt::AfterItClosed },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.what);
        MenuTestWorld world;
        for (char const* name : { "MenuA", "MenuC" })
            RegisterRecordingMenu(world.engine, name);
        RegisterRecordingMenu(world.engine, "Editor", true);
        world.controller->StartMenu("MenuA", true, MenuTransition::None);
        world.Frames(60);
        world.controller->StartMenu("Editor", false, MenuTransition::None);
        world.Frames(60);
        auto* editor = dynamic_cast<RecordingMenu*>(world.controller->GetCurrentMenu());
        ASSERT_TRUE(editor);
        // Set after Editor was pushed and shown; the push of MenuC that follows then hangs in the
        // leave step, with the lock held, until the case sets leaveMayEnd.
        editor->waitBeforeAbandon = true;
        world.controller->StartMenu("MenuC", false, MenuTransition::Fade);
        world.Frames(2);
        ASSERT_TRUE(world.log.Has("OnTryLeave:Editor"));

        // Stays empty until the dialog has finished opening, which makes it both the condition the
        // cases wait for and the proof that an opening is still under way.
        Ref<MessageDialog> dialog;
        bool closed = false;
        auto open = [&] {
            MessageDialog::Open(std::make_shared<MessageDialog::DialogData>("通信エラーです。"), false, {},
                [&](MessageDialog* opened) { dialog = opened; }, [&](MessageDialog*) { closed = true; });
        };
        switch (c.at) {
        case AbandonAt::BeforeTheDialogOpens:
            editor->leaveMayEnd = true;
            world.Frames(3);
            open();
            ASSERT_TRUE(world.RunUntil([&] { return static_cast<bool>(dialog); }));
            break;
        case AbandonAt::DuringItsOpening:
            open();
            world.Frames(1);
            // Guards the case itself: a dialog that were already open after one frame would turn
            // this into the order tested by the next case.
            ASSERT_FALSE(dialog) << "still opening";
            editor->leaveMayEnd = true;
            ASSERT_TRUE(world.RunUntil([&] { return static_cast<bool>(dialog); }));
            break;
        case AbandonAt::AfterItIsShown:
            open();
            ASSERT_TRUE(world.RunUntil([&] { return static_cast<bool>(dialog); }));
            editor->leaveMayEnd = true;
            break;
        case AbandonAt::AfterItClosed:
            open();
            ASSERT_TRUE(world.RunUntil([&] { return static_cast<bool>(dialog); }));
            // Closes the dialog the way a player would, by tapping its button, and the result is
            // checked because a tap that missed would leave the test waiting for a close that
            // never comes.
            ASSERT_EQ(platform::ui::UiInspector(world.engine).Tap("ButtonPositive").result, platform::ui::UiInspector::TapResult::Tapped);
            ASSERT_TRUE(world.RunUntil([&] { return closed; }));
            editor->leaveMayEnd = true;
            break;
        }
        // In the last two cases nothing has waited for the abandon yet; these frames let the leave
        // step wake up, report it and release the lock.
        world.Frames(10);
        EXPECT_FALSE(world.controller->IsInTransition());
        EXPECT_FALSE(world.controller->goTochBlocker->ActiveSelf());
        EXPECT_EQ(world.StackNames(), (std::vector<std::string> { "MenuA", "Editor" })) << "the abandoned change changed nothing";

        // Otherwise this push would be abandoned as well. waitBeforeAbandon can stay set, since
        // the leave step looks at it only together with abandonOnLeave.
        editor->abandonOnLeave = false;
        world.controller->StartMenu("MenuC", false, MenuTransition::None);
        world.Frames(60);
        EXPECT_EQ(world.StackNames(), (std::vector<std::string> { "MenuA", "Editor", "MenuC" })) << "the next change runs";
    }
}

// A push of a scene that holds no screen ends the change with the screen it
// left shown again, not faded out.
TEST_F(MenuControllerTest, APushThatFindsNoScreenShowsThePreviousOneAgain)
{
    // The scene is registered, so the push is not refused up front; it builds nothing, and the
    // lack of a screen is noticed only after MenuA has already left.
    world.engine.RegisterScene("Empty", [](platform::engine::Engine&, platform::engine::Scene&) { });
    Push("MenuA", true, MenuTransition::None);
    Settle();
    ASSERT_TRUE(CanvasShown("MenuA"));
    world.log.calls.clear();
    Push("Empty");
    Settle();
    EXPECT_TRUE(world.HasLogLine("the push of 'Empty' found no screen"));
    EXPECT_EQ(world.StackNames(), std::vector<std::string> { "MenuA" });
    EXPECT_TRUE(CanvasShown("MenuA")) << "not left faded out";
    // MenuA goes through a regular enter after its leave, so whatever a screen stops when it
    // leaves gets its chance to start again.
    EXPECT_TRUE(world.log.InOrder({ "OnLeaveStart:MenuA", "OnLeaveEnd:MenuA", "OnEnterStart:MenuA", "OnEnterEnd:MenuA" }));
    EXPECT_FALSE(world.controller->IsInTransition());
    Push("MenuB");
    Settle();
    EXPECT_EQ(world.StackNames(), (std::vector<std::string> { "MenuA", "MenuB" }));
}

TEST_F(MenuControllerTest, ADialogOpenedDuringAChangeLeavesThatChangesLock)
{
    Push("MenuA", true, MenuTransition::None);
    Settle();
    world.log.calls.clear();
    Push("MenuB", false, MenuTransition::Fade);
    bool opened = false;
    // Waits until MenuB is being prepared, so that the dialog is certain to be requested in the
    // middle of the change.
    ASSERT_TRUE(world.RunUntil([&] { return world.log.Has("OnPrepare:MenuB"); }));
    MessageDialog::Open(std::make_shared<MessageDialog::DialogData>("通知"), false, {}, [&](MessageDialog*) { opened = true; });
    ASSERT_TRUE(world.RunUntil([&] { return opened || !world.controller->IsInTransition(); }));
    // The usual order (a help page from an enter end, an error dialog from a preparation): said, not warned.
    auto const& lines = world.engine.Log().Lines();
    auto const said = std::find_if(lines.begin(), lines.end(), [](auto const& line) { return line.text.find("opens while a screen change runs") != std::string::npos; });
    ASSERT_NE(said, lines.end());
    EXPECT_EQ(said->level, platform::LogLevel::Info);
    // Whichever ends first, the lock goes only when the change has been shown too.
    ASSERT_TRUE(world.RunUntil([&] { return !world.controller->IsInTransition(); }));
    // The change's own last step must be in the log once the lock is free; had the dialog released
    // it early, this entry could still be missing.
    EXPECT_TRUE(world.log.Has("OnEnterEnd:MenuB"));
    ASSERT_TRUE(world.RunUntil([&] { return opened; }));
    // The dialog sits above the touch blocker, so it stays usable while a change runs.
    auto const& children = world.controller->Object().Children();
    // Position among the controller's children, which are ordered from back to front, so a smaller
    // number lies further below.
    auto index = [&](platform::engine::SceneObject* object) { return std::find(children.begin(), children.end(), object) - children.begin(); };
    EXPECT_LT(index(world.controller->goTochBlocker.Get()), index(world.controller->goOverlayDialogRoot.Get()));
}

TEST_F(MenuControllerTest, ABackTapPopsTowardsTheStoredTargetOrOneScreen)
{
    Push("MenuA", true, MenuTransition::None);
    Settle();
    Push("MenuB", false, MenuTransition::None);
    Settle();
    Push("MenuC", false, MenuTransition::None);
    Settle();
    auto* bar = MenuBackController::Instance();
    ASSERT_TRUE(bar);
    // An empty target makes the tap a pop of one screen, from MenuC to MenuB.
    EXPECT_EQ(MenuBackController::TargetMenuName(), "");
    bar->OnBackButtonTapped();
    Settle();
    EXPECT_EQ(world.StackNames(), (std::vector<std::string> { "MenuA", "MenuB" }));
    EXPECT_TRUE(world.log.Has("sound:cancel"));

    // The pop unloaded MenuC, so this loads a new instance and brings back three screens, enough
    // for a targeted pop to skip one.
    Push("MenuC", false, MenuTransition::None);
    Settle();
    // With a target stored, a single tap goes from MenuC straight to MenuA and takes MenuB off the
    // stack on the way.
    bar->backMenuName = "MenuA";
    bar->OnBackButtonTapped();
    Settle();
    EXPECT_EQ(world.StackNames(), std::vector<std::string> { "MenuA" });
    EXPECT_EQ(MenuBackController::TargetMenuName(), "") << "every leave of the stack resets it";
}

TEST_F(MenuControllerTest, TheHelpButtonOpensTheShownScreensPage)
{
    auto const& view = world.engine.Services().GetOrCreate<platform::device::WebView>();
    auto* help = InfoButtonController::Instance();
    ASSERT_TRUE(help);
    // The page has to be set before the tap, because the button opens whatever page was set up
    // last.
    InfoButtonController::Setup("https://example.test/html/help/party.html");
    help->OnInfoButtonTapped();
    EXPECT_TRUE(world.log.Has("sound:tap"));
    ASSERT_TRUE(world.RunUntil([&] { return view.IsVisible(); }));
    EXPECT_EQ(view.LoadedUrl(), "https://example.test/html/help/party.html");
    // Searching under the ordinary dialog root also shows that the help page does not open as an
    // alert, so a forced close of the dialogs would reach it.
    auto* dialog = world.controller->goOverlayDialogRoot->GetComponentInChildren<WebViewDialog>();
    ASSERT_TRUE(dialog);
    EXPECT_FALSE(dialog->IsUnscaledTime());
}

TEST_F(MenuControllerTest, TheTemplatesFollowThePatternOfEveryScreenAndDialog)
{
    EXPECT_EQ(MenuTemplate::MenuInfo().SceneName(), "MenuTemplate") << "the class name, never a namespace";
    EXPECT_TRUE(MenuTemplate::MenuInfo().IsTopMenu());
    MenuTemplate::RegisterScene(world.engine);
    MenuBase* loaded = nullptr;
    // The screen class supplies its own scene name and top-menu flag, so callers choose nothing
    // but the transition and the callback.
    MenuTemplate::StartMenu(MenuTransition::None, [&](MenuBase* menu) { loaded = menu; });
    Settle();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(world.StackNames(), std::vector<std::string> { "MenuTemplate" });
    EXPECT_FALSE(world.controller->IsInTransition());

    Ref<DialogTemplate> dialog;
    DialogTemplate::Open(std::make_shared<DialogTemplate::DialogData>("opened"), false, {}, [&](DialogTemplate* opened) { dialog = opened; });
    // The reference is filled once the dialog has finished opening; only then can the data passed
    // to Open be read back from it.
    ASSERT_TRUE(world.RunUntil([&] { return static_cast<bool>(dialog); }));
    EXPECT_EQ(dialog->dialogData->Log, "opened");
}

}
}

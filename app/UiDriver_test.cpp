/*
 * Gives the driver commands as text, in small scenes built for each test, and compares the printed
 * answer, the frames that ran and what the scene's objects recorded. The output is an echo line,
 * then the answer line, then whatever the command shows, so a test clears the stream, runs a
 * command and cuts out the second line. UiDriver::Install has to run before the first command, and
 * later commands in a test build on the state that earlier ones left. Frames stand for time, which
 * lets waiting be checked without a clock. The terminal's line reader is tested over a pipe and,
 * without a driver, over a file.
 */
#include "app/UiDriver.h"

#include "app/Driver.h"
#include "app/TerminalInput.h"
#include "battle/BattleManager.h"
#include "battle/EnemyController.h"
#include "battle/EnemyAnimationController.h"
#include "battle/EnemyDamageCollider.h"
#include "battle/testing/AttackWorld.h"
#include "foundation/inhouse/ParticleAutodestruct.h"
#include "platform/anim/Animator.h"
#include "platform/engine/GameService.h"
#include "platform/physics/Body.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/tween/TweenHandle.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/TouchInput.h"
#include "platform/ui/UiTestScene.h"
#include "ui/MessageDialog.h"
#include "ui/testing/MenuTestWorld.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace app {
namespace {

// For "> look\nA\nB\n" the echo ends at index 6, the answer starts at 7 and "A" comes back.
// Without a newline, start is the text's length and the result is empty rather than an exception.
// An answer with no newline after it runs to the end, because the huge count that comes from npos
// is clipped by substr.
std::string FirstAnswerLine(std::string const& printed)
{
    auto const echoEnd = printed.find('\n');
    auto const start = echoEnd == std::string::npos ? printed.size() : echoEnd + 1;
    return printed.substr(start, printed.find('\n', start) - start);
}

class UiDriverTest : public ::testing::Test {
protected:
    // Gives every test of the fixture one button over x 400 to 600 and y 400 to 500. The label is
    // the button's child, so its text is what the listing shows for the button, and its bold tags
    // let a test see that the text is printed without markup.
    UiDriverTest()
    {
        UiDriver::Install(driver, scene.engine);
        auto& image = scene.PlaceImage("OkButton", 400.0f, 400.0f, 200.0f, 100.0f);
        image.Object().AddComponent<platform::ui::Button>().onClick.AddListener([this] { ++clicks; });
        scene.Place("Label", 0.0f, 0.0f, 200.0f, 100.0f, &image.Object()).Object().AddComponent<platform::ui::Text>().SetText("<b>OK</b>");
    }

    // The answer's first line after the echo.
    std::string Answer(std::string_view line)
    {
        // Clearing first leaves just this command's output in the stream, so a test can go on to
        // search `out` for what was shown below the answer.
        out.str("");
        driver.Execute(line);
        return FirstAnswerLine(out.str());
    }

    // The order of these members matters: the driver is built from the engine and the stream, so
    // both must be declared before it, and they are destroyed after it.
    platform::ui::UiTestScene scene;
    std::ostringstream out;
    Driver driver { scene.engine, out };
    int clicks { 0 };
};

TEST_F(UiDriverTest, TapsByNameAndByPositionThroughTheTouchRouting)
{
    EXPECT_EQ(Answer("tap OkButton"), "tapped OkButton");
    EXPECT_EQ(clicks, 1);
    EXPECT_NE(out.str().find("  button OkButton \"OK\" [400,400 200x100]: tappable\n"), std::string::npos) << out.str();
    EXPECT_EQ(out.str().find("text Label"), std::string::npos) << "a control's text is its label, not a text of its own";

    // The point is the middle of the button's rectangle: 400 + 200 / 2 and 400 + 100 / 2.
    EXPECT_EQ(Answer("tap 500 450"), "tapped OkButton") << "the rectangle shown is where a tap lands";
    EXPECT_EQ(clicks, 2);

    // Placed after the button and as large as the screen, the image lies over it. It has no button
    // of its own, so the tap by point finds no control to name, while the tap by name can still
    // say which object is in the way.
    scene.PlaceImage("TouchBlocker", 0.0f, 0.0f, 1080.0f, 1920.0f);
    EXPECT_EQ(Answer("tap OkButton"), "OkButton ignored: covered by Canvas/TouchBlocker");
    EXPECT_EQ(clicks, 2) << "a covered button cannot be tapped";
    EXPECT_NE(out.str().find("button OkButton \"OK\" [400,400 200x100]: not tappable, covered by Canvas/TouchBlocker"), std::string::npos) << out.str();
    EXPECT_EQ(Answer("tap 500 450"), "nothing at that point takes a touch");
}

// An input is shown once what it started has run its course: a fade that
// ends is waited for, a blink that goes on for ever is not.
TEST_F(UiDriverTest, AnInputWaitsForAFadeThatEndsButNotForABlink)
{
    auto& caption = scene.Place("Caption", 0.0f, 1500.0f, 400.0f, 100.0f).Object().AddComponent<platform::ui::Text>();
    caption.SetText("Page 2");
    platform::tween::TweenHandle started;
    struct Case {
        char const* what;
        bool ambient;
        std::int64_t atLeast;
        std::int64_t atMost;
    };
    // One second at 60 frames a second; the tap itself is a few frames.
    Case const cases[] = { { "a fade in", false, 60, 70 }, { "a blink", true, 1, 5 } };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.what);
        platform::ui::Button* ok = scene.engine.FindFirstObjectOfType<platform::ui::Button>();
        // This drops the fixture's click counter in the first round and the listener of the round
        // before in the second, so a tap starts one fade.
        ok->onClick.RemoveAllListeners();
        ok->onClick.AddListener([&, ambient = c.ambient] {
            caption.SetColor({ 1.0f, 1.0f, 1.0f, 0.0f });
            started = platform::tween::UiTweens::DOFade(caption, 1.0f, 1.0f);
            // Both cases start the same fade of one second from alpha 0 to 1. Just the ambient
            // mark differs, so the gap between about 60 frames and at most 5 can come from nothing
            // else.
            if (ambient)
                started.SetAmbient();
        });
        auto const before = scene.engine.GetTime().FrameCount();
        EXPECT_EQ(Answer("tap OkButton"), "tapped OkButton");
        auto const ran = scene.engine.GetTime().FrameCount() - before;
        EXPECT_GE(ran, c.atLeast);
        EXPECT_LE(ran, c.atMost);
        // The first case's fade has run out by now, but the ambient one has had at most 5 of its
        // 60 frames. The kill keeps it from running on past its case.
        started.Kill();
    }
}

// Whether a scroll view still moves is judged within each input: a view
// that moved between two commands (during a wait, or under an earlier tap
// answered as ignored) does not make the next input settle longer.
TEST_F(UiDriverTest, AScrollThatMovedBetweenCommandsDoesNotDelayTheNextInput)
{
    auto& view = scene.Place("List", 0.0f, 800.0f, 1080.0f, 400.0f);
    auto& content = scene.Place("Rows", 0.0f, 0.0f, 1080.0f, 400.0f, &view.Object());
    auto& scroll = view.Object().AddComponent<platform::ui::ScrollRect>();
    scroll.SetContent(&content);
    scroll.SetViewport(&view);
    // Nothing pulls the rows back after they are moved by hand below. A pull back would be real
    // movement during the tap, and the frame counts would rightly differ.
    scroll.SetMovementType(platform::ui::ScrollRect::MovementType::Unrestricted);
    auto const framesOfATap = [&] {
        auto const before = scene.engine.GetTime().FrameCount();
        EXPECT_EQ(Answer("tap OkButton"), "tapped OkButton");
        return scene.engine.GetTime().FrameCount() - before;
    };
    // This count is thrown away and the second tap's is kept, so that whatever happens just on a
    // first input stays out of the number compared with.
    framesOfATap();
    auto const plain = framesOfATap();
    // No frame runs between this move and the next tap, so the tap starts with the rows 120 away
    // from where the last one left them.
    content.SetAnchoredPosition({ 0.0f, 120.0f });
    EXPECT_EQ(framesOfATap(), plain) << "the rows stood still through the whole tap";
}

// A screen that replaces its list by a new one: the new list has no place
// from before the input, so it counts as moving on its first look, even
// when the allocator hands it the memory of the list it replaced (an
// answer must not hang on where the heap put things).
TEST_F(UiDriverTest, AListThatReplacesAnotherIsNewEvenAtTheSameAddress)
{
    // Builds the same list each time, so the two replacements differ in nothing but their order
    // and the memory they land in. The returned address is what the test compares.
    auto const placeList = [&] {
        auto& view = scene.Place("List", 0.0f, 800.0f, 1080.0f, 400.0f);
        auto& content = scene.Place("Rows", 0.0f, 0.0f, 1080.0f, 400.0f, &view.Object());
        auto& scroll = view.Object().AddComponent<platform::ui::ScrollRect>();
        scroll.SetContent(&content);
        scroll.SetViewport(&view);
        return &scroll;
    };
    platform::ui::ScrollRect* shown = placeList();
    enum class Order { NewFirst, OldGoneFirst };
    // The click, the frame hook and the case loop share this state. The loop sets `replacing` to
    // the order wanted, the click sets `tapped` and remembers the old list, and the hook places
    // the new list and empties both `tapped` and `replacing`.
    std::optional<Order> replacing;
    platform::engine::Ref<platform::ui::ScrollRect> old;
    bool tapped = false;
    auto* ok = scene.engine.FindFirstObjectOfType<platform::ui::Button>();
    ok->onClick.RemoveAllListeners();
    ok->onClick.AddListener([&] {
        tapped = true;
        // The Ref is tested in the hook as a condition that turns false once the list is gone. A
        // plain pointer could not show that.
        old = shown;
        if (replacing == Order::OldGoneFirst)
            scene.engine.Destroy(shown->Object());
    });
    // The new list comes on the frame after the tap, as a screen change brings it.
    scene.engine.AddFrameHook([&] {
        // Only once the old list is gone, when it goes first.
        if (!tapped || (replacing == Order::OldGoneFirst && old))
            return;
        // Cleared at once, so that later frames return early and one tap brings one new list. With
        // the new list first, the old one is destroyed after placeList, so both live at the same
        // time. With the old one gone first, the click has destroyed it, and the hook gets here on
        // the first frame that finds `old` empty.
        tapped = false;
        shown = placeList();
        if (replacing == Order::NewFirst)
            scene.engine.Destroy(old->Object());
        // Tells the test that the swap took place. If the tap returned before that, the assertion
        // after it would stop the test, since the frame counts would then compare nothing.
        replacing.reset();
    });
    struct Case {
        char const* what;
        Order order;
    };
    // With both alive at once the new list surely lies elsewhere; after the
    // old one is freed, the allocator most often hands its memory on.
    Case const cases[] = { { "new list first", Order::NewFirst }, { "old list gone first", Order::OldGoneFirst } };
    // A value below zero means no count has been taken yet. The first case fills it and is then
    // compared with itself, so the real comparison is the one made in the second case.
    std::int64_t plain = -1;
    for (auto const& c : cases) {
        SCOPED_TRACE(c.what);
        replacing = c.order;
        // Kept as an address to compare and not to be read through, because the list it points to
        // is destroyed during the tap.
        auto const* was = shown;
        auto const before = scene.engine.GetTime().FrameCount();
        EXPECT_EQ(Answer("tap OkButton"), "tapped OkButton");
        auto const ran = scene.engine.GetTime().FrameCount() - before;
        ASSERT_FALSE(replacing) << "the list was not replaced";
        // The point of this case is a new list at the old address, and the allocator need not give
        // one. Skipping ends the whole test, which loses nothing, as this is the last case and the
        // first has already been checked.
        if (c.order == Order::OldGoneFirst && shown != was)
            GTEST_SKIP() << "the new list did not get the old one's memory; nothing to compare";
        if (plain < 0)
            plain = ran;
        EXPECT_EQ(ran, plain) << "the same change settled in another number of frames";
    }
}

// Of several controls that share a name, the one on the screen is meant.
TEST_F(UiDriverTest, ANameSharedWithControlsOffTheScreenTapsTheShownOne)
{
    // The screen is 1080 wide. The three entries span x -1000 to -100, 90 to 990 and 1170 to 2070,
    // so just the middle one lies on it, and it alone has a listener that counts.
    int shown = 0;
    scene.PlaceImage("Entry", -1000.0f, 0.0f, 900.0f, 100.0f).Object().AddComponent<platform::ui::Button>();
    scene.PlaceImage("Entry", 90.0f, 0.0f, 900.0f, 100.0f).Object().AddComponent<platform::ui::Button>().onClick.AddListener([&] { ++shown; });
    scene.PlaceImage("Entry", 1170.0f, 0.0f, 900.0f, 100.0f).Object().AddComponent<platform::ui::Button>();
    EXPECT_EQ(Answer("tap Entry"), "tapped Entry");
    EXPECT_EQ(shown, 1);
    // Path indexes start at 1, so [3] is the entry placed last, at x 1170. The path leaves no
    // choice to make, so the driver refuses the tap and does not turn to the shown entry.
    EXPECT_EQ(Answer("tap Canvas/Entry[3]"), "Entry ignored: it is off the screen") << "a path picks one, even off the screen";
}

TEST_F(UiDriverTest, HelpListsEachCommandOnce)
{
    out.str("");
    driver.Execute("help");
    std::istringstream lines(out.str());
    int swipes = 0;
    // Counts lines and not matches, as a line adds 1 at most. The total must be exactly 1: a 2
    // would mean the command is listed twice, a 0 that it is missing.
    for (std::string line; std::getline(lines, line);)
        swipes += line.find("swipe X1 Y1 X2 Y2") != std::string::npos ? 1 : 0;
    EXPECT_EQ(swipes, 1) << out.str();
    EXPECT_NE(out.str().find("swipe left|right|up|down"), std::string::npos);
    EXPECT_NE(out.str().find("hold F"), std::string::npos);
}

TEST_F(UiDriverTest, RefusedCommandsSayWhyOnTheirFirstLineAndShowNothingElse)
{
    // Both twins lie on the screen, so being shown cannot decide between them as it does for a
    // single shown control. The driver has to refuse and offer the two paths with their
    // rectangles.
    scene.PlaceImage("Twin", 0.0f, 0.0f, 100.0f, 100.0f).Object().AddComponent<platform::ui::Button>();
    scene.PlaceImage("Twin", 200.0f, 0.0f, 100.0f, 100.0f).Object().AddComponent<platform::ui::Button>();
    // A control on a canvas that is not drawn (a hidden screen's footer) is
    // not there, and its place holds whatever the screen shows.
    auto& hiddenCanvas = scene.Place("HiddenBar", 0.0f, 0.0f, 1080.0f, 200.0f).Object();
    hiddenCanvas.AddComponent<platform::ui::Canvas>().SetEnabled(false);
    // This button has the same rectangle as OkButton and raises the same counter. A tap wrongly
    // sent to that place would therefore show up in `clicks`, whichever of the two took it.
    scene.PlaceImage("ButtonEditParty", 400.0f, 400.0f, 200.0f, 100.0f, &hiddenCanvas).Object().AddComponent<platform::ui::Button>().onClick.AddListener([this] { ++clicks; });
    struct Case {
        char const* line;
        char const* answer;
    };
    // The numbers sit on the edges of what is accepted. 1e999 is too large for a double and is
    // refused as not finite, while -1e999 is refused as not positive. Twenty nines do not fit into
    // 64 bits and still get the answer about the limit, not the one about the form. A hold counts
    // towards a swipe's limit too: 18000 held frames and one move are over 18000. A hold also does
    // not stand in for the second point, so a swipe with one point before it and none after is
    // incomplete.
    Case const cases[] = {
        { "jump", "unknown command; help lists the commands" },
        { "tap", "tap needs a name or a position: tap NAME, tap X Y" },
        { "tap Start", "Start is not on the screen" },
        { "tap Label", "Label is not a control" },
        { "tap ButtonEditParty", "ButtonEditParty is not on the screen" },
        { "tap Canvas/HiddenBar/ButtonEditParty", "Canvas/HiddenBar/ButtonEditParty is not on the screen" },
        { "tap nan nan", "tap X Y needs two finite numbers, like: tap 540 960" },
        { "tap inf 10", "tap X Y needs two finite numbers, like: tap 540 960" },
        { "tap 10 1e999", "tap X Y needs two finite numbers, like: tap 540 960" },
        { "look extra words", "look takes nothing after it" },
        { "tree 1", "tree takes nothing after it" },
        { "quit now", "quit takes nothing after it" },
        { "tap Twin", "2 controls have that name; tap one by its path or position: Canvas/Twin[1] [0,0 100x100], Canvas/Twin[2] [200,0 100x100]" },
        { "tap 5000 10", "that point is outside the screen (1080x1920)" },
        { "tap -1 10", "that point is outside the screen (1080x1920)" },
        { "wait 1e9", "wait takes at most 300 seconds at a time" },
        { "wait 300.1", "wait takes at most 300 seconds at a time" },
        { "wait inf", "wait takes at most 300 seconds at a time" },
        { "wait nan", "wait needs a positive number of seconds, like: wait 1.5" },
        { "wait -1", "wait needs a positive number of seconds, like: wait 1.5" },
        { "step 100000000", "step takes at most 18000 frames at a time" },
        { "step 99999999999999999999", "step takes at most 18000 frames at a time" },
        { "wait -1e999", "wait needs a positive number of seconds, like: wait 1.5" },
        { "wait 0", "wait needs a positive number of seconds, like: wait 1.5" },
        { "step -2", "step needs a positive whole number of frames, like: step 10" },
        { "step 1.5", "step needs a positive whole number of frames, like: step 10" },
        { "swipe 1 2 3", "swipe needs X1 Y1 X2 Y2 (more points, \"hold FRAMES\" and \"frames N\" may follow), or left, right, up or down" },
        { "swipe 100 900", "swipe needs X1 Y1 X2 Y2 (more points, \"hold FRAMES\" and \"frames N\" may follow), or left, right, up or down" },
        { "swipe 100 900 hold 0 200 900", "swipe needs X1 Y1 X2 Y2 (more points, \"hold FRAMES\" and \"frames N\" may follow), or left, right, up or down" },
        { "swipe 100 900 200 900 300 900 400 900 frames 18000", "swipe takes at most 18000 frames at a time" },
        { "swipe 100 900 hold 18000 200 900 frames 1", "swipe takes at most 18000 frames at a time" },
        { "swipe 100 900 200 900 frames 99999", "swipe needs X1 Y1 X2 Y2 (more points, \"hold FRAMES\" and \"frames N\" may follow), or left, right, up or down" },
        { "type hello", "no input field takes the text" },
        { "\x1b]0;owned\x07tap", "unknown command; help lists the commands" },
    };
    for (auto const& c : cases) {
        EXPECT_EQ(Answer(c.line), c.answer) << c.line;
        EXPECT_EQ(out.str().find("-- frame"), std::string::npos) << c.line << ": nothing ran, nothing is shown";
    }
    // Checked once after all the cases: a single frame run by any of the refused commands would
    // leave the count above zero.
    EXPECT_EQ(scene.engine.GetTime().FrameCount(), 0);
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(driver.Execute("quit now")) << "a refused quit keeps the session";
}

TEST_F(UiDriverTest, TheTreeListsLiveEffectsWithTheTimeTheyHaveLeft)
{
    auto& spark = scene.engine.CreateObject("Spark");
    auto& effect = spark.AddComponent<Pellorin::ParticleAutodestruct>();
    // Both values are set before OnVfxStart, so the effect starts with them. The wait uses up 0.5
    // of the 2.0 seconds, which leaves the 1.5 expected in the tree.
    effect.isDefineLifeTime = true;
    effect.lifeTime = 2.0f;
    effect.OnVfxStart();
    driver.Execute("wait 0.5");
    out.str("");
    driver.Execute("tree");
    EXPECT_NE(out.str().find("Spark [ParticleAutodestruct (1.5 s left)]"), std::string::npos) << out.str();
}

TEST_F(UiDriverTest, EchoesALineOnceEscapedAndCut)
{
    Answer("tap \x1b[2J\x1b[31mRed\xc2\x9b" "1m\xff");
    EXPECT_EQ(out.str(), "> tap \\x1b[2J\\x1b[31mRed\\u009b1m\\xff\n\\x1b[2J\\x1b[31mRed\\u009b1m\\xff is not on the screen\n");
    // Of the 500 characters the echo keeps 120 and adds three dots.
    Answer(std::string(500, 'x'));
    EXPECT_EQ(out.str(), "> " + std::string(120, 'x') + "...\nunknown command; help lists the commands\n");
    // A comment line gives no output at all, not even its echo.
    Answer("# a comment is skipped");
    EXPECT_EQ(out.str(), "");
}

TEST_F(UiDriverTest, TypesIntoTheFieldTappedFirst)
{
    auto& field = scene.PlaceImage("Nickname", 100.0f, 1000.0f, 800.0f, 100.0f).Object().AddComponent<platform::ui::InputField>();
    // Typing goes to the focused field and not to the only one there is, so it is refused until
    // the field has been tapped.
    EXPECT_EQ(Answer("type Brenmar"), "no input field takes the text");
    EXPECT_EQ(Answer("tap Nickname"), "tapped Nickname");
    EXPECT_EQ(Answer("type Brenmar"), "typed");
    EXPECT_EQ(field.GetText(), "Brenmar");
    EXPECT_NE(out.str().find("input Nickname \"Brenmar\", focused [100,1000 800x100]: tappable\n"), std::string::npos) << "the value once, the focus marked\n" << out.str();

    // A tap that nothing takes still ends the edit, and the answer says so.
    scene.engine.FindObjectByName("OkButton")->GetComponent<platform::ui::Button>()->SetInteractable(false);
    EXPECT_EQ(Answer("tap OkButton"), "OkButton did not act (it is disabled), but the edit of Nickname ended");
    EXPECT_EQ(Answer("type more"), "no input field takes the text");
    // The tap before ended the edit, so the same tap now gets the plain refusal. The field is
    // tapped once more after this, because the empty point can only end an edit that is open.
    EXPECT_EQ(Answer("tap OkButton"), "OkButton ignored: it is disabled") << "with no edit to end";
    EXPECT_EQ(Answer("tap Nickname"), "tapped Nickname");
    EXPECT_EQ(Answer("tap 50 50"), "nothing at that point takes a touch, but the edit of Nickname ended");
    EXPECT_EQ(clicks, 0);
}

// A dialog's buttons wait for its opening to finish; the driver says so
// instead of reporting a tap that did nothing.
TEST(UiDriverDialog, ATapBeforeTheDialogHasOpenedSaysSo)
{
    Brenmar::Menu::testing::MenuTestWorld world;
    std::ostringstream out;
    Driver driver(world.engine, out);
    UiDriver::Install(driver, world.engine);
    Brenmar::Menu::MessageDialog::Open(std::make_shared<Brenmar::Menu::MessageDialogData>("Hello"));
    // Stops the world in the short span where the dialog's button can already be found but the
    // dialog does not count as opened. Tapping sooner would find no button, and tapping later
    // would simply close the dialog.
    ASSERT_TRUE(world.RunUntil([&] {
        auto* dialog = world.engine.FindFirstObjectOfType<Brenmar::Menu::MessageDialog>();
        return dialog && world.inspector.FindButton("ButtonPositive") && !dialog->IsOpened();
    }));

    // The tap is judged in the state the dialog has now, but the view below the answer is printed
    // after the opening has settled. That is why one output holds both "still opening" and "open",
    // and why the next tap can work without a wait.
    driver.Execute("tap ButtonPositive");
    EXPECT_EQ(FirstAnswerLine(out.str()), "ButtonPositive ignored: the dialog is still opening");
    EXPECT_NE(out.str().find("dialog MessageDialog, open\n  text TextMessage \"Hello\"\n"), std::string::npos)
        << "shown once the opening has settled, texts set\n" << out.str();
    ASSERT_NE(world.engine.FindFirstObjectOfType<Brenmar::Menu::MessageDialog>(), nullptr) << "the early tap closed nothing";

    out.str("");
    driver.Execute("tap ButtonPositive");
    EXPECT_EQ(FirstAnswerLine(out.str()), "tapped ButtonPositive: MessageDialog closed");
    EXPECT_EQ(out.str().find("dialog MessageDialog"), std::string::npos) << "shown once the dialog has gone\n" << out.str();
}

// A tap on a control under a dialog says where the touch went and what it
// did: the dialog's background took it and the dialog closed.
TEST(UiDriverDialog, ACoveredTapSaysWhatTookTheTouchAndWhatItClosed)
{
    Brenmar::Menu::testing::MenuTestWorld world;
    std::ostringstream out;
    Driver driver(world.engine, out);
    UiDriver::Install(driver, world.engine);
    auto* screen = world.engine.FindObject("MenuController/MenuRoot");
    ASSERT_NE(screen, nullptr);
    auto& gem = world.engine.CreateObject<platform::ui::RectTransform>("ButtonGem", screen);
    auto& rect = static_cast<platform::ui::RectTransform&>(gem.GetTransform());
    // With anchors and pivot at zero, the anchored position is the distance between the parent's
    // corner and the button's. The button then reaches from 800 to 1000 across and from 1790 to
    // 1890 up, where the dialog's background covers it and not one of the dialog's own buttons.
    rect.SetAnchorMin({ 0.0f, 0.0f });
    rect.SetAnchorMax({ 0.0f, 0.0f });
    rect.SetPivot({ 0.0f, 0.0f });
    rect.SetSizeDelta({ 200.0f, 100.0f });
    rect.SetAnchoredPosition({ 800.0f, 1790.0f });
    gem.AddComponent<platform::ui::Image>();
    int clicks = 0;
    gem.AddComponent<platform::ui::Button>().onClick.AddListener([&] { ++clicks; });
    Brenmar::Menu::MessageDialog::Open(std::make_shared<Brenmar::Menu::MessageDialogData>("Hello"));
    // One frame brings the dialog up without letting its opening finish. The same tap is then
    // given three times and answered by the dialog's state: ignored while it opens, taken by the
    // background and closing it once it is open, and reaching the button when it has gone.
    driver.Execute("step 1");
    // While the dialog opens its background stops the touch and nothing acts on it.
    out.str("");
    driver.Execute("tap ButtonGem");
    EXPECT_EQ(FirstAnswerLine(out.str()), "ButtonGem ignored: covered by MenuController/OverlayDialogRoot/MessageDialog/DialogBg");
    ASSERT_NE(world.engine.FindFirstObjectOfType<Brenmar::Menu::MessageDialog>(), nullptr);
    ASSERT_TRUE(world.engine.FindFirstObjectOfType<Brenmar::Menu::MessageDialog>()->IsOpened()) << "the answer came once it had opened";

    out.str("");
    driver.Execute("tap ButtonGem");
    EXPECT_EQ(FirstAnswerLine(out.str()), "ButtonGem is covered: the tap went to the dialog's background: MessageDialog closed");
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(world.engine.FindFirstObjectOfType<Brenmar::Menu::MessageDialog>(), nullptr);

    out.str("");
    driver.Execute("tap ButtonGem");
    EXPECT_EQ(FirstAnswerLine(out.str()), "tapped ButtonGem");
    EXPECT_EQ(clicks, 1);
}

// `look` lists the dialogs in the order they are drawn, the top one first:
// later in the object tree is drawn over earlier, and a canvas sorted higher
// over both, whichever opened first.
TEST(UiDriverDialog, DialogsAreListedInTheOrderTheyAreDrawnTopFirst)
{
    Brenmar::Menu::testing::MenuTestWorld world;
    std::ostringstream out;
    Driver driver(world.engine, out);
    UiDriver::Install(driver, world.engine);
    auto const openBoth = [&] {
        Brenmar::Menu::MessageDialog::Open(std::make_shared<Brenmar::Menu::MessageDialogData>("First"));
        Brenmar::Menu::MessageDialog::Open(std::make_shared<Brenmar::Menu::MessageDialogData>("Second"), true);
        return world.RunUntil([&] {
            auto const dialogs = world.engine.FindObjectsOfType<Brenmar::Menu::MessageDialog>();
            // The size is checked first, so the indexes are not used before both dialogs exist.
            // Waiting for both to be open keeps the openings out of the order that is checked.
            return dialogs.size() == 2 && dialogs[0]->IsOpened() && dialogs[1]->IsOpened();
        });
    };
    auto const topFirst = [&](char const* top, char const* below) {
        out.str("");
        driver.Execute("look");
        auto const shown = out.str();
        // If the top text is missing, `upper` is npos, the largest value, and the less-than check
        // below fails as it should. If the lower text is missing that check would pass, so it has
        // a check of its own.
        auto const upper = shown.find(std::string("text TextMessage \"") + top + "\"");
        auto const lower = shown.find(std::string("text TextMessage \"") + below + "\"");
        EXPECT_NE(lower, std::string::npos) << shown;
        EXPECT_LT(upper, lower) << top << " is drawn on top\n" << shown;
    };
    ASSERT_TRUE(openBoth());
    topFirst("Second", "First");
    // The first dialog's canvas sorted over the rest.
    auto* first = world.engine.FindObjectsOfType<Brenmar::Menu::MessageDialog>().front();
    auto* canvas = first->Object().GetComponent<platform::ui::Canvas>();
    ASSERT_TRUE(canvas);
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(5);
    // The texts are read from the dialog because the search does not say which of the two it
    // returns first. The expectation follows whichever dialog had its canvas raised.
    topFirst(first->textMessage->GetText().c_str(), first->textMessage->GetText() == "First" ? "Second" : "First");
}

// While the road waits for the server the screen has not settled from the
// input; the wait is bounded in game time and says so when it runs out.
TEST(UiDriverDialog, AnInputWaitsWhileTheConnectingPanelIsUpBoundedInGameTime)
{
    Brenmar::Menu::testing::MenuTestWorld world;
    std::ostringstream out;
    Driver driver(world.engine, out);
    UiDriver::Install(driver, world.engine);
    // Nothing in this world takes the panel down by itself, so the first swipe has to run into the
    // limit of the wait.
    Brenmar::Menu::MenuController::ShowConnectingPanel();
    auto const before = world.engine.GetTime().FrameCount();
    driver.Execute("swipe left");
    EXPECT_EQ(out.str().substr(0, out.str().find("-- frame")), "> swipe left\nswiped: nothing reacted\n(the screen is still busy after 10 s: the connecting panel is up)\n");
    // The 10 seconds of the answer are about 600 frames at 60 a second. The cast cuts a fraction
    // off, so rounding in the division cannot ask for a frame too many.
    EXPECT_GE(world.engine.GetTime().FrameCount() - before, static_cast<std::int64_t>(Driver::MaxSettleSeconds / driver.FrameSeconds()));

    // The same swipe without the panel must give the same answer without the busy note, which
    // shows that the note came from the panel.
    Brenmar::Menu::MenuController::HideConnectingPanel();
    out.str("");
    driver.Execute("swipe left");
    EXPECT_EQ(out.str().substr(0, out.str().find("-- frame")), "> swipe left\nswiped: nothing reacted\n");
}

// A swipe's answer says what the finger did: the list it scrolled, the
// hero's sword or knife in a hand-fought battle and the blows that landed,
// or that nothing answered it at all.
TEST(UiDriverSwipe, TheAnswerSaysWhatTheSwipeDid)
{
    using Brenmar::Battle::EnemyController;
    using Brenmar::Battle::Testing::HeroWorld;
    // A battle against one runner, once it is near enough for the sword;
    // `aim` gets the swipe to make from where its body is on the screen.
    auto const battle = [](std::function<std::string(HeroWorld&, platform::engine::Vector2)> aim) {
        // Returns a function for the case table, so a world is built when its case runs and no
        // case sees another's battle. A setup that fails returns its reason as text, which then
        // differs from the expected answer and appears in the test's message.
        return [aim](std::ostringstream& out) -> std::string {
            auto world = std::make_shared<HeroWorld>();
            if (!world->FightWith({ { 0, HeroWorld::Runner, 0, 1000 } }) || world->Enemies().empty())
                return "no battle";
            EnemyController* enemy = world->Enemies().front();
            auto const* camera = Brenmar::Battle::BattleManager::MainCamera();
            // The runner moves, so the swipe can only be worked out once it is near. The body may
            // be missing at first and is tested before it is used, and it has to be open and less
            // than 4.5 from the camera. The bound of 600 turns a runner that stays away into a
            // failed case, not an endless loop.
            bool const near = world->RunUntil([&] {
                auto* body = enemy->GetEnemyDamageColliderBody();
                return body && body->IsOpen()
                    && (body->Object().GetTransform().Position() - camera->Object().GetTransform().Position()).Magnitude() < 4.5f;
            }, 600);
            if (!near)
                return "the runner never came near";
            auto driver = std::make_shared<Driver>(world->engine, out);
            UiDriver::Install(*driver, world->engine);
            // Called as late as possible, with the position the body has on the screen right now.
            // `aim` also gets the world and may change it before the swipe, as the case without
            // stamina does.
            std::string const command = aim(*world, world->ScreenOf(*enemy->GetEnemyDamageColliderBody()));
            out.str("");
            driver->Execute(command);
            return FirstAnswerLine(out.str());
        };
    };
    // Rounds to whole pixels, so 539.6 and 900.2 become "540 900".
    auto const at = [](float x, float y) { return std::to_string(std::lround(x)) + " " + std::to_string(std::lround(y)); };
    // A standing enemy within the sword's reach in the defence window `open`
    // opens; the finger crosses zone `zoneIndex` from `from` to `to` pixels
    // beside its middle, in `frames` moves.
    using Brenmar::Battle::EnemyAnimationController;
    // Everything is captured by value, because the function returned here runs long after the
    // arguments of this call have gone.
    auto const window = [at](std::function<void(EnemyAnimationController&)> open, std::size_t zoneIndex, float from, float to, int frames) {
        return [=](std::ostringstream& out) -> std::string {
            Brenmar::Battle::Testing::AttackWorld world;
            EnemyController* enemy = world.Enemy("1", 1000.0f);
            auto* relay = enemy ? enemy->animator->Object().GetComponent<EnemyAnimationController>() : nullptr;
            if (!relay)
                return "no enemy";
            enemy->Object().GetTransform().SetPosition({ 0.0f, 0.0f, -3.0f });
            // The state is set and the window opened before the driver exists, so the swipe is the
            // first command to meet them. The zone's place on the screen is read after the enemy
            // has been moved, or the finger would miss it.
            enemy->enemyState = Brenmar::Battle::EnemyState::DefensibleAttack;
            open(*relay);
            Driver driver(world.engine, out);
            UiDriver::Install(driver, world.engine);
            auto const zone = world.ScreenOf(*enemy->defenseColliders[zoneIndex]);
            driver.Execute("swipe " + at(zone.x + from, zone.y) + " " + at(zone.x + to, zone.y) + " frames " + std::to_string(frames));
            return FirstAnswerLine(out.str());
        };
    };
    // A parry window that only a rightward swipe answers; `from` is where the finger starts.
    auto const parry = [window](float from) {
        // The finger ends at the zone's middle. With the middle at 540, a `from` of -150 swipes
        // from 390 to 540, to the right, and 150 swipes from 690 to 540, to the left.
        return window([](EnemyAnimationController& relay) { relay.OnOpenParryDefenseEvent("1:0#0.4"); }, 0, from, 0.0f, 1);
    };
    // A break window that no swipe direction answers, its gauge as `opening`
    // sizes it (100 or 300): the sword's blows across its breakable zone wear it down.
    auto const breakWindow = [window](std::string opening) {
        // Two moves take the finger from 150 pixels left of the zone's middle, over the middle, to
        // 150 pixels right of it.
        return window([opening](EnemyAnimationController& relay) { relay.OnOpenBreakParryDefenseEvent(opening); }, 1, -150.0f, 150.0f, 2);
    };
    // A menu screen with a list that scrolls up and down.
    auto const menu = [](std::string command) {
        // The rows are 1200 high in a view of 400, so there is something to scroll. Sideways
        // scrolling is off, which makes a level swipe on the list scroll nothing. Without inertia
        // or a pull back the list moves just while the finger does, so the distance in the answer
        // is exact.
        return [command](std::ostringstream& out) -> std::string {
            platform::ui::UiTestScene scene;
            auto& list = scene.PlaceImage("List", 0.0f, 800.0f, 1080.0f, 400.0f).Object();
            auto& content = scene.Place("Rows", 0.0f, 0.0f, 1080.0f, 1200.0f, &list);
            auto& scroll = list.AddComponent<platform::ui::ScrollRect>();
            scroll.SetContent(&content);
            scroll.SetViewport(list.GetComponent<platform::ui::RectTransform>());
            scroll.SetHorizontal(false);
            scroll.SetInertia(false);
            scroll.SetMovementType(platform::ui::ScrollRect::MovementType::Unrestricted);
            Driver driver(scene.engine, out);
            UiDriver::Install(driver, scene.engine);
            driver.Execute(command);
            return FirstAnswerLine(out.str());
        };
    };
    struct Case {
        char const* what;
        std::function<std::string(std::ostringstream&)> run;
        char const* answer;
    };
    // The expected answers follow from the distances. The list's finger goes 200 pixels in 4 moves
    // of 50, and the list reports 150, one move less. The list ends at y 1200, so the swipe at
    // 1500 meets nothing. At the enemy's body 300 pixels are a sword swing and 20 are a knife
    // throw. Both break cases make the same swipe and differ in the gauge alone: the smaller one
    // gives way, the larger one is left standing.
    Case const cases[] = {
        { "a list scrolled", menu("swipe 540 900 540 1100 frames 4"), "swiped on List: List scrolled by 0,150" },
        { "a list held still", menu("swipe 300 1000 700 1000 frames 4"), "swiped on List: nothing scrolled" },
        { "nothing there reacts", menu("swipe 100 1500 300 1500 frames 4"), "swiped: nothing reacted" },
        { "the sword across the enemy",
            battle([&](HeroWorld&, platform::engine::Vector2 body) { return "swipe " + at(body.x - 150, body.y) + " " + at(body.x + 150, body.y) + " frames 2"; }),
            "swiped: the hero swung the sword and struck once" },
        { "the sword beside the enemy", battle([&](HeroWorld&, platform::engine::Vector2) { return "swipe 100 1550 400 1550 frames 2"; }),
            "swiped: the hero swung the sword and struck nothing" },
        { "a short swipe on the enemy throws the knife",
            battle([&](HeroWorld&, platform::engine::Vector2 body) { return "swipe " + at(body.x - 20, body.y) + " " + at(body.x, body.y) + " frames 2"; }),
            "swiped: the hero threw a knife and struck once" },
        { "a parry", parry(-150), "swiped: the hero swung the sword and parried an attack" },
        { "a parry the wrong way", parry(150), "swiped: the hero swung the sword and struck nothing" },
        // Broken by the blows rather than by the finger: named as a swiped break is.
        { "a break worn down by the sword's blows", breakWindow("1d0"), "swiped: the hero swung the sword, parried an attack and struck 2 times" },
        { "blows that leave the break's gauge", breakWindow("1d2"), "swiped: the hero swung the sword and struck once" },
        { "no stamina",
            battle([&](HeroWorld& world, platform::engine::Vector2 body) {
                // Recovery is set to zero as well, or the frames that run during the swipe could
                // refill enough stamina for a strike.
                world.hero->stamina = 0.0f;
                world.hero->conditionStatus.RecoveryStaminaRate = 0.0f;
                return "swipe " + at(body.x - 150, body.y) + " " + at(body.x + 150, body.y) + " frames 2";
            }),
            "swiped: the hero did not strike: no stamina" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.what);
        std::ostringstream out;
        EXPECT_EQ(c.run(out), c.answer) << out.str();
    }
}

TEST_F(UiDriverTest, SwipesAlongAPathWithHoldsAndSendsPauseAndResume)
{
    // What the game would see of the finger and of the application, a frame at a time.
    struct Watcher : platform::engine::Component {
        // One entry for each frame with a finger down, as phase and x: "1@200" is a moving finger
        // at x 200. Pause and resume go into the same list, so their order among the touches would
        // show too.
        std::vector<std::string> seen;
        void OnFrame() override
        {
            // Frames without a touch add nothing, so the list is not padded by the frames a
            // command runs after the finger has lifted.
            if (auto const touch = platform::engine::GameService<platform::ui::TouchInput>(GetEngine()).FirstTouch(GetEngine()))
                seen.push_back(std::to_string(static_cast<int>(touch->phase)) + "@" + std::to_string(static_cast<int>(touch->position.x)));
        }
        void OnApplicationPause(bool paused) override { seen.push_back(paused ? "pause" : "resume"); }
    };
    auto& watcher = scene.engine.CreateObject("Watcher").AddComponent<Watcher>();
    struct Case {
        char const* command;
        std::vector<std::string> seen;
    };
    // Phases: 0 began, 1 moved, 2 still, 3 ended.
    Case const cases[] = {
        { "swipe 100 900 300 900 frames 2", { "0@100", "1@200", "1@300", "3@300" } },
        { "swipe 100 900 hold 2 200 900 frames 1", { "0@100", "2@100", "2@100", "1@200", "3@200" } },
        { "pause", { "pause" } },
        { "resume", { "resume" } },
    };
    // A swipe takes more frames than its moves. From 100 to 300 in 2 moves there is one frame for
    // the finger going down at 100, one each at 200 and 300, and one for lifting at 300. A hold of
    // 2 puts two still frames at 100 before the first move.
    for (auto const& c : cases) {
        SCOPED_TRACE(c.command);
        watcher.seen.clear();
        out.str("");
        driver.Execute(c.command);
        // The frame the driver runs after a command shows nothing more of the finger.
        EXPECT_EQ(watcher.seen, c.seen);
    }
}

TEST_F(UiDriverTest, TreeListsBodiesTriggersAndWhoIsInWhich)
{
    // Asked before any collider exists, to show that the block is left out and not printed empty.
    driver.Execute("tree");
    EXPECT_EQ(out.str().find("physics:"), std::string::npos) << "no physics, no block";

    auto& area = scene.engine.CreateObject("FrontArea");
    area.SetTag("BattleFrontArea");
    auto& box = area.AddComponent<platform::physics::BoxCollider>();
    box.SetIsTrigger(true);
    // The area stays at the origin, so a size of 4 gives the box from -2 to 2 on each axis. The
    // enemy is at the origin as well and so lies inside it.
    box.SetSize({ 4.0f, 4.0f, 4.0f });
    auto& enemy = scene.engine.CreateObject("Enemy");
    enemy.AddComponent<platform::physics::Body>();
    enemy.AddComponent<platform::physics::SphereCollider>();
    // Frames have to run between placing the two and printing the tree, so that the overlap has
    // been noticed.
    driver.Execute("wait 0.1");
    out.str("");
    driver.Execute("tree");
    for (char const* line : { "physics:\n", "  body Enemy #1 at (0.00, 0.00, 0.00): sphere#2\n",
             "  trigger FrontArea #1 box tag BattleFrontArea from (-2.00, -2.00, -2.00) to (2.00, 2.00, 2.00)\n", "  overlap Enemy in FrontArea\n" })
        EXPECT_NE(out.str().find(line), std::string::npos) << line << out.str();
}

// At the terminal the game goes on between commands: frames run while no
// line has come, and each command's answer shows when it comes.
TEST_F(UiDriverTest, TheTerminalsGameRunsOnBetweenCommands)
{
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    int frames = 0;
    // The person types "look" after 20 frames and "quit" after 40.
    driver.SetPace([&](float) {
        // The pace callback runs once a frame on the test's own thread and plays the person at the
        // keyboard. The five bytes it writes fit into the pipe at once, so the write cannot block
        // the loop that is to read them.
        ++frames;
        if (frames == 20) {
            ASSERT_EQ(::write(ends[1], "look\n", 5), 5);
        }
        if (frames == 40) {
            ASSERT_EQ(::write(ends[1], "quit\n", 5), 5);
        }
    });
    TerminalInput input(ends[0]);
    driver.RunLive(input);
    ::close(ends[0]);
    ::close(ends[1]);
    EXPECT_EQ(frames, 40) << "the game ran until the quit came, and no further";
    // Searching backwards from position 0 can match only at the start, so this checks that the
    // output begins with the text.
    EXPECT_EQ(out.str().rfind("> look\n-- frame 20, ", 0), 0u) << "a piped line is echoed, shown at the frame it came\n" << out.str();
    EXPECT_NE(out.str().find("\n> quit\n"), std::string::npos) << out.str();
}

TEST(TerminalInputTest, GivesWholeLinesKeepsTheStartOfAHugeOneAndTheLastWithoutANewline)
{
    // The process id in the name keeps test runs at the same time from using each other's file.
    auto const path = std::filesystem::path(::testing::TempDir()) / ("brenmar_terminal_input_" + std::to_string(::getpid()));
    // The stream is a temporary and closes at the end of the statement, so the whole text is in
    // the file before it is opened for reading. The long line is 10 bytes over the limit, and
    // those 10 must be dropped without spilling into the next line.
    std::ofstream(path) << "look\n" << std::string(TerminalInput::MaxLineBytes + 10, 'x') << "\nstep 1\nquit";
    int const fd = ::open(path.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    TerminalInput input(fd);
    std::vector<std::string> lines;
    // A poll may come back without a line, so the loop goes by Ended and not by an empty result.
    // The bound of 100 makes a reader that does not end fail the test where it would otherwise
    // hang.
    for (int polls = 0; polls < 100 && !input.Ended(); ++polls) {
        if (auto line = input.Poll())
            lines.push_back(*line);
    }
    ::close(fd);
    std::filesystem::remove(path);
    // Stops the test on a wrong count, since the checks below index four lines.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "look");
    EXPECT_EQ(lines[1], std::string(TerminalInput::MaxLineBytes, 'x'));
    EXPECT_EQ(lines[2], "step 1");
    EXPECT_EQ(lines[3], "quit");
    EXPECT_FALSE(input.IsTerminal());
}

}
}

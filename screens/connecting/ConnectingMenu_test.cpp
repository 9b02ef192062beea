/*
 * Tests the connecting screen from its help pictures through the running slideshow to the place
 * the finished login leads to. Most tests go through Open, which builds the real screen but
 * replaces its help sets and interval, so the expected slides are known whatever the template
 * holds. Time advances only when a test steps frames, through Seconds or the world itself. The
 * slide order is random, so tests compare against the order found in spriteTutorials after
 * loading. OnLoginCompleted is called directly where the outcome of a login matters.
 */
#include "screens/connecting/ConnectingMenu.h"

#include "foundation/DataLoadCheck.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/opening/OpeningMenu.h"
#include "screens/parts/testing/ScreensWorld.h"
#include "ui/MessageDialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

namespace Brenmar::Menu {
namespace {

using Sets = std::vector<ConnectingMenu::MultiHelpImages>;

std::vector<std::string> Names(std::vector<ConnectingMenu::SpritePtr> const& sprites)
{
    std::vector<std::string> names;
    for (auto const& sprite : sprites)
        names.push_back(sprite ? sprite->name : "<none>");
    return names;
}

TEST(ConnectingMenuCheckDataLoad, AnErrorOfTheStepIsSwallowedAndMarksTheLoad)
{
    struct Case {
        char const* name;
        std::function<void()> step;
        bool failed;
    };
    std::vector<Case> const cases {
        { "a step that succeeds", [] { }, false },
        { "a standard exception", [] { throw std::out_of_range("no UnitMst row 9"); }, true },
        { "anything else thrown", [] { throw 42; }, true },
    };
    for (auto const& c : cases) {
        // A new engine for each case starts with an empty log, so a line from an earlier case
        // cannot satisfy the check below.
        platform::engine::Engine engine;
        engine.Log().SetEcho(false);
        bool after = false;
        ConnectingMenu::CheckDataLoad(c.step, "UnitMst link");
        // Reached only if CheckDataLoad let nothing escape; an exception would leave the loop
        // before this line.
        after = true; // the caller goes on with its next step
        EXPECT_TRUE(after) << c.name;
        EXPECT_EQ(ConnectingMenu::IsLoadDataError(), c.failed) << c.name;
        // The description is for the log only.
        EXPECT_EQ(engine.Log().Contains("UnitMst link"), c.failed) << c.name;
    }
}

class ConnectingMenuTest : public ::testing::Test {
protected:
    ConnectingMenuTest() { world.engine.Log().SetEcho(false); }

    // Registers its own scene under the screen's name and changes the settings right after Build,
    // before OnLoaded reads them to make the slides. It returns once the screen is loaded and the
    // interface accepts input, or null if the loaded menu is of another type.
    ConnectingMenu* Open(Sets sets, float interval = 1.0f)
    {
        world.engine.RegisterScene(ConnectingMenu::ClassName, [sets, interval](platform::engine::Engine& e, platform::engine::Scene&) {
            auto& built = ConnectingMenu::Build(e);
            built.tutorialIds = sets;
            built.changeImageInterval = interval;
        });
        ConnectingMenu::StartMenu([this](MenuBase* menu) { loaded = menu; });
        EXPECT_TRUE(world.RunUntil([&] { return loaded && MenuController::IsUIEnable(); }));
        return dynamic_cast<ConnectingMenu*>(loaded);
    }
    std::string Slide() const { return menu ? menu->CurrentSlideName() : "<no screen>"; }
    // Counts 30 frames to the second; the added half rounds to the nearest frame, so 0.6 s gives
    // 18 frames even if the product falls just below 18.
    void Seconds(float seconds) { world.Frames(static_cast<int>(seconds * 30.0f + 0.5f)); }

    Testing::ScreensWorld world;
    MenuBase* loaded { nullptr };
    ConnectingMenu* menu { nullptr };
};

TEST_F(ConnectingMenuTest, TheShippedScreenShowsEveryHelpSet)
{
    ConnectingMenu::RegisterScene(world.engine);
    ConnectingMenu::StartMenu([this](MenuBase* loaded_) { loaded = loaded_; });
    ASSERT_TRUE(world.RunUntil([&] { return loaded && MenuController::IsUIEnable(); }));
    menu = dynamic_cast<ConnectingMenu*>(loaded);
    ASSERT_TRUE(menu && menu->targetImage);
    EXPECT_EQ(menu->changeImageInterval, 1.0f);
    ASSERT_EQ(menu->tutorialIds.size(), 4u);
    // The total counts pictures, not sets, so it is larger than the four sets when some of them
    // hold several.
    EXPECT_EQ(menu->spriteTutorials.size(), 7u);
    EXPECT_NE(Slide().find("Icon_Tutorial_"), std::string::npos) << Slide();
    EXPECT_FALSE(world.engine.Log().Contains("help image set")) << "every set of the template is known";
}

TEST_F(ConnectingMenuTest, HelpSetsGiveTheirPicturesByName)
{
    struct Case {
        ConnectingMenu::MultiHelpImages set;
        std::vector<std::string> names;
    };
    // The multi set numbers its names from 1, a single set uses the plain name, and max 0 gives an
    // empty list.
    std::vector<Case> const cases {
        { { HelpImageId::Battle, true, 3 }, { "Icon_Tutorial_Battle_1", "Icon_Tutorial_Battle_2", "Icon_Tutorial_Battle_3" } },
        { { HelpImageId::Rank, false, 1 }, { "Icon_Tutorial_Rank" } },
        // A single set with a larger max leaves the other entries empty.
        { { HelpImageId::TreasureBox, false, 2 }, { "Icon_Tutorial_Box", "<none>" } },
        { { HelpImageId::EditWardane, false, 0 }, {} },
    };
    for (auto const& c : cases)
        EXPECT_EQ(Names(c.set.GetSprite()), c.names) << static_cast<int>(c.set.tutorialId);
}

TEST_F(ConnectingMenuTest, AHelpSetNamingAMissingPictureShowsTheEmptyPicture)
{
    // Battle_3 is not in the package: the empty picture (under the asked id) with no failure.
    auto sprites = ConnectingMenu::MultiHelpImages { HelpImageId::Battle, true, 3 }.GetSprite();
    ASSERT_EQ(sprites.size(), 3u);
    // The pointer is set although the picture is missing; only an unknown set, as below, leaves
    // null entries.
    ASSERT_TRUE(sprites[2]);
    EXPECT_EQ(sprites[2]->name, "Icon_Tutorial_Battle_3");
    // An id outside the enumeration has no asset id: empty slides, and a log line.
    auto unknown = ConnectingMenu::MultiHelpImages { static_cast<HelpImageId>(9), true, 2 }.GetSprite();
    EXPECT_EQ(Names(unknown), (std::vector<std::string> { "<none>", "<none>" }));
    EXPECT_TRUE(world.engine.Log().Contains("has no asset id"));
}

TEST_F(ConnectingMenuTest, SlidesComeInARandomOrderAndMoveOnAfterTheInterval)
{
    menu = Open({ { HelpImageId::Battle, true, 2 }, { HelpImageId::Rank, true, 1 }, { HelpImageId::EditWardane, false, 1 } });
    ASSERT_TRUE(menu);
    auto shown = Names(menu->spriteTutorials);
    std::vector<std::string> expected { "Icon_Tutorial_Battle_1", "Icon_Tutorial_Battle_2", "Icon_Tutorial_Rank_1", "Icon_Tutorial_BrenmarUpgrade" };
    // The shuffle may give any order, so only the contents are compared.
    EXPECT_TRUE(std::is_permutation(shown.begin(), shown.end(), expected.begin(), expected.end()));
    ASSERT_TRUE(menu->IsChangingImage());

    // The slideshow started with the screen; each slide stays one interval.
    int const start = menu->imageIndex;
    EXPECT_EQ(Slide(), shown[static_cast<std::size_t>(start)]);
    std::vector<std::string> seen;
    // Five readings of four slides, so the last one has to show the wrap: from start 0 the indices
    // are 0, 1, 2, 3 and 0 again.
    for (int i = 0; i < 5; ++i) {
        seen.push_back(Slide());
        Seconds(1.0f);
    }
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(seen[static_cast<std::size_t>(i)], shown[static_cast<std::size_t>((start + i) % 4)]) << i;
}

TEST_F(ConnectingMenuTest, ATapShowsTheNextSlideAndTheLastWrapsToTheFirst)
{
    menu = Open({ { HelpImageId::Battle, true, 2 }, { HelpImageId::Rank, false, 1 } }, 2.0f);
    ASSERT_TRUE(menu);
    auto const shown = Names(menu->spriteTutorials);
    ASSERT_EQ(shown.size(), 3u);
    // Three slides from index 0: the third tap goes from 2 to 3, which wraps to 0. The taps come 1
    // s apart with an interval of 2 s, so if a tap did not restart the wait, the timer would move
    // the index too and the values would not match.
    for (int expected : { 1, 2, 0, 1 }) {
        Seconds(1.0f); // half an interval: a tap restarts it
        EXPECT_EQ(world.inspector.Tap("ButtonChangeImage").result, platform::ui::UiInspector::TapResult::Tapped);
        EXPECT_EQ(menu->imageIndex, expected);
        EXPECT_EQ(Slide(), shown[static_cast<std::size_t>(expected)]);
    }
    // A fresh interval from the tap: the slide stays 2 s, not what was left of the last one.
    Seconds(1.5f);
    // 1.5 s after the last tap is still within its 2 s; the 0.6 s that follow bring it to 2.1 s,
    // just past the change.
    EXPECT_EQ(Slide(), shown[1]);
    Seconds(0.6f);
    EXPECT_EQ(Slide(), shown[2]);
}

TEST_F(ConnectingMenuTest, WithoutHelpSetsNothingRunsAndTapsAreIgnored)
{
    menu = Open({});
    ASSERT_TRUE(menu);
    EXPECT_FALSE(menu->IsChangingImage());
    // The button is bound even without slides, so the tap arrives; it is the handler that returns
    // early and leaves the index at 0.
    EXPECT_EQ(world.inspector.Tap("ButtonChangeImage").result, platform::ui::UiInspector::TapResult::Tapped);
    EXPECT_EQ(menu->imageIndex, 0);
    EXPECT_FALSE(menu->IsChangingImage());
    Seconds(3.0f);
    EXPECT_EQ(Slide(), "");
}

TEST_F(ConnectingMenuTest, TheFinishedLoginSendsThePlayerOn)
{
    world.engine.RegisterScene(OpeningMenu::ClassName,
        [](platform::engine::Engine& e, platform::engine::Scene&) { OpeningMenu::Build(e); });
    MessageDialog::RegisterScene(world.engine);
    struct Case {
        char const* name;
        bool loadError;
        std::int32_t tutorial;
        char const* reached;
    };
    std::vector<Case> const cases {
        { "a failed link step", true, 0, "message" },
        { "a failed link step, tutorial done", true, 1, "message" },
        { "battle tutorial done", false, 1, "HomeMenu:fade" },
        { "every tutorial done", false, 99, "HomeMenu:fade" },
        // Last: the opening story replaces this screen.
        { "battle tutorial not done", false, 0, "OpeningMenu" },
    };
    menu = Open({ { HelpImageId::Battle, true, 2 } });
    ASSERT_TRUE(menu);
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        // Destinations are recorded in one list for the whole world, so clearing it keeps the last
        // entry from belonging to an earlier case.
        world.opened.clear();
        world.profile->tutorial = c.tutorial;
        DataLoadCheck::ClearLoadDataError();
        if (c.loadError)
            DataLoadCheck::CheckDataLoad([] { throw std::runtime_error("missing id"); }, "link");
        // The opening story unloads this screen, and a plain pointer would then dangle; the Ref
        // reads as null instead, and the checks below are skipped.
        platform::engine::Ref<ConnectingMenu> screen(menu);
        menu->OnLoginCompleted();
        // At 30 frames to the second this is about 1.3 s, longer than the half-second fade on the
        // way home.
        world.Frames(40);
        menu = screen.Get();
        auto* dialog = world.controller->goOverlayDialogRoot->GetComponentInChildren<MessageDialog>();
        std::string reached = dialog ? "message" : !world.opened.empty() ? world.opened.back() : "";
        // Checked last, so a loaded opening scene decides the result over a recorded destination.
        if (SceneManagerUtil::IsLoaded(OpeningMenu::ClassName))
            reached = OpeningMenu::ClassName;
        EXPECT_EQ(reached, c.reached);
        if (dialog) {
            EXPECT_EQ(dialog->textMessage->GetText(), ConnectingMenu::LoadDataErrorText);
            // The slideshow goes on until the logout unloads the screen.
            EXPECT_TRUE(menu->IsChangingImage());
            // The message has to be gone before the next case, whose lookup would otherwise find
            // it and report "message" again.
            dialog->OnForceClose();
            world.Frames(2);
        } else if (menu) {
            EXPECT_FALSE(menu->IsChangingImage());
            // Going home stopped the slideshow; it is started again so that the next case can show
            // that it stops it too.
            menu->OnAutoChangeImage();
        }
    }
}


// The player closes the data-error message: the login's data go and the
// screens are closed for the title.
TEST_F(ConnectingMenuTest, ClosingTheDataErrorMessageLogsOut)
{
    MessageDialog::RegisterScene(world.engine);
    menu = Open({ { HelpImageId::Battle, true, 2 } });
    ASSERT_TRUE(menu);
    DataLoadCheck::CheckDataLoad([] { throw std::runtime_error("missing id"); }, "link");
    menu->OnLoginCompleted();
    // Gives the dialog only once it is fully open, since the tap below needs a button that already
    // responds.
    auto shown = [this] {
        auto* dialog = world.controller->goOverlayDialogRoot->GetComponentInChildren<MessageDialog>();
        return dialog && dialog->IsOpened() ? dialog : nullptr;
    };
    ASSERT_TRUE(world.RunUntil([&] { return shown() != nullptr; }));
    // The user is still there while the message is up, so the logout comes from closing it and not
    // from the failed load itself.
    EXPECT_TRUE(Data::DB::User());
    EXPECT_EQ(world.inspector.Tap("ButtonPositive").result, platform::ui::UiInspector::TapResult::Tapped);
    ASSERT_TRUE(world.RunUntil([&] { return !Data::DB::User(); }));
    // The data goes first and the screen is unloaded some frames later, hence the two separate
    // waits.
    EXPECT_TRUE(world.RunUntil([&] { return !SceneManagerUtil::IsLoaded(ConnectingMenu::ClassName); }));
}
}
}

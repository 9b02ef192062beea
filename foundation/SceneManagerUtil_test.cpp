/*
 * Drives SceneManagerUtil through a real engine with three small registered scenes. Requests are
 * made first, their effects are checked to be absent, and one engine step then carries them out.
 * The utility finds the engine through GameEngine(), so the tests never hand theirs over.
 */
#include "foundation/SceneManagerUtil.h"
#include "platform/engine/TestSupport.h"

#include <gtest/gtest.h>

using Brenmar::SceneManagerUtil;
using namespace platform::engine;

namespace {

// Empty components that serve only as types to search for.
struct ScreenBase : Component { };
struct DialogPanel : Component { };

struct SceneManagerUtilTest : ::testing::Test {
    SceneManagerUtilTest()
    {
        engine.Log().SetEcho(false);
        engine.RegisterScene("Main", [](Engine& e, Scene&) { e.CreateObject("App"); });
        // Camera comes first and carries no ScreenBase, so a search for that component has to go
        // on past the first root.
        engine.RegisterScene("HomeMenu", [](Engine& e, Scene&) {
            e.CreateObject("Camera");
            e.CreateObject("HomeMenu").AddComponent<ScreenBase>();
        });
        // The component sits on an inactive child, not on the root: GetDialogRootObject must find
        // it and GetRootObject must not.
        engine.RegisterScene("MessageDialog", [](Engine& e, Scene&) {
            auto& root = e.CreateObject("Canvas");
            auto& panel = e.CreateObject("Panel", &root);
            panel.SetActive(false);
            panel.AddComponent<DialogPanel>();
        });
    }
    Engine engine;
};

}

TEST_F(SceneManagerUtilTest, LoadsAndUnloadsOnALaterFrame)
{
    int loaded = 0;
    // Main replaces what is loaded and HomeMenu is added next to it. Both are requested in the
    // same frame and finish in one step in that order, which is why Main is expected at index 0
    // below.
    SceneManagerUtil::Load("Main", false, true, [&] { ++loaded; });
    SceneManagerUtil::Load("HomeMenu", true, false, [&] { ++loaded; });
    EXPECT_EQ(loaded, 0);
    EXPECT_FALSE(SceneManagerUtil::IsLoaded("HomeMenu"));
    EXPECT_FALSE(SceneManagerUtil::GetRootObjectsOf("HomeMenu").has_value()) << "an unloaded name gives none";
    engine.Step(TestFrameSeconds);
    EXPECT_EQ(loaded, 2);
    ASSERT_EQ(SceneManagerUtil::GetActiveScenes().size(), 2u);
    EXPECT_EQ(SceneManagerUtil::GetActiveScenes()[0]->Name(), "Main");
    EXPECT_EQ(engine.ActiveScene()->Name(), "Main");
    EXPECT_EQ(SceneManagerUtil::GetRootObjectsOf("HomeMenu")->size(), 2u);
    EXPECT_NE(SceneManagerUtil::GetRootObject<ScreenBase>("HomeMenu"), nullptr);

    // Already loaded: called back at once, not made active, not loaded twice.
    bool again = false;
    // Asks for the scene to be made active, so that Main still being active afterwards proves the
    // request was ignored.
    SceneManagerUtil::Load("HomeMenu", true, true, [&] { again = true; });
    EXPECT_TRUE(again);
    // A second load, had one been queued, would show up in the scene count after this step.
    engine.Step(TestFrameSeconds);
    EXPECT_EQ(engine.ActiveScene()->Name(), "Main");
    EXPECT_EQ(SceneManagerUtil::GetActiveScenes().size(), 2u);

    bool unloaded = false;
    SceneManagerUtil::Unload("HomeMenu", [&] { unloaded = true; });
    EXPECT_FALSE(unloaded);
    engine.Step(TestFrameSeconds);
    EXPECT_TRUE(unloaded);
    EXPECT_FALSE(SceneManagerUtil::IsLoaded("HomeMenu"));

    bool notLoaded = false;
    SceneManagerUtil::Unload("HomeMenu", [&] { notLoaded = true; });
    EXPECT_TRUE(notLoaded) << "unloading a scene that is not loaded calls back at once";
}

TEST_F(SceneManagerUtilTest, FindsDialogComponentsAndSurvivesBadNames)
{
    // The defaults apply: added to the loaded scenes, not made active, no callback.
    SceneManagerUtil::Load("MessageDialog");
    bool calledBack = false;
    SceneManagerUtil::Load("NoSuchScene", true, false, [&] { calledBack = true; });
    engine.Step(TestFrameSeconds);
    EXPECT_NE(SceneManagerUtil::GetDialogRootObject<DialogPanel>("MessageDialog"), nullptr);
    // The scene is loaded but no root has the component, which gives the first wording of the
    // missing report; an unloaded scene gives the other.
    EXPECT_EQ(SceneManagerUtil::GetRootObject<DialogPanel>("MessageDialog"), nullptr);
    EXPECT_TRUE(engine.Log().Contains("has no root object with the requested component"));

    EXPECT_TRUE(calledBack) << "a name with no scene still calls back, so no caller hangs";
    EXPECT_TRUE(engine.Log().Contains("no scene named 'NoSuchScene'"));
    EXPECT_FALSE(SceneManagerUtil::IsLoaded("NoSuchScene"));
    EXPECT_EQ(SceneManagerUtil::GetRootObject<ScreenBase>("NoSuchScene"), nullptr);
}

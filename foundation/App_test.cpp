/*
 * Loads scenes holding App into a real engine and checks what start-up leaves behind: the recorded
 * analytics calls, the title request and the frame rate. MenusRecorder stands in for the menus,
 * and the settings are scoped to the fixture so each test can override them before loading.
 */
#include "foundation/App.h"
#include "foundation/StartUpMenus.h"
#include "platform/core/Settings.h"
#include "platform/device/Analytics.h"
#include "platform/engine/GameService.h"
#include "platform/engine/TestSupport.h"

#include <gtest/gtest.h>

using namespace platform::engine;
using Call = platform::device::DeviceCall;

namespace {

// Records title requests; `valid` starts false, so a test must opt in to having the title opened.
struct MenusRecorder : Brenmar::StartUpMenus {
    bool valid = false;
    int titleOpened = 0;
    int frameRateAtOpen = 0;
    bool IsMenuControllerValid() const override { return valid; }
    void StartTitleMenu() override
    {
        ++titleOpened;
        // Sampled inside the call, since a check after loading could not tell whether the rate was
        // set before or after the title opened.
        frameRateAtOpen = GameEngine()->GetTime().TargetFrameRate();
    }
};

struct AppTest : ::testing::Test {
    AppTest()
    {
        engine.Log().SetEcho(false);
        engine.RegisterScene("Main", [](Engine& e, Scene&) { e.CreateObject("App").AddComponent<Brenmar::App>(); });
    }
    // Settings and services must be in place before this call, because App reads them in its start
    // step during these frames.
    void LoadFirstScene()
    {
        engine.LoadScene("Main", LoadSceneMode::Single, MakeActive::Yes);
        StepFrames(engine, 2);
    }
    platform::Settings settings;
    // Declared after `settings` and before `engine`, so the settings stay current until the engine
    // has been destroyed.
    platform::Current<platform::Settings>::Scope settingsScope { settings };
    Engine engine;
    // Created up front so that App's GetOrCreate finds this same instance and its calls land in
    // the recorder read here.
    platform::device::Analytics& analytics = engine.Services().GetOrCreate<platform::device::Analytics>();
};

}

TEST_F(AppTest, WithoutAMenuControllerStartsTheSdkAndOpensNothing)
{
    auto menus = std::make_shared<MenusRecorder>();
    engine.Services().Set<Brenmar::StartUpMenus>(menus);
    LoadFirstScene();
    std::vector<Call> const expected {
        { "SetDeveloperKey", { "Kq7Tz2mVbN4xLc8RdW1pHs" } },
        { "SetAppId", { Brenmar::App::DefaultStoreAppId } },
        { "Start", { "Kq7Tz2mVbN4xLc8RdW1pHs", Brenmar::App::DefaultCallbackObject } },
    };
    // Compares the whole list, so order, arguments and any extra call all matter.
    EXPECT_EQ(analytics.Recorder().Calls(), expected);
    EXPECT_EQ(menus->titleOpened, 0);
    EXPECT_FALSE(engine.Log().Contains("Kq7Tz2mVbN4xLc8RdW1pHs")) << "the key is never logged";
}

TEST_F(AppTest, OpensTheTitleOnceAfterSettingTheFrameRateAndReadsSettings)
{
    // The keys are spelled out instead of using App's constants, so a changed key name fails here.
    settings.Set("analytics_dev_key", "OtherKey");
    settings.Set("store_app_id", "jp.example.game");
    auto menus = std::make_shared<MenusRecorder>();
    menus->valid = true;
    engine.Services().Set<Brenmar::StartUpMenus>(menus);
    LoadFirstScene();
    EXPECT_EQ(menus->titleOpened, 1);
    EXPECT_EQ(menus->frameRateAtOpen, 30);
    ASSERT_EQ(analytics.Recorder().Calls().size(), 3u);
    EXPECT_EQ(analytics.Recorder().Calls()[0].arguments[0], "OtherKey");
    EXPECT_EQ(analytics.Recorder().Calls()[1].arguments[0], "jp.example.game");
}

TEST_F(AppTest, ReplacesTheBaseCreationStep)
{
    // No duplicate check and no survival through loads: both copies live, and a
    // replacing load takes App with its scene.
    engine.RegisterScene("Twice", [](Engine& e, Scene&) {
        e.CreateObject("App1").AddComponent<Brenmar::App>();
        e.CreateObject("App2").AddComponent<Brenmar::App>();
    });
    engine.LoadScene("Twice", LoadSceneMode::Single, MakeActive::Yes);
    StepFrames(engine, 2);
    EXPECT_EQ(engine.FindObjectsOfType<Brenmar::App>().size(), 2u);
    EXPECT_EQ(engine.GetTime().TargetFrameRate(), 30);
    // Three calls from each of the two copies: neither was removed as a duplicate, and both ran
    // their start step.
    EXPECT_EQ(analytics.Recorder().Calls().size(), 6u);

    engine.RegisterScene("Other", [](Engine&, Scene&) { });
    engine.LoadScene("Other", LoadSceneMode::Single, MakeActive::Yes);
    engine.Step(TestFrameSeconds);
    EXPECT_TRUE(engine.FindObjectsOfType<Brenmar::App>().empty());
}

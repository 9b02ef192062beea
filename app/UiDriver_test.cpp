#include "app/UiDriver.h"

#include "app/Driver.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/TouchInput.h"
#include "platform/ui/UiTestScene.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace app {
namespace {

class UiDriverTest : public ::testing::Test {
protected:
    UiDriverTest()
    {
        UiDriver::Install(driver, scene.engine);
        auto& image = scene.PlaceImage("OkButton", 400.0f, 400.0f, 200.0f, 100.0f);
        image.Object().AddComponent<platform::ui::Button>().onClick.AddListener([this] { ++clicks; });
        scene.Place("Label", 0.0f, 0.0f, 200.0f, 100.0f, &image.Object()).Object().AddComponent<platform::ui::Text>().SetText("<b>OK</b>");
    }

    platform::ui::UiTestScene scene;
    std::ostringstream out;
    Driver driver { scene.engine, out };
    int clicks { 0 };
};

TEST_F(UiDriverTest, TapsAButtonByNameThroughTheTouchRouting)
{
    driver.Execute("tap OkButton");
    EXPECT_EQ(clicks, 1);
    EXPECT_NE(out.str().find("OkButton [Image, Button]"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("Label [Text \"OK\"]"), std::string::npos) << out.str();

    scene.PlaceImage("TouchBlocker", 0.0f, 0.0f, 1080.0f, 1920.0f);
    out.str("");
    driver.Execute("tap OkButton");
    EXPECT_EQ(clicks, 1) << "a covered button cannot be tapped";
    EXPECT_NE(out.str().find("'OkButton' cannot be tapped"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("covered by 'Canvas/TouchBlocker'"), std::string::npos) << out.str();

    out.str("");
    driver.Execute("tap TouchBlocker");
    EXPECT_NE(out.str().find("'TouchBlocker' cannot be tapped"), std::string::npos) << "not a control";
}

TEST_F(UiDriverTest, TypesIntoTheFieldTappedFirst)
{
    auto& field = scene.PlaceImage("Nickname", 100.0f, 1000.0f, 800.0f, 100.0f).Object().AddComponent<platform::ui::InputField>();
    driver.Execute("type Brenmar");
    EXPECT_NE(out.str().find("no input field takes the text"), std::string::npos);
    driver.Execute("tap Nickname");
    driver.Execute("type Brenmar");
    EXPECT_EQ(field.GetText(), "Brenmar");
    EXPECT_NE(out.str().find("Nickname [Image, InputField \"Brenmar\"]"), std::string::npos) << out.str();
}

TEST_F(UiDriverTest, SwipesAlongAPathWithHoldsAndSendsPauseAndResume)
{
    // What the game would see of the finger and of the application, a frame at a time.
    struct Watcher : platform::engine::Component {
        std::vector<std::string> seen;
        void OnFrame() override
        {
            if (auto const touch = platform::ui::TouchInput::Of(GetEngine()).FirstTouch(GetEngine()))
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
        { "swipe 100 900", {} },
        { "swipe 100 900 hold 0 200 900", {} },
        { "swipe 100 900 200", {} },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.command);
        watcher.seen.clear();
        out.str("");
        driver.Execute(c.command);
        // The frame the driver runs after a command shows nothing more of the finger.
        EXPECT_EQ(watcher.seen, c.seen);
        EXPECT_EQ(out.str().find("swipe needs") != std::string::npos, c.seen.empty()) << out.str();
    }
}

}
}

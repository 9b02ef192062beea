#include "app/UiDriver.h"

#include "app/Driver.h"
#include "platform/physics/Body.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTestScene.h"

#include <gtest/gtest.h>
#include <sstream>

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

TEST_F(UiDriverTest, LookListsBodiesTriggersAndWhoIsInWhich)
{
    driver.Execute("look");
    EXPECT_EQ(out.str().find("physics:"), std::string::npos) << "no physics, no block";

    auto& area = scene.engine.CreateObject("FrontArea");
    area.SetTag("BattleFrontArea");
    auto& box = area.AddComponent<platform::physics::BoxCollider>();
    box.SetIsTrigger(true);
    box.SetSize({ 4.0f, 4.0f, 4.0f });
    auto& enemy = scene.engine.CreateObject("Enemy");
    enemy.AddComponent<platform::physics::Body>();
    enemy.AddComponent<platform::physics::SphereCollider>();
    out.str("");
    driver.Execute("wait 0.1");
    for (char const* line : { "physics:\n", "  body Enemy #1 at (0.00, 0.00, 0.00): sphere#2\n",
             "  trigger FrontArea #1 box tag BattleFrontArea from (-2.00, -2.00, -2.00) to (2.00, 2.00, 2.00)\n", "  overlap Enemy in FrontArea\n" })
        EXPECT_NE(out.str().find(line), std::string::npos) << line << out.str();
}

}
}

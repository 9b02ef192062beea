#include "foundation/BattleDebugLog.h"
#include "foundation/DebugLogWrapper.h"
#include "platform/engine/TestSupport.h"

#include <gtest/gtest.h>

using Brenmar::DebugLogWrapper;
using namespace platform::engine;

namespace {

// Keeps just the last text, and lets a test switch validity while the panel stays installed.
struct Panel : Brenmar::BattleDebugLog {
    bool valid = true;
    std::string text;
    bool IsValid() const override { return valid; }
    void UpdateTextLog(std::string const& log) override { text = log; }
};

struct DebugLogWrapperTest : ::testing::Test {
    // Turns off the log's echo; the lines are still recorded for the checks.
    DebugLogWrapperTest() { engine.Log().SetEcho(false); }
    Engine engine;
};

}

TEST_F(DebugLogWrapperTest, LevelsFormatsAndAssertions)
{
    DebugLogWrapper::Log("plain");
    DebugLogWrapper::ApiLogWarningFormat("{0} of {1}", 3, "5");
    // Doubled braces come out as single ones, and "#,0" groups the thousands.
    DebugLogWrapper::LogErrorFormat("{{x}} {0:#,0}", 1234567);
    // One argument short on purpose, to reach the fallback in FillArguments.
    DebugLogWrapper::LogFormat("{0} and {1}", 1);
    DebugLogWrapper::LogAssertion(false);
    DebugLogWrapper::LogAssertionFormat(false, "never {0}", "shown");
    auto const& lines = engine.Log().Lines();
    // Must stop the test on failure, as the lines below are indexed up to 3.
    ASSERT_EQ(lines.size(), 4u) << "assertions write nothing";
    EXPECT_EQ(lines[0].level, platform::LogLevel::Info);
    EXPECT_EQ(lines[1].level, platform::LogLevel::Warning);
    EXPECT_EQ(lines[1].text, "3 of 5") << "no prefix on the Api twins";
    EXPECT_EQ(lines[2].level, platform::LogLevel::Error);
    EXPECT_EQ(lines[2].text, "{x} 1,234,567");
    // rfind from position 0 acts as a "starts with" test, which leaves the wording of the error
    // open.
    EXPECT_EQ(lines[3].text.rfind("{0} and {1} (unformatted: ", 0), 0u) << "a format short of arguments is kept as written";
}

TEST_F(DebugLogWrapperTest, DrawRayDefaultsToRedAndExpires)
{
    // From (1, 0, 0) along (0, 1, 0) times 3, so the line ends at (1, 3, 0). Colour, duration and
    // depth test are left to their defaults.
    DebugLogWrapper::DrawRay({ { 1.0f, 0.0f, 0.0f }, { 0.0f, 1.0f, 0.0f } }, 3.0f);
    auto const& lines = engine.GetDebugLines().Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].color, Color::Red());
    EXPECT_EQ(lines[0].to, Vector3(1.0f, 3.0f, 0.0f));
    EXPECT_TRUE(lines[0].depthTest);
    StepFrames(engine, 20);
    EXPECT_TRUE(engine.GetDebugLines().Lines().empty()) << "gone after its 0.5 s";
}

TEST_F(DebugLogWrapperTest, BattleLogReachesThePanelOnlyWhileItIsValid)
{
    // No panel is installed yet; the text must not fall through to the ordinary log either.
    DebugLogWrapper::BattleLog("outside a battle");
    EXPECT_TRUE(engine.Log().Lines().empty());
    auto panel = std::make_shared<Panel>();
    engine.Services().Set<Brenmar::BattleDebugLog>(panel);
    DebugLogWrapper::BattleLog("hit 120");
    EXPECT_EQ(panel->text, "hit 120");
    // The panel stays registered, so this covers the IsValid check and not the lookup.
    panel->valid = false;
    DebugLogWrapper::BattleLog("after the battle");
    EXPECT_EQ(panel->text, "hit 120");
}

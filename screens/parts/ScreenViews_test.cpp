#include "screens/parts/ScreenViews.h"

#include "platform/engine/Engine.h"

#include <gtest/gtest.h>

namespace Brenmar::Menu {
namespace {

using Lines = std::vector<std::string>;

// With no header, footer or icon on screen, the lines are the families' own,
// in the order they registered; a family registered again keeps its place.
TEST(ScreenViews, FamiliesAddTheirLinesInTheOrderTheyRegistered)
{
    platform::engine::Engine engine;
    EXPECT_EQ(ScreenViews::Describe(engine), Lines {}) << "a fresh game has no family's lines";

    ScreenViews::Register(engine, "connecting", [](platform::engine::Engine&) { return Lines { "help slide a" }; });
    ScreenViews::Register(engine, "home", [](platform::engine::Engine&) { return Lines { "receptionist", "voice" }; });
    EXPECT_EQ(ScreenViews::Describe(engine), (Lines { "help slide a", "receptionist", "voice" }));

    ScreenViews::Register(engine, "connecting", [](platform::engine::Engine&) { return Lines { "help slide b" }; });
    EXPECT_EQ(ScreenViews::Describe(engine), (Lines { "help slide b", "receptionist", "voice" }));

    platform::engine::Engine other;
    EXPECT_EQ(ScreenViews::Describe(other), Lines {}) << "each game keeps its own families";
}

}
}

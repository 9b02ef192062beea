#include "screens/parts/ScreenViews.h"

#include "platform/engine/Engine.h"
#include "screens/parts/testing/ScreensWorld.h"
#include "ui/MenuLayout.h"
#include "ui/MessageDialog.h"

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

// A part of a test screen that the test's family describes by its name.
class Marked : public platform::engine::Component {
public:
    std::string mark;
};

// A screen with a back bar, so the player can leave it by its button.
class MarkedMenu : public MenuBase {
public:
    std::string ScreenName() const override { return Object().Name(); }
};

struct StackStep {
    char const* what;
    std::function<void(Testing::ScreensWorld&)> act;
    Lines seen;
};

// The stack keeps a covered screen's objects active; only its hidden canvas
// says the player no longer sees it. A dialog leaves the screen under it in
// sight; a screen left without a fade stays drawn under the next one; with
// the menus switched off for a battle, no screen, header or footer is seen.
TEST(ScreenViews, AViewDescribesWhatTheStackShowsNotWhatItKeeps)
{
    Testing::ScreensWorld world;
    for (char const* name : { "ScreenA", "ScreenB", "ScreenC" }) {
        world.engine.RegisterScene(name, [name](platform::engine::Engine& e, platform::engine::Scene&) {
            MenuLayout::Parts parts;
            MenuLayout::Build<MarkedMenu>(e, parts, name);
            parts.contents->AddComponent<Marked>().mark = name;
        });
    }
    ScreenViews::Register(world.engine, "test", [](platform::engine::Engine& engine) {
        Lines lines;
        for (auto* menu : ScreenViews::Seen<MarkedMenu>(engine))
            lines.push_back("screen " + menu->Name());
        for (auto* part : ScreenViews::Seen<Marked>(engine))
            lines.push_back("screen part " + part->mark);
        for (auto* dialog : ScreenViews::Seen<MessageDialog>(engine))
            lines.push_back(std::string("message dialog") + (dialog->IsOpened() ? ", open" : ""));
        return lines;
    });
    auto const push = [](char const* name, MenuTransition transition) {
        return [name, transition](Testing::ScreensWorld& w) { w.controller->StartMenu(name, false, transition); };
    };

    // The header and footer stand for their lines, whose figures do not matter here.
    std::vector<StackStep> const steps {
        { "one screen", push("ScreenA", MenuTransition::Fade), { "header", "footer", "screen ScreenA", "screen part ScreenA" } },
        { "a screen pushed over it", push("ScreenB", MenuTransition::Fade), { "header", "footer", "screen ScreenB", "screen part ScreenB" } },
        { "a dialog over the pushed screen",
            [](Testing::ScreensWorld&) { MessageDialog::Open(std::make_shared<MessageDialog::DialogData>("通知"), false, {}, {}); },
            { "header", "footer", "screen ScreenB", "screen part ScreenB", "message dialog, open" } },
        { "the dialog closed by its button", [](Testing::ScreensWorld& w) { w.Tap("ButtonPositive"); },
            { "header", "footer", "screen ScreenB", "screen part ScreenB" } },
        { "back to the first by the back bar", [](Testing::ScreensWorld& w) { w.Tap("ButtonBack"); },
            { "header", "footer", "screen ScreenA", "screen part ScreenA" } },
        { "a screen pushed without a fade", push("ScreenC", MenuTransition::None),
            { "header", "footer", "screen ScreenA", "screen ScreenC", "screen part ScreenA", "screen part ScreenC" } },
        // What the battle's hand-off does to the menus while it plays.
        { "the menus' roots switched off",
            [](Testing::ScreensWorld& w) {
                for (auto* root : { w.controller->goMenuRoot.Get(), w.controller->goOverlayMenuRoot.Get(), w.controller->goBackgroundRoot.Get() })
                    root->SetActive(false);
            },
            {} },
    };
    for (auto const& step : steps) {
        step.act(world);
        world.Frames(60);
        Lines lines;
        for (auto const& line : ScreenViews::Describe(world.engine))
            lines.push_back(line.starts_with("header:") || line.starts_with("footer:") ? line.substr(0, line.find(':')) : line);
        EXPECT_EQ(lines, step.seen) << step.what;
    }
}

}
}

/*
 * Puts callbacks into the terminal driver that turn its taps, swipes and typing into calls on one
 * shared touch inspector, and adds a describer that prints texts and buttons.
 */
#include "app/UiDriverWiring.h"

#include "app/Driver.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiInspector.h"

#include <memory>

namespace app {

void UiDriverWiring::Connect(Driver& driver, platform::engine::Engine& engine)
{
    // Each of the three hooks keeps a copy of this shared pointer, so the inspector lives on after
    // Connect returns.
    auto inspector = std::make_shared<platform::ui::UiInspector>(engine, driver.FrameSeconds());
    auto& hooks = driver.Hooks();
    hooks.tap = [inspector](platform::engine::SceneObject& object) {
        using Result = platform::ui::UiInspector::TapResult;
        // Just the object's name is handed on, so the inspector looks the target up again by name.
        auto const outcome = inspector->Tap(object.Name());
        return outcome.result == Result::Tapped;
    };
    hooks.swipe = [inspector](platform::engine::Vector2 from, platform::engine::Vector2 to) {
        inspector->Swipe(from, to, 5);
        return true;
    };
    hooks.type = [inspector](std::string const& text) { return inspector->Type(text); };

    driver.Printer().AddDescriber([](platform::engine::Component const& component) -> std::optional<std::string> {
        if (auto const* text = dynamic_cast<platform::ui::Text const*>(&component)) {
            // A fully transparent text counts as hidden even while it is drawn.
            if (!text->IsDrawn() || text->VisibleAlpha() <= 0.0f)
                return std::string("Text (hidden)");
            return "Text \"" + text->PlainText() + "\"";
        }
        if (auto const* button = dynamic_cast<platform::ui::Button const*>(&component))
            return button->IsInteractable() ? std::string("Button") : std::string("Button (off)");
        return std::nullopt;
    });
}

}

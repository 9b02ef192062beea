#pragma once

#include "platform/engine/Forward.h"
#include "platform/engine/Vector2.h"
#include "platform/ui/Forward.h"
#include "platform/ui/RectTransform.h"

#include <functional>
#include <string>

namespace Brenmar::Menu {

// The scene layouts of the framework's screens and dialogs are written in
// code (there is no editor): these place the few kinds of element they use.
// Sizes are in canvas units of the portrait 1080 × 1920 screen.
class UiBuilder {
public:
    // A rectangle stretched over its parent.
    static platform::ui::RectTransform& Stretch(platform::engine::Engine& engine, std::string name, platform::engine::SceneObject* parent);
    // A rectangle of `size` whose centre sits `offset` from the parent's centre.
    static platform::ui::RectTransform& Centered(platform::engine::Engine& engine, std::string name, platform::engine::SceneObject* parent,
        platform::engine::Vector2 size, platform::engine::Vector2 offset = {});
    static platform::ui::Text& AddText(platform::engine::Engine& engine, std::string name, platform::engine::SceneObject* parent,
        platform::engine::Vector2 size, platform::engine::Vector2 offset, std::string text = {});
    // A button with an image and a label text below it named "Text".
    static platform::ui::Button& AddButton(platform::engine::Engine& engine, std::string name, platform::engine::SceneObject* parent,
        platform::engine::Vector2 size, platform::engine::Vector2 offset, std::function<void()> onClick, std::string label = {});
    // The button's label text (the child "Text"), or null.
    static platform::ui::Text* LabelOf(platform::ui::Button& button);
};

}

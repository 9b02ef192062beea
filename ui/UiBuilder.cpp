/*
 * Builds interface objects in code and returns references to components that the scene holds.
 * AddText and AddButton place their objects through Centered, and a button's label is a child made
 * by AddText under the fixed name that LabelOf looks for.
 */
#include "ui/UiBuilder.h"

#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Brenmar::Menu {

using platform::engine::Vector2;

platform::ui::RectTransform& UiBuilder::Stretch(platform::engine::Engine& engine, std::string name, platform::engine::SceneObject* parent)
{
    auto& object = engine.CreateObject<platform::ui::RectTransform>(std::move(name), parent);
    auto& rect = static_cast<platform::ui::RectTransform&>(object.GetTransform());
    // With the anchors on opposite corners the size is counted relative to the parent, so a delta
    // of 0 fills it and follows its changes.
    rect.SetAnchorMin({ 0.0f, 0.0f });
    rect.SetAnchorMax({ 1.0f, 1.0f });
    rect.SetSizeDelta({ 0.0f, 0.0f });
    rect.SetAnchoredPosition({ 0.0f, 0.0f });
    return rect;
}

platform::ui::RectTransform& UiBuilder::Centered(platform::engine::Engine& engine, std::string name, platform::engine::SceneObject* parent,
    Vector2 size, Vector2 offset)
{
    auto& object = engine.CreateObject<platform::ui::RectTransform>(std::move(name), parent);
    auto& rect = static_cast<platform::ui::RectTransform&>(object.GetTransform());
    // The anchors keep their defaults, so `size` is the rectangle's real size and `offset` moves
    // it from its place in the parent.
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(offset);
    return rect;
}

platform::ui::Text& UiBuilder::AddText(platform::engine::Engine& engine, std::string name, platform::engine::SceneObject* parent,
    Vector2 size, Vector2 offset, std::string text)
{
    auto& label = Centered(engine, std::move(name), parent, size, offset).Object().AddComponent<platform::ui::Text>();
    label.SetText(std::move(text));
    // A label lying over a button must not catch the touches meant for it.
    label.SetRaycastTarget(false);
    return label;
}

platform::ui::Button& UiBuilder::AddButton(platform::engine::Engine& engine, std::string name, platform::engine::SceneObject* parent,
    Vector2 size, Vector2 offset, std::function<void()> onClick, std::string label)
{
    auto& object = Centered(engine, std::move(name), parent, size, offset).Object();
    auto& image = object.AddComponent<platform::ui::Image>();
    auto& button = object.AddComponent<platform::ui::Button>();
    button.SetTargetGraphic(&image);
    // An empty function is not added, so a button may be made without an action.
    if (onClick)
        button.onClick.AddPersistentListener(std::move(onClick), platform::ui::ListenerState::RuntimeOnly);
    // Made even for an empty label, so the text can be set later through LabelOf.
    AddText(engine, "Text", &object, size, {}, std::move(label));
    return button;
}

platform::ui::Text* UiBuilder::LabelOf(platform::ui::Button& button)
{
    // Null if the button has no child of that name or the child carries no text, as can happen
    // with buttons not built by AddButton.
    auto* child = button.Object().Find("Text");
    return child ? child->GetComponent<platform::ui::Text>() : nullptr;
}

}

#include "ui/DialogLayout.h"

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/DialogBg.h"
#include "ui/DialogCanvas.h"
#include "ui/UiBuilder.h"

namespace Brenmar::Menu {

DialogLayout::Frame DialogLayout::BuildFrame(platform::engine::Engine& engine, std::string const& name, platform::engine::Vector2 panelSize)
{
    Frame frame;
    auto& root = UiBuilder::Stretch(engine, name, nullptr).Object();
    root.AddComponent<platform::ui::Canvas>();
    frame.root = &root;
    auto& panel = UiBuilder::Centered(engine, "Panel", &root, panelSize).Object();
    panel.AddComponent<platform::ui::Canvas>();
    panel.AddComponent<platform::ui::CanvasGroup>();
    panel.AddComponent<platform::ui::Image>();
    panel.AddComponent<DialogCanvas>();
    frame.panel = &panel;
    return frame;
}

void DialogLayout::AddBackground(platform::engine::Engine& engine, platform::engine::SceneObject& root)
{
    auto& object = UiBuilder::Stretch(engine, "DialogBg", &root).Object();
    auto& image = object.AddComponent<platform::ui::Image>();
    image.SetColor({ 0.0f, 0.0f, 0.0f, 0.5f });
    auto& bg = object.AddComponent<DialogBg>();
    auto& button = object.AddComponent<platform::ui::Button>();
    button.SetTargetGraphic(&image);
    button.onClick.AddPersistentListener([&bg] { bg.OnBgButtonTapped(); }, platform::ui::ListenerState::RuntimeOnly);
}

}

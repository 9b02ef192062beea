#include "ui/MenuLayout.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "ui/MenuCanvas.h"
#include "ui/UiBuilder.h"

namespace Brenmar::Menu {

MenuLayout::Parts MenuLayout::BuildParts(platform::engine::Engine& engine, char const* name)
{
    Parts parts;
    auto& root = UiBuilder::Stretch(engine, name, nullptr).Object();
    root.AddComponent<platform::ui::Canvas>();
    parts.root = &root;
    parts.bg = &UiBuilder::Stretch(engine, "Bg", &root).Object();
    auto& contents = UiBuilder::Stretch(engine, "Contents", &root).Object();
    contents.AddComponent<platform::ui::Canvas>();
    contents.AddComponent<platform::ui::CanvasGroup>();
    contents.AddComponent<MenuCanvas>();
    parts.contents = &contents;
    parts.overlay = &UiBuilder::Stretch(engine, "Overlay", &root).Object();
    return parts;
}

}

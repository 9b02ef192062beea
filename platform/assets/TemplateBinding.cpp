/*
 * Finds objects and buttons in a template copy by path, logging a miss where it happens:
 * FindObject reports a null root or missing object, and Find adds a line only when the object
 * exists but lacks the component.
 */
#include "platform/assets/TemplateBinding.h"

#include "platform/core/Log.h"
#include "platform/ui/Button.h"

#include <string>

namespace platform::assets {

engine::SceneObject* TemplateBinding::FindObject(engine::SceneObject* root, std::string_view path)
{
    if (!root) {
        platform::Log::Error("TemplateBinding: no template copy to find '" + std::string(path) + "' in");
        return nullptr;
    }
    if (path.empty())
        return root;
    auto* found = root->Find(path);
    if (!found)
        Missing(*root, path, "no object at");
    return found;
}

ui::Button* TemplateBinding::OnClick(engine::SceneObject* root, std::string_view path, std::function<void()> onClick)
{
    auto* button = Find<ui::Button>(root, path);
    // Find has already logged a miss, so the handler is simply dropped and the caller sees null.
    if (button)
        button->onClick.AddPersistentListener(std::move(onClick), ui::ListenerState::RuntimeOnly);
    return button;
}

void TemplateBinding::Missing(engine::SceneObject const& root, std::string_view path, std::string_view what)
{
    platform::Log::Error("TemplateBinding: '" + root.Name() + "': " + std::string(what) + " '" + std::string(path) + "'");
}

}

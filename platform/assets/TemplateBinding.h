#pragma once

#include "platform/engine/SceneObject.h"
#include "platform/ui/Forward.h"

#include <functional>

#include <string_view>
#include <type_traits>

namespace platform::assets {

// How screens reach the parts of a template copy: by name path from the
// copy's root ("Panel/ButtonOK"; "" is the root itself) and, unless T is
// the object itself, the component of type T on it. A missing root, path or
// component gives null and a log line naming the path, so a broken template
// leaves a part unbound instead of crashing the screen.
class TemplateBinding {
public:
    template<typename T = engine::SceneObject>
    static T* Find(engine::SceneObject* root, std::string_view path)
    {
        auto* object = FindObject(root, path);
        if constexpr (std::is_same_v<T, engine::SceneObject>) {
            return object;
        } else {
            auto* component = object ? object->GetComponent<T>() : nullptr;
            if (object && !component)
                Missing(*root, path, "not the component asked for on");
            return component;
        }
    }

    // A tap on the button at `path` calls `onClick`, bound as the editor
    // binds it (a design-time listener); the button, or null when missing.
    static ui::Button* OnClick(engine::SceneObject* root, std::string_view path, std::function<void()> onClick);

private:
    static engine::SceneObject* FindObject(engine::SceneObject* root, std::string_view path);
    static void Missing(engine::SceneObject const& root, std::string_view path, std::string_view what);
};

}

#pragma once

#include "platform/engine/ChildList.h"
#include "platform/engine/Forward.h"
#include "platform/engine/Tracked.h"

#include <string>
#include <vector>

namespace platform::engine {

// A loaded scene: a name and its root objects in order. Made by the engine
// when a load completes, gone when its unload completes; keep a Ref<Scene>.
class Scene : public Tracked {
public:
    ~Scene() override;

    std::string const& Name() const { return m_name; }
    // A number unique to each load, so a reloaded scene differs from the old one.
    int Handle() const { return m_handle; }
    bool IsLoaded() const { return m_loaded; }
    std::vector<SceneObject*> RootObjects() const;
    std::size_t RootCount() const { return m_roots.Size(); }
    // The root object (or the object below it, "Root/Child") found by a path of names.
    SceneObject* Find(std::string_view path) const;
    // Whether the scene's canvases take touches (ui::SceneInputSwitch sets
    // it); the other scenes' canvases are not affected.
    bool InputEnabled() const { return m_inputEnabled; }
    void SetInputEnabled(bool enabled) { m_inputEnabled = enabled; }

private:
    friend class Engine;
    friend class SceneLoader;
    friend class SceneObject;

    Scene(std::string name, int handle)
        : m_name(std::move(name))
        , m_handle(handle)
    {
    }

    std::string m_name;
    int m_handle;
    bool m_loaded { true };
    bool m_inputEnabled { true };
    ChildList m_roots;
};

}

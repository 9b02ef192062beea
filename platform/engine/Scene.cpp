/*
 * Exposes a scene's root objects and resolves slash-separated name paths, handing out plain
 * pointers while the scene keeps ownership.
 */
#include "platform/engine/Scene.h"

#include "platform/engine/SceneObject.h"

namespace platform::engine {

Scene::~Scene() = default;

std::vector<SceneObject*> Scene::RootObjects() const
{
    std::vector<SceneObject*> roots;
    roots.reserve(m_roots.Size());
    for (auto const& root : m_roots)
        roots.push_back(root.get());
    return roots;
}

SceneObject* Scene::Find(std::string_view path) const
{
    auto const slash = path.find('/');
    std::string_view const first = path.substr(0, slash);
    for (auto const& root : m_roots) {
        if (root->Name() != first)
            continue;
        if (slash == std::string_view::npos)
            return root.get();
        // A miss moves on to the next root of the same name: "A/B" still succeeds when only the
        // second "A" has a "B".
        if (auto* found = root->Find(path.substr(slash + 1)))
            return found;
    }
    return nullptr;
}

}

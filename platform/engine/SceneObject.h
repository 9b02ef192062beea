#pragma once

#include "platform/engine/ChildList.h"
#include "platform/engine/Component.h"
#include "platform/engine/Forward.h"
#include "platform/engine/Layer.h"
#include "platform/engine/Tracked.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace platform::engine {

// A node of a scene: name, tag, active flag, a place in a tree, a transform
// and components. Made only by Engine::CreateObject (or a scene or template
// builder calling it); the scene owns its roots, each object owns its
// children and components. Removed only by Engine::Destroy, at the end of the
// frame; keep a Ref<SceneObject> across frames.
//
// Walks over children and components see them in the order they were added
// (children in sibling order). Queries skip objects waiting to be destroyed
// only where they say so.
class SceneObject : public Tracked {
public:
    ~SceneObject() override;

    std::string const& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    std::string const& Tag() const { return m_tag; }
    void SetTag(std::string tag) { m_tag = std::move(tag); }
    // The layer casts filter by; a change applies to the object's colliders
    // at once. A number outside 0–31 is refused with a log line.
    engine::Layer GetLayer() const { return m_layer; }
    void SetLayer(engine::Layer layer);

    // The object's own flag, and whether it and all its parents are active.
    bool ActiveSelf() const { return m_activeSelf; }
    bool ActiveInHierarchy() const { return m_activeInHierarchy; }
    // Runs the creation, enable or disable steps of every component whose
    // object changes its active-in-hierarchy state, parents first.
    void SetActive(bool active);

    // Marked by Engine::Destroy and waiting for the end of the frame.
    bool IsDestroying() const { return m_destroying; }

    SceneObject* Parent() const { return m_parent; }
    std::size_t ChildCount() const { return m_children.Size(); }
    SceneObject* Child(std::size_t index) const;
    std::vector<SceneObject*> Children() const;
    // Appends this object and everything below it, parents before children
    // (depth first, in child order).
    void AppendTree(std::vector<SceneObject*>& tree);
    std::size_t SiblingIndex() const;
    // Moves the object under `parent` (null: to the root of the parent's
    // scene, or of its own scene when it has no parent), as the last child.
    // Refuses, with a log line, a parent that is the object itself or below it.
    void SetParent(SceneObject* parent, KeepWorld keep = KeepWorld::Yes);
    void SetSiblingIndex(std::size_t index);
    // The child found by a path of names below this object ("Panel/Button").
    SceneObject* Find(std::string_view path) const;
    // Names from the root down, joined by '/'.
    std::string Path() const;
    // The same, each name that a sibling shares followed by its place among
    // them from 1 ("Content/Row[2]/Button"), so two objects never share it.
    std::string UniquePath() const;

    Scene* GetScene() const { return m_scene; }
    Engine& GetEngine() const { return *m_engine; }
    Transform& GetTransform() const { return *m_transform; }

    // Adds a component; see Component.h for when its creation step runs.
    template<typename T, typename... Args>
    T& AddComponent(Args&&... args)
    {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *component;
        static_cast<Component&>(added).m_steps = StepsOf<T>();
        static_cast<Component&>(added).m_class = ComponentClassOf<T>();
        Attach(std::move(component));
        return added;
    }

    std::vector<Component*> Components() const;
    // The components by place, without a copy of the list.
    std::size_t ComponentCount() const { return m_components.size(); }
    Component* ComponentAt(std::size_t index) const { return index < m_components.size() ? m_components[index].get() : nullptr; }
    // The engine's structure stamp when a component last joined or left this
    // object: a list derived from its components holds while this stays the
    // same, whatever changes elsewhere.
    std::uint64_t ComponentsStamp() const { return m_componentsStamp; }

    // The first component of type T on this object (T may be an interface).
    template<typename T>
    T* GetComponent() const
    {
        for (auto const& component : m_components) {
            if (auto* found = ComponentAs<T>(component.get()))
                return found;
        }
        return nullptr;
    }
    template<typename T>
    std::vector<T*> GetComponents() const
    {
        std::vector<T*> found;
        for (auto const& component : m_components) {
            if (auto* match = ComponentAs<T>(component.get()))
                found.push_back(match);
        }
        return found;
    }
    // On this object or below it, depth first in sibling order; inactive
    // objects (and what is below them) only with IncludeInactive::Yes.
    template<typename T>
    T* GetComponentInChildren(IncludeInactive include = IncludeInactive::No) const
    {
        if (include == IncludeInactive::No && !m_activeInHierarchy)
            return nullptr;
        if (auto* found = GetComponent<T>())
            return found;
        for (auto const& child : m_children) {
            if (auto* found = child->GetComponentInChildren<T>(include))
                return found;
        }
        return nullptr;
    }
    template<typename T>
    std::vector<T*> GetComponentsInChildren(IncludeInactive include = IncludeInactive::No) const
    {
        std::vector<T*> found;
        CollectInChildren<T>(include, found);
        return found;
    }
    // On this object or above it; with `tagContains`, only on objects whose
    // tag contains that text.
    template<typename T>
    T* GetComponentInParent(std::string_view tagContains = {}) const
    {
        for (SceneObject const* object = this; object; object = object->m_parent) {
            if (!tagContains.empty() && object->m_tag.find(tagContains) == std::string::npos)
                continue;
            if (auto* found = object->GetComponent<T>())
                return found;
        }
        return nullptr;
    }

    // Called once when this object is destroyed, after its components' destruction steps.
    void AddDestroyedListener(std::function<void()> listener);

private:
    friend class ChildList;
    friend class Engine;
    friend class ComponentLifecycle;
    friend class DestroyQueue;
    friend class Scene;
    friend class SceneLoader;
    friend class Transform;

    SceneObject(Engine& engine, std::string name);

    template<typename T>
    void CollectInChildren(IncludeInactive include, std::vector<T*>& found) const
    {
        if (include == IncludeInactive::No && !m_activeInHierarchy)
            return;
        for (auto const& component : m_components) {
            if (auto* match = ComponentAs<T>(component.get()))
                found.push_back(match);
        }
        for (auto const& child : m_children)
            child->CollectInChildren<T>(include, found);
    }

    void Attach(std::unique_ptr<Component> component);
    // A retired tree back in a scene (Engine::Reissue): the last child of
    // `parent`, or the last root of `scene` when there is none.
    static SceneObject& Reinsert(std::unique_ptr<SceneObject> self, SceneObject* parent, Scene& scene);
    void SetTransform(std::unique_ptr<Transform> transform);
    // Takes this object out of its parent or scene, returning its ownership.
    std::unique_ptr<SceneObject> Detach();
    void SetSceneRecursive(Scene* scene);
    void RefreshActiveInHierarchy();
    // Sets the destroying mark, telling the transform's watchers.
    void SetDestroying(bool destroying);
    bool IsAncestorOf(SceneObject const& other) const;
    std::unique_ptr<Component> RemoveComponent(Component& component);

    Engine* m_engine;
    Scene* m_scene { nullptr };
    SceneObject* m_parent { nullptr };
    std::string m_name;
    std::string m_tag { "Untagged" };
    engine::Layer m_layer { engine::Layer::Default };
    bool m_activeSelf { true };
    bool m_activeInHierarchy { true };
    bool m_destroying { false };
    Transform* m_transform { nullptr };
    std::vector<std::unique_ptr<Component>> m_components;
    ChildList m_children;
    std::size_t m_slot { 0 }; // its place in its parent's or scene's list (ChildList)
    std::uint64_t m_componentsStamp { 0 };
    std::vector<std::function<void()>> m_destroyedListeners;
};

template<typename T>
T* Component::GetComponent() const
{
    return m_object->GetComponent<T>();
}

template<typename T>
T* Component::GetComponentInChildren(IncludeInactive include) const
{
    return m_object->GetComponentInChildren<T>(include);
}

template<typename T>
std::vector<T*> Component::GetComponentsInChildren(IncludeInactive include) const
{
    return m_object->GetComponentsInChildren<T>(include);
}

template<typename T>
T* Component::GetComponentInParent(std::string_view tagContains) const
{
    return m_object->GetComponentInParent<T>(tagContains);
}

// Inline: the physics step asks it of every collider and body.
inline Engine& Component::GetEngine() const { return *m_engine; }
inline Transform& Component::GetTransform() const { return m_object->GetTransform(); }
inline bool Component::IsActiveAndEnabled() const { return m_enabled && m_created && !m_destroyed && m_object->ActiveInHierarchy(); }

}

/*
 * Keeps a scene tree and the state derived from it in step. A move takes the owning pointer out of
 * one list with Detach and appends it to another, and around that step the scene pointers, world
 * values and active flags of the moved tree are brought up to date. Layer, active and destroying
 * changes are announced through the transform's watchers. Changes to a component list also record
 * the engine's structure stamp. Active flags are settled across the whole subtree before the
 * lifecycle is asked to refresh it.
 */
#include "platform/engine/SceneObject.h"

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"

#include <algorithm>
#include <string>

namespace platform::engine {

// Leaves m_transform and m_scene null. SetTransform has to run before a change of layer, flag or
// parent, which go through m_transform, and a root needs its scene before its siblings can be
// looked up.
SceneObject::SceneObject(Engine& engine, std::string name)
    : m_engine(&engine)
    , m_name(std::move(name))
{
}

SceneObject::~SceneObject()
{
    // The same order as freeing the members would take (listeners, children
    // first to last, then the components first to last), but nothing dying
    // can reach a freed neighbour: the children leave the list before any of
    // them dies, so a dying child sees no siblings at all, and each component
    // leaves the list before it dies, so a dying one sees only components
    // that are still whole.
    m_destroyedListeners.clear();
    m_children.FreeAll();
    while (!m_components.empty()) {
        // SetTransform keeps the transform at the front, so it dies first and the other
        // components' destructors no longer find it by look-up.
        auto component = std::move(m_components.front());
        m_components.erase(m_components.begin());
        component.reset();
    }
}

void SceneObject::SetLayer(engine::Layer layer)
{
    if (static_cast<int>(layer) >= LayerCount) {
        platform::Log::Warning("SceneObject: layer " + std::to_string(static_cast<int>(layer)) + " of '" + m_name + "' is not a layer (0-31); it stays "
            + std::to_string(static_cast<int>(m_layer)));
        return;
    }
    // The physics watches this: its colliders' casts filter by layer.
    if (m_layer != layer) {
        m_layer = layer;
        m_transform->NotifyWatchers();
    }
}

void SceneObject::SetActive(bool active)
{
    if (m_activeSelf == active)
        return;
    // Under an inactive parent this changes the object's own flag while its state in the hierarchy
    // stays false.
    m_activeSelf = active;
    RefreshActiveInHierarchy();
    m_engine->Lifecycle().RefreshTree(*this);
}

void SceneObject::RefreshActiveInHierarchy()
{
    // The physics watches this: its colliders take part only while active.
    bool const active = m_activeSelf && (!m_parent || m_parent->m_activeInHierarchy);
    if (active != m_activeInHierarchy) {
        m_activeInHierarchy = active;
        m_transform->NotifyWatchers();
    }
    // Runs after this object's flag is stored, because each child reads it through m_parent. An
    // object with its own flag on below an inactive parent gives true && false, so it is inactive.
    for (auto const& child : m_children)
        child->RefreshActiveInHierarchy();
}

SceneObject* SceneObject::Child(std::size_t index) const
{
    return m_children.At(index);
}

std::vector<SceneObject*> SceneObject::Children() const
{
    // A copy of plain pointers, so a caller can add, move or reorder children while walking it.
    // Ownership stays with m_children.
    std::vector<SceneObject*> children;
    children.reserve(m_children.Size());
    for (auto const& child : m_children)
        children.push_back(child.get());
    return children;
}

void SceneObject::AppendTree(std::vector<SceneObject*>& tree)
{
    tree.push_back(this);
    for (auto const& child : m_children)
        child->AppendTree(tree);
}

std::size_t SceneObject::SiblingIndex() const
{
    auto const& siblings = m_parent ? m_parent->m_children : m_scene->m_roots;
    std::size_t const index = siblings.IndexOf(*this);
    // An index at or past the size means the object is not in that list, as after Detach; it then
    // reports 0, the same answer as a first child.
    return index < siblings.Size() ? index : 0;
}

void SceneObject::SetSiblingIndex(std::size_t index)
{
    auto& siblings = m_parent ? m_parent->m_children : m_scene->m_roots;
    std::size_t const current = SiblingIndex();
    // Past the end means last: with three siblings, 9 becomes 2.
    index = std::min(index, siblings.Size() - 1);
    if (index == current)
        return;
    siblings.Move(current, index);
}

bool SceneObject::IsAncestorOf(SceneObject const& other) const
{
    // Starts at the parent, so an object does not count as its own ancestor; SetParent tests that
    // case separately.
    for (SceneObject const* object = other.m_parent; object; object = object->m_parent) {
        if (object == this)
            return true;
    }
    return false;
}

// The caller must hold the result, or the object and its whole tree are freed on return. m_scene
// is left as it was, and SetParent relies on that when it moves an object to the roots.
std::unique_ptr<SceneObject> SceneObject::Detach()
{
    auto& siblings = m_parent ? m_parent->m_children : m_scene->m_roots;
    auto self = siblings.Take(*this);
    if (self)
        m_parent = nullptr;
    return self;
}

void SceneObject::SetSceneRecursive(Scene* scene)
{
    m_scene = scene;
    for (auto const& child : m_children)
        child->SetSceneRecursive(scene);
}

void SceneObject::SetParent(SceneObject* parent, KeepWorld keep)
{
    if (parent == this || (parent && IsAncestorOf(*parent))) {
        platform::Log::Error("SceneObject: '" + Path() + "' cannot become a child of itself or of an object below it");
        return;
    }
    // A null parent is let through even for an object that is already a root, which moves it to
    // the end of the roots. Naming the present parent again leaves the sibling order alone.
    if (parent == m_parent && parent)
        return;
    // Read before Detach, while the old parent still determines them.
    Vector3 const worldPosition = m_transform->Position();
    Quaternion const worldRotation = m_transform->Rotation();
    Vector3 const worldScale = m_transform->LossyScale();

    auto self = Detach();
    if (!self)
        return;
    if (parent) {
        m_parent = parent;
        SetSceneRecursive(parent->m_scene);
        parent->m_children.Append(std::move(self));
    } else {
        m_scene->m_roots.Append(std::move(self));
    }
    if (keep == KeepWorld::Yes) {
        m_transform->SetPosition(worldPosition);
        m_transform->SetRotation(worldRotation);
        // Taken from the new parent, since m_parent has already been switched; a root is scaled
        // against one.
        Vector3 const parentScale = m_parent ? m_parent->m_transform->LossyScale() : Vector3::One();
        m_transform->SetLocalScale(Vector3::InverseScale(worldScale, parentScale));
    }
    m_transform->MarkChanged();
    m_engine->StructureChanged();
    m_transform->OnParentChanged();
    bool const wasActive = m_activeInHierarchy;
    RefreshActiveInHierarchy();
    // Descendants' flags depend on this one and on their own, so if this one is unchanged, nothing
    // below has changed either.
    if (wasActive != m_activeInHierarchy)
        m_engine->Lifecycle().RefreshTree(*this);
}

// "Panel/Button" first matches "Panel" among the direct children, then "Button" among that
// child's. The first child of a name is taken without going back, so a second "Panel" is not
// searched. An empty path gives null, and a slash at the end is ignored.
SceneObject* SceneObject::Find(std::string_view path) const
{
    SceneObject const* current = this;
    while (!path.empty()) {
        auto const slash = path.find('/');
        std::string_view const name = path.substr(0, slash);
        SceneObject const* next = nullptr;
        for (auto const& child : current->m_children) {
            if (child->m_name == name) {
                next = child.get();
                break;
            }
        }
        if (!next)
            return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return current == this ? nullptr : const_cast<SceneObject*>(current);
}

std::string SceneObject::Path() const
{
    std::string path = m_name;
    for (SceneObject const* object = m_parent; object; object = object->m_parent)
        path = object->m_name + "/" + path;
    return path;
}

std::string SceneObject::UniquePath() const
{
    std::string path;
    for (SceneObject const* object = this; object; object = object->m_parent) {
        // An object with neither parent nor scene has no siblings to compare with and keeps its
        // plain name.
        std::vector<SceneObject*> const siblings = object->m_parent ? object->m_parent->Children()
            : object->m_scene                                   ? object->m_scene->RootObjects()
                                                                : std::vector<SceneObject*> {};
        int place = 0;
        int named = 0;
        // Counts on past the object itself, so the first of two equal names also gets its number.
        // For Row, Other, Row the last one ends with named 2 and place 2, giving "Row[2]", while
        // Other stays bare.
        for (SceneObject const* sibling : siblings) {
            if (sibling->m_name != object->m_name)
                continue;
            ++named;
            if (sibling == object)
                place = named;
        }
        std::string const name = named > 1 && place > 0 ? object->m_name + "[" + std::to_string(place) + "]" : object->m_name;
        path = path.empty() ? name : name + "/" + path;
    }
    return path;
}

std::vector<Component*> SceneObject::Components() const
{
    std::vector<Component*> components;
    components.reserve(m_components.size());
    for (auto const& component : m_components)
        components.push_back(component.get());
    return components;
}

// The physics watches this: its colliders take no part while their object waits to be destroyed.
void SceneObject::SetDestroying(bool destroying)
{
    if (m_destroying == destroying)
        return;
    m_destroying = destroying;
    m_transform->NotifyWatchers();
}

void SceneObject::Attach(std::unique_ptr<Component> component)
{
    component->m_object = this;
    component->m_engine = m_engine;
    Component& added = *component;
    m_components.push_back(std::move(component));
    // The stamp is read after the change is reported, so it differs from the one this object held
    // before. The lifecycle comes last, when the component already knows its object and engine and
    // is in the list.
    m_engine->StructureChanged();
    m_componentsStamp = m_engine->StructureStamp();
    m_engine->Lifecycle().Added(added);
}

SceneObject& SceneObject::Reinsert(std::unique_ptr<SceneObject> self, SceneObject* parent, Scene& scene)
{
    // Taken before the pointer is moved into a list. With a parent, the parent's scene is used and
    // `scene` is ignored.
    SceneObject& object = *self;
    object.m_parent = parent;
    object.SetSceneRecursive(parent ? parent->m_scene : &scene);
    if (parent)
        parent->m_children.Append(std::move(self));
    else
        scene.m_roots.Append(std::move(self));
    object.RefreshActiveInHierarchy();
    // Its world values were computed under its old parent.
    object.m_transform->MarkChanged();
    object.m_engine->StructureChanged();
    return object;
}

void SceneObject::SetTransform(std::unique_ptr<Transform> transform)
{
    transform->m_object = this;
    transform->m_engine = m_engine;
    m_transform = transform.get();
    // Room for the transform and the few components most objects get, in one allocation.
    m_components.reserve(4);
    // The front place is what makes the transform component 0 and the first match in a look-up for
    // any component.
    m_components.insert(m_components.begin(), std::move(transform));
    m_componentsStamp = m_engine->StructureStamp();
}

std::unique_ptr<Component> SceneObject::RemoveComponent(Component& component)
{
    for (auto it = m_components.begin(); it != m_components.end(); ++it) {
        if (it->get() == &component) {
            // Ownership goes to the caller, so the component outlives its place in the list and
            // still points to this object. A component that is not here gives null and leaves the
            // stamp alone.
            auto owned = std::move(*it);
            m_components.erase(it);
            m_engine->StructureChanged();
            m_componentsStamp = m_engine->StructureStamp();
            return owned;
        }
    }
    return nullptr;
}

void SceneObject::AddDestroyedListener(std::function<void()> listener)
{
    // Calling an empty std::function throws, so an empty one is not stored.
    if (listener)
        m_destroyedListeners.push_back(std::move(listener));
}

}

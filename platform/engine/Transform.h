#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Vector3.h"

#include <cstdint>

namespace platform::engine {

// Told when a watched transform's kept world values go out of date (it or a
// transform above it moved, or it got a new parent): once, until the world
// values are computed again, since every transform below an out-of-date one
// is out of date too and further moves stop there. Told as well when its
// object's layer, active state or destroying mark changes. The physics world
// watches its colliders' transforms this way instead of asking each one
// every step whether it changed.
class TransformWatcher {
public:
    virtual ~TransformWatcher() = default;
    virtual void OnWatchedMove() = 0;
    virtual void OnWatchedChange() = 0;

private:
    friend class Transform;
    TransformWatcher* m_nextWatcher { nullptr };
};

// Position, rotation and scale of a scene object, relative to its parent.
// Every object has exactly one, made with the object (Engine::CreateObject
// picks its type) and never removed. World values are computed through the
// parents: world = parent rotation × (parent scale ⊙ local) + parent position
// (no shear, as for every uniform or axis-aligned scale the game uses).
// They are kept once computed and computed again only after a local value or
// a parent above changed, so reading them costs what changed, not the depth.
//
// Extension point: a derived transform (a UI rectangle transform) is made by
// Engine::CreateObject<Derived>; it is notified through OnParentChanged and
// OnLocalChanged when the hierarchy or the local values change.
class Transform : public Component {
public:
    Vector3 LocalPosition() const { return m_localPosition; }
    void SetLocalPosition(Vector3 position);
    Quaternion LocalRotation() const { return m_localRotation; }
    void SetLocalRotation(Quaternion rotation);
    Vector3 LocalScale() const { return m_localScale; }
    void SetLocalScale(Vector3 scale);
    Vector3 LocalEulerAngles() const { return m_localRotation.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }

    Vector3 Position() const { return World().position; }
    void SetPosition(Vector3 position);
    Quaternion Rotation() const { return World().rotation; }
    void SetRotation(Quaternion rotation);
    // The world scale as a vector (exact when the parents do not rotate
    // a non-uniform scale).
    Vector3 LossyScale() const { return World().scale; }

    // A watcher is told until it is removed; it must be removed before it dies.
    void AddWatcher(TransformWatcher& watcher);
    void RemoveWatcher(TransformWatcher& watcher);
    // Tells every watcher (the object's layer, active state or destroying mark changed).
    void NotifyWatchers() const
    {
        for (TransformWatcher* watcher = m_watchers; watcher; watcher = watcher->m_nextWatcher)
            watcher->OnWatchedChange();
    }

    Transform* Parent() const;
    // The same as SceneObject::SetParent.
    void SetParent(Transform* parent, KeepWorld keep = KeepWorld::Yes);

    // Inline: scroll views and physics place corners and points every frame.
    Vector3 TransformPoint(Vector3 local) const
    {
        Placement const& world = World();
        return world.rotation * Vector3::Scale(world.scale, local) + world.position;
    }
    Vector3 InverseTransformPoint(Vector3 point) const
    {
        Placement const& world = World();
        return Vector3::InverseScale(world.rotation.Inverse() * (point - world.position), world.scale);
    }

    // Whether this transform or one above it changed its local values or its
    // parent after the engine's transform stamp was `stamp`: a world value
    // computed at that stamp is then out of date.
    // Unchanged, its world values are kept up to date as well, so the next
    // ask is one compare (physics asks it of every standing collider).
    bool ChangedSince(std::uint64_t stamp) const
    {
        if (!m_worldStale)
            return m_chainChangedAt > stamp;
        if (m_changedAt > stamp)
            return true;
        for (SceneObject const* level = Object().Parent(); level; level = level->Parent()) {
            Transform const& at = level->GetTransform();
            // Up-to-date world values know the newest change from there up.
            if (!at.m_worldStale) {
                if (at.m_chainChangedAt > stamp)
                    return true;
                break;
            }
            if (at.m_changedAt > stamp)
                return true;
        }
        ComputeWorld();
        return false;
    }

protected:
    // The object moved to another parent (or to the root).
    virtual void OnParentChanged() { }
    // A local value changed.
    virtual void OnLocalChanged() { }

private:
    friend class SceneObject;

    // The world values, kept between changes.
    struct Placement {
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
    };
    // Inline: the kept values are what most reads get.
    Placement const& World() const { return m_worldStale ? ComputeWorld() : m_world; }
    Placement const& ComputeWorld() const;
    void MarkChanged();
    // Marks the kept world values of this transform and all below it out of
    // date. Below an out-of-date transform every one is out of date (a world
    // value is computed only from an up-to-date parent), so the walk stops there.
    void WorldChanged();

    Vector3 m_localPosition;
    Quaternion m_localRotation;
    Vector3 m_localScale { Vector3::One() };
    std::uint64_t m_changedAt { 0 };
    mutable bool m_worldStale { true };
    // With the kept world values: the newest m_changedAt of this transform and
    // all above it. It holds while they do, since any change above marks them.
    mutable std::uint64_t m_chainChangedAt { 0 };
    mutable Placement m_world;
    TransformWatcher* m_watchers { nullptr };
};

}

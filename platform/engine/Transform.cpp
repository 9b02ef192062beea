/*
 * Keeps a scene object's local placement and works out its world placement only when that is read.
 * A local setter refuses a non-finite value, stores a good one, takes a new stamp from the engine
 * and marks the world values from here down as out of date, telling watchers on the way. The next
 * read reaches ComputeWorld, which brings the parent up to date first. The world setters convert
 * through the parent and end in the local setters, so they share those steps.
 */
#include "platform/engine/Transform.h"

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace platform::engine {

namespace {
// A NaN or infinite placement would spread to every child and every world
// value read from it, so it is refused where it would be stored.
bool IsFinite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool IsFinite(Quaternion q) { return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w); }

// Vector3::InverseScale with a scale of exactly 1 taken as it is: dividing
// by 1 gives the number itself, and most parents are not scaled, so a move
// spares its three divisions.
Vector3 Unscale(Vector3 a, Vector3 b)
{
    auto one = [](float value, float scale) { return scale == 1.0f ? value : scale == 0.0f ? 0.0f : value / scale; };
    return { one(a.x, b.x), one(a.y, b.y), one(a.z, b.z) };
}

// Returns true each time, so a setter can chain it behind its finite check: the warning is logged
// only for a bad value, and the setter then leaves early.
bool Refuse(Transform const& transform, char const* what)
{
    platform::Log::Warning(std::string("Transform: ") + what + " of '" + transform.Object().Name() + "' is not finite, kept the old one");
    return true;
}
}

void Transform::SetLocalPosition(Vector3 position)
{
    if (!IsFinite(position) && Refuse(*this, "local position"))
        return;
    m_localPosition = position;
    MarkChanged();
    OnLocalChanged();
}

void Transform::SetLocalRotation(Quaternion rotation)
{
    if (!IsFinite(rotation) && Refuse(*this, "local rotation"))
        return;
    m_localRotation = rotation;
    MarkChanged();
    OnLocalChanged();
}

void Transform::SetLocalScale(Vector3 scale)
{
    if (!IsFinite(scale) && Refuse(*this, "local scale"))
        return;
    m_localScale = scale;
    MarkChanged();
    OnLocalChanged();
}

void Transform::MarkChanged()
{
    // Stamped even when the world values are already out of date, where WorldChanged returns at
    // once: ChangedSince then goes by this stamp.
    m_changedAt = Object().GetEngine().NextTransformStamp();
    WorldChanged();
}

void Transform::WorldChanged()
{
    if (m_worldStale)
        return;
    m_worldStale = true;
    for (TransformWatcher* watcher = m_watchers; watcher; watcher = watcher->m_nextWatcher)
        watcher->OnWatchedMove();
    for (auto const& child : Object().m_children)
        child->m_transform->WorldChanged();
}

Transform::Placement const& Transform::ComputeWorld() const
{
    if (Transform const* parent = Parent()) {
        Placement const& above = parent->World();
        m_world.position = above.rotation * Vector3::Scale(above.scale, m_localPosition) + above.position;
        m_world.rotation = above.rotation * m_localRotation;
        m_world.scale = Vector3::Scale(above.scale, m_localScale);
        // World() above has just made the parent's stamp current. With 5 here and 9 above, 9 is
        // kept.
        m_chainChangedAt = std::max(m_changedAt, parent->m_chainChangedAt);
    } else {
        m_world = { m_localPosition, m_localRotation, m_localScale };
        m_chainChangedAt = m_changedAt;
    }
    m_worldStale = false;
    return m_world;
}

void Transform::AddWatcher(TransformWatcher& watcher)
{
    // A watcher carries a single link, so it may sit in one transform's list at a time, and only
    // once.
    watcher.m_nextWatcher = m_watchers;
    m_watchers = &watcher;
}

void Transform::RemoveWatcher(TransformWatcher& watcher)
{
    // Walks the links rather than the watchers, so the first entry needs no case of its own; an
    // unlisted watcher changes nothing.
    for (TransformWatcher** link = &m_watchers; *link; link = &(*link)->m_nextWatcher) {
        if (*link == &watcher) {
            *link = watcher.m_nextWatcher;
            watcher.m_nextWatcher = nullptr;
            return;
        }
    }
}

Transform* Transform::Parent() const
{
    SceneObject* parent = Object().Parent();
    return parent ? &parent->GetTransform() : nullptr;
}

void Transform::SetParent(Transform* parent, KeepWorld keep)
{
    Object().SetParent(parent ? &parent->Object() : nullptr, keep);
}

void Transform::SetPosition(Vector3 position)
{
    if (Transform const* parent = Parent()) {
        Placement const& above = parent->World();
        // Undoes ComputeWorld: under an unrotated parent at x 10 with scale 2, world x 12 gives
        // local (12 - 10) / 2 = 1.
        SetLocalPosition(Unscale(above.rotation.Inverse() * (position - above.position), above.scale));
    } else {
        SetLocalPosition(position);
    }
}

void Transform::SetRotation(Quaternion rotation)
{
    if (Transform const* parent = Parent())
        SetLocalRotation(parent->World().rotation.Inverse() * rotation);
    else
        SetLocalRotation(rotation);
}

}

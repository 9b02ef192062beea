#include "platform/physics/WorldPose.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"

namespace platform::physics {

namespace {
// Transform::Parent, through the objects' inline accessors (this walk is hot).
engine::Transform const* Above(engine::Transform const& transform)
{
    engine::SceneObject const* parent = transform.Object().Parent();
    return parent ? &parent->GetTransform() : nullptr;
}
}

WorldPose WorldPose::Of(engine::Transform const& transform) { return Of(transform, Memo {}); }

WorldPose WorldPose::Of(engine::Transform const& transform, Memo memo) { return Of(transform, memo, Memo {}, nullptr, nullptr); }

WorldPose WorldPose::Of(engine::Transform const& transform, Memo memo, Memo other, WorldPose* above, bool* foundAbove)
{
    // The chain from the root down, composed in that order.
    constexpr int MaxDepth = 32;
    engine::Transform const* chain[MaxDepth];
    int depth = 0;
    engine::Transform const* top = &transform;
    for (; top && top != memo.transform && top != other.transform && depth < MaxDepth; top = Above(*top))
        chain[depth++] = top;
    WorldPose start;
    if (top) {
        // Deeper than MaxDepth: the rest by recursion.
        start = top == memo.transform ? *memo.pose : top == other.transform ? *other.pose : Of(*top);
    } else {
        // A root's pose is its local values.
        engine::Transform const& root = *chain[--depth];
        start = { root.LocalPosition(), root.LocalRotation(), root.LocalScale(), !IsIdentity(root.LocalRotation()) };
    }
    if (foundAbove)
        *foundAbove = false;
    // Composed in locals rather than in the returned pose, which lives in memory.
    engine::Vector3 position = start.position;
    engine::Quaternion rotation = start.rotation;
    engine::Vector3 scale = start.scale;
    bool turned = start.turned;
    for (int i = depth - 1; i >= 0; --i) {
        if (i == 0 && above && foundAbove) {
            // What is composed so far is the parent's pose, found as a walk to it would.
            *above = { position, rotation, scale, turned };
            *foundAbove = true;
        }
        engine::Transform const& level = *chain[i];
        engine::Vector3 const scaled = engine::Vector3::Scale(scale, level.LocalPosition());
        position = (turned ? rotation * scaled : scaled) + position;
        engine::Quaternion const local = level.LocalRotation();
        if (!IsIdentity(local)) {
            rotation = turned ? rotation * local : local;
            turned = rotation != engine::Quaternion::Identity();
        }
        scale = engine::Vector3::Scale(scale, level.LocalScale());
    }
    return { position, rotation, scale, turned };
}

WorldPose const& PoseWalk::Of(engine::Transform const& transform)
{
    // The two places the kept poses are not in (they are 0 and 1, or 2 and 3, or a mix).
    int free[2];
    int found = 0;
    for (int i = 0; i < 4 && found < 2; ++i) {
        if (i != m_last && i != m_above)
            free[found++] = i;
    }
    WorldPose& pose = m_poses[free[0]];
    WorldPose& above = m_poses[free[1]];
    bool foundAbove = false;
    // Found in place (a pose holds nothing to destroy), from either kept pose.
    ::new (&pose) WorldPose(WorldPose::Of(
        transform, { m_lastTransform, &m_poses[m_last] }, { m_aboveTransform, &m_poses[m_above] }, &above, &foundAbove));
    engine::Transform const* const parent = Above(transform);
    if (foundAbove) {
        m_above = free[1];
        m_aboveTransform = parent;
    } else if (m_aboveTransform != parent) {
        // The walk started at this transform or at its parent: a kept parent
        // pose stays only when it is this transform's.
        m_aboveTransform = nullptr;
    }
    m_last = free[0];
    m_lastTransform = &transform;
    return pose;
}

}

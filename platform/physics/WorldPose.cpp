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

WorldPose WorldPose::Of(engine::Transform const& transform, Memo memo)
{
    // The chain from the root down, composed in that order.
    constexpr int MaxDepth = 32;
    engine::Transform const* chain[MaxDepth];
    int depth = 0;
    engine::Transform const* top = &transform;
    for (; top && top != memo.transform && depth < MaxDepth; top = Above(*top))
        chain[depth++] = top;
    WorldPose start;
    if (top) {
        start = top == memo.transform ? *memo.pose : Of(*top); // deeper than MaxDepth: the rest by recursion
    } else {
        // A root's pose is its local values.
        engine::Transform const& root = *chain[--depth];
        start = { root.LocalPosition(), root.LocalRotation(), root.LocalScale(), !IsIdentity(root.LocalRotation()) };
    }
    // Composed in locals rather than in the returned pose, which lives in memory.
    engine::Vector3 position = start.position;
    engine::Quaternion rotation = start.rotation;
    engine::Vector3 scale = start.scale;
    bool turned = start.turned;
    for (int i = depth - 1; i >= 0; --i) {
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

}
